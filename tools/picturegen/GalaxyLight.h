#pragma once

#include "DiscOutline.h"
#include "RgbField.h"

namespace picturegen {

// The part of the sky that holds the galaxy: the field of MakeGalaxyLight covers it.
constexpr int kGalaxyLeft = 240;
constexpr int kGalaxyTop = 40;
constexpr int kGalaxyWidth = 220;
constexpr int kGalaxyHeight = 300;

// The galaxy's light before it is mapped to pixel values, on the field that starts at
// (kGalaxyLeft, kGalaxyTop): a pink-white bulge, a blue disc with two tightly wound spiral arms,
// dust lanes along their inner edges, blue-white star-forming knots, and a soft glow.
RgbField MakeGalaxyLight(const DiscOutline& outline);

}  // namespace picturegen
