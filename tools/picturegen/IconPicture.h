#pragma once

#include <QImage>
#include <QRgb>
#include <array>
#include <cstdint>

#include "PictureFonts.h"

namespace picturegen {

constexpr int kIconSize = 32;

// The standard 16-colour palette of the classic desktop, in its usual order.
using Palette16 = std::array<QRgb, 16>;
const Palette16& StandardPalette();

// The icon as indices into the standard palette, row by row from the top.
using IconPixels = std::array<std::uint8_t, kIconSize * kIconSize>;

// The application icon: a black square with a one-pixel white border and the white capitals
// "GL" in rows 10–19, columns 8–22, smoothed the way small text was on colour screens, with
// coloured fringes of the palette's colours.
IconPixels MakeIcon(const PictureFonts& fonts);

// The icon's pixels as a picture.
QImage IconImage(const IconPixels& icon);

// The same design drawn at `size` × `size` pixels with smooth grey edges, for large icons.
QImage MakeLargeIcon(const PictureFonts& fonts, int size);

}  // namespace picturegen
