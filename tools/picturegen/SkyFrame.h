#pragma once

#include <QRgb>

namespace picturegen {

// The frame that the source and display pictures share with the view.
constexpr int kSkyWidth = 700;
constexpr int kSkyHeight = 400;
constexpr int kCoreX = 350;  // the galaxy's core, at the view centre
constexpr int kCoreY = 200;
constexpr QRgb kSkyColour = 0xFF1A0B0B;   // (26, 11, 11): the sky everywhere else
constexpr QRgb kCoreColour = 0xFFFCFCF7;  // (252, 252, 247): the brightest pixel

}  // namespace picturegen
