#pragma once

#include <QImage>

#include "PictureFonts.h"

namespace picturegen {

// The info picture, 784 × 558: a white page in German that explains gravitational lensing,
// with a sketch of the geometry and the two formulas of the model.
QImage MakeInfoPicture(const PictureFonts& fonts);

}  // namespace picturegen
