#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "optics/LensModel.h"
#include "optics/Vec2.h"

namespace optics {

// 32-bit pixels 0xffRRGGBB (QImage::Format_RGB32 on every platform we build for); stride is in
// pixels, not bytes.
using Pixel = std::uint32_t;
inline constexpr Pixel kBlack = 0xff000000u;

struct SourcePixels {
    const Pixel* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
};

struct FramePixels {
    Pixel* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
};

enum class Sampling {
    Nearest,   // the source pixel nearest to β, halves rounded to even
    Bilinear,  // the four source pixels around β, weighted
    Smooth,  // the mean of a grid of bilinear rays spread over the frame pixel (4 × 4 by default)
};

// Lower-case names for command lines and scene files: nearest, bilinear, smooth.
std::string_view NameOf(Sampling sampling);
std::optional<Sampling> SamplingNamed(std::string_view name);

// Which θ a frame pixel sees: pixel (i, j) sees ((i − width/2)/zoom, (j − height/2)/zoom).
// The default 700 × 400 frame at zoom 1 sees θ = (i − 350, j − 200), the classic view's scale.
struct FrameGeometry {
    int width = 700;
    int height = 400;
    double zoom = 1;  // frame pixels per view pixel, e.g. 2 on a display with device pixel ratio 2

    Vec2 ThetaAt(double i, double j) const {
        return {(i - 0.5 * width) / zoom, (j - 0.5 * height) / zoom};
    }
    // The (fractional) frame pixel that sees θ.
    Vec2 PixelAt(Vec2 theta) const {
        return {theta.x * zoom + 0.5 * width, theta.y * zoom + 0.5 * height};
    }
};

// Where the source picture sits in the source plane. A picture of W × H pixels is centred:
// its pixel (u, v) sits at β = ((u − W/2)/scale, (v − H/2)/scale) + offset. A 700 × 400
// picture at scale 1 and offset 0 thus has pixel (u, v) at β = (u − 350, v − 200).
struct SourcePlacement {
    Vec2 offset{0, 0};  // moves the picture in the source plane (the user drags it)
    double scale = 1;   // source pixels per view pixel; a picture twice the size at scale 2
                        // covers the same sky
};

// The source pixel position (fractional; integers are pixel centres) at β.
inline Vec2 SourcePositionOf(Vec2 beta, const SourcePixels& source,
                             const SourcePlacement& placement) {
    return {(beta.x - placement.offset.x) * placement.scale + 0.5 * source.width,
            (beta.y - placement.offset.y) * placement.scale + 0.5 * source.height};
}

struct FrameSettings {
    Sampling sampling = Sampling::Nearest;
    double zoom = 1;  // as FrameGeometry::zoom; the frame's size is that of the output pixels
    SourcePlacement placement;
    // The threads a blended frame is shared among; 0 for as many as OpenMP offers. Work that
    // runs beside a view that refines takes one, so that the two do not fight over the cores.
    int threads = 0;
    // Asked before each row of a bilinear or smooth frame, from whichever of its threads draws
    // the row: once it returns true, the rows not yet begun are left as they were and the frame
    // is unfinished. Lets work that is no longer wanted give its cores back within a row.
    std::function<bool()> cancelled = {};
    // Smooth sampling's rays per frame pixel along each axis. A screen of device pixel ratio 2
    // needs a quarter of them per (smaller) pixel for the same rays per area of the screen.
    int smoothGrid = 4;
};

// Renders the lensed source picture into `frame` (whose width and height, with the zoom, make
// the FrameGeometry). Pixels whose ray has no β or lands outside the picture are black; bilinear
// and smooth sampling blend with black at the picture's edge. The model must be valid.
void RenderFrame(const LensModel& model, const SourcePixels& source, const FramePixels& frame,
                 const FrameSettings& settings = {});

}  // namespace optics
