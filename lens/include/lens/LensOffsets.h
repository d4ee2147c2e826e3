#pragma once

namespace lens {

// The lens's offset in view pixels from the view centre (350, 200); y grows downwards.
struct LensOffsets {
    int LensOffsetX = 0;
    int LensOffsetY = 0;

    bool operator==(const LensOffsets&) const = default;
};

// The lens positions the program offers, in hundredths of the Einstein radius: x from −340 to
// 340 and y from −120 to 120, y growing downwards; it starts at (−70, −70).
inline constexpr int kPositionLimitX = 340;
inline constexpr int kPositionLimitY = 120;
inline constexpr int kStartPositionX = -70;
inline constexpr int kStartPositionY = -70;

// A lens position counts in hundredths of the Einstein radius (94.8683 view pixels).
int LensOffsetForPosition(int position);

// The lens offsets for the position (x, y); y grows downwards.
LensOffsets LensOffsetsAt(int positionX, int positionY);

}  // namespace lens
