#include "lens/LensOffsets.h"

#include "lens/Rounding.h"

namespace lens {

int LensOffsetForSliderPosition(int sliderPosition) {
    return RoundToInt32(static_cast<long double>(sliderPosition) * 94.8683L / 100.0L);
}

LensOffsets UpdateLensOffsets(int scrollBar1Position, int scrollBar2Position) {
    return {LensOffsetForSliderPosition(scrollBar1Position),
            LensOffsetForSliderPosition(scrollBar2Position)};
}

}  // namespace lens
