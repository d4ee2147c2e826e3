#pragma once

namespace lens {

// The lens's offset in view pixels from the view centre (350, 200); y grows downwards.
struct LensOffsets {
    int LensOffsetX = 0;
    int LensOffsetY = 0;

    bool operator==(const LensOffsets&) const = default;
};

// One slider step is a hundredth of the Einstein radius (94.8683 view pixels).
int LensOffsetForSliderPosition(int sliderPosition);

// The lens offsets for the horizontal slider (ScrollBar1) and the vertical one (ScrollBar2).
LensOffsets UpdateLensOffsets(int scrollBar1Position, int scrollBar2Position);

}  // namespace lens
