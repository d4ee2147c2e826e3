#pragma once

#include <QImage>

namespace picturegen {

// The source picture, 700 × 400: a slanted spiral galaxy with its core at (350, 200) on a
// uniform dark reddish-brown sky, a few faint objects around it and three faint marks
// elsewhere. Deterministic: the same picture on every run. With `printFigures`, prints how close
// the galaxy comes to the mean colours and pixel counts it is tuned to.
QImage MakeSourcePicture(bool printFigures);

}  // namespace picturegen
