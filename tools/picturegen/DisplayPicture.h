#pragma once

#include <QImage>

namespace picturegen {

// The display picture: the source picture with two near-white (254, 254, 254) axis lines
// through the view centre, one pixel wide and not smoothed: column 350 from row 3 to row 396
// and row 200 from column 3 to column 698.
QImage MakeDisplayPicture(const QImage& source);

}  // namespace picturegen
