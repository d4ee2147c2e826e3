#include "lens/LensOffsets.h"

#include "lens/Rounding.h"

namespace lens {

int LensOffsetForPosition(int position) {
    return RoundToInt32(static_cast<long double>(position) * 94.8683L / 100.0L);
}

LensOffsets LensOffsetsAt(int positionX, int positionY) {
    return {LensOffsetForPosition(positionX), LensOffsetForPosition(positionY)};
}

}  // namespace lens
