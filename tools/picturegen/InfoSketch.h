#pragma once

#include <QPainter>

#include "PictureFonts.h"

namespace picturegen {

// The sketch of the info page, on its grey field at x 16–769, y 201–368: the Earth on the left,
// the lens (a red foreground star) in the middle, a background star on the right, the bent
// light ray, its straight continuation, and the labels α, b, d₁ and d₂.
void DrawLensSketch(QPainter& painter, const PictureFonts& fonts);

}  // namespace picturegen
