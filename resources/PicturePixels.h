#pragma once

namespace resources {

// A picture's RGB32 pixels as compiled into the program: rows top to bottom, width × 4 bytes
// each, every pixel a 32-bit word 0xffRRGGBB in the machine's byte order.
struct PicturePixels {
    const unsigned char* bits;
    int width;
    int height;
};

// Decoded from source.bmp, display.bmp and info.bmp at build time (PixelsFromBmp.cpp).
extern const PicturePixels kSourcePixels;
extern const PicturePixels kDisplayPixels;
extern const PicturePixels kInfoPixels;

}  // namespace resources
