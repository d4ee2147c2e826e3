#pragma once

#include <cstddef>
#include <cstdint>

namespace render {

// A pixel as a 32-bit word 0xffRRGGBB, the layout of an RGB32 image in memory.
using Rgb32 = std::uint32_t;
inline constexpr Rgb32 kBlack = 0xff000000u;

inline constexpr int kViewWidth = 700;
inline constexpr int kViewHeight = 400;
inline constexpr int kViewCentreX = 350;
inline constexpr int kViewCentreY = 200;

inline bool InsidePicture(int x, int y, int width, int height) {
    return static_cast<unsigned>(x) < static_cast<unsigned>(width) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(height);
}

// Read-only pixels, rows `stride` pixels apart. A read outside the picture gives black.
struct PixelSource {
    const Rgb32* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;

    bool Contains(int x, int y) const { return InsidePicture(x, y, width, height); }
    Rgb32 Read(int x, int y) const { return Contains(x, y) ? pixels[y * stride + x] : kBlack; }
};

// Writable pixels. A write outside the picture is skipped.
struct PixelSink {
    Rgb32* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;

    bool Contains(int x, int y) const { return InsidePicture(x, y, width, height); }
    void Write(int x, int y, Rgb32 colour) const {
        if (Contains(x, y)) {
            pixels[y * stride + x] = colour;
        }
    }
};

// Copies the overlapping part of `from` into `to` at (0, 0).
void CopyPixels(const PixelSource& from, const PixelSink& to);

}  // namespace render
