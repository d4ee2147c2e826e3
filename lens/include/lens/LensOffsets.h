#pragma once

namespace lens {

// The lens's offset in view pixels from the view centre (350, 200); y grows downwards.
struct LensOffsets {
    int LensOffsetX = 0;
    int LensOffsetY = 0;

    bool operator==(const LensOffsets&) const = default;
};

// A lens position counts in hundredths of the Einstein radius (94.8683 view pixels).
int LensOffsetForPosition(int position);

// The lens offsets for the position (x, y); y grows downwards.
LensOffsets LensOffsetsAt(int positionX, int positionY);

}  // namespace lens
