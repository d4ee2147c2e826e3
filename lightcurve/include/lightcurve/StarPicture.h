#pragma once

#include <vector>

#include "optics/Frame.h"

namespace lightcurve {

// A picture that owns its pixels (0xffRRGGBB, rows without padding).
struct OwnedPicture {
    std::vector<optics::Pixel> pixels;
    int width = 0;
    int height = 0;

    optics::SourcePixels View() const { return {pixels.data(), width, height, width}; }
};

inline constexpr optics::Pixel kStarColour = 0xfffff0cdu;

// A star: a disc of uniform brightness and `radius` pixels, centred where the optics place a
// picture's centre (pixel position (width/2, height/2)), on black. Each pixel on the rim gets
// the share of the colour that the disc covers of it, so the picture's light is the disc's
// area times the colour to within the rounding of its 8-bit channels.
OwnedPicture StarPicture(double radius, int width, int height, optics::Pixel colour = kStarColour);

}  // namespace lightcurve
