#pragma once

#include <QImage>

namespace lab {

// Source pictures, 700 × 400 in QImage::Format_RGB32, centred on the frame's centre.
QImage GalaxyPicture();
// A uniform disc of `radius` px on black: every pixel whose centre lies within it is lit.
QImage StarPicture(double radius);
// `picture` scaled to fit the frame with its aspect kept, centred on black.
QImage FittedPicture(const QImage& picture);

}  // namespace lab
