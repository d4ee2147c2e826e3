#pragma once

#include <QtGlobal>
#include <cmath>

// Whether a picture shown at `ratio` device pixels per picture pixel is drawn smoothly. At a
// whole ratio every picture pixel becomes an equal block of device pixels; at a fractional one
// repeating pixels would make blocks of uneven size, so the picture is interpolated instead.
inline bool DrawPictureSmoothly(qreal ratio) {
    return ratio != std::floor(ratio);
}
