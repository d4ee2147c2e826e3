#pragma once

#include <QImage>
#include <vector>

#include "microlensing/MagnificationMap.h"

namespace microlensing {

// A logarithmic scale of magnifications: `low` is black, `high` pale yellow.
struct ColourScale {
    double low = 0.1;
    double high = 10;
    // 0 at low, 1 at high; 0 for no light at all.
    double FractionOf(double magnification) const;
};

// From the 0.5th percentile of the lit pixels to the brightest, so that a few dark pixels do not
// stretch the scale; widened when the map is flat.
ColourScale ColourScaleOf(const std::vector<double>& values);

// Black through blue, magenta and orange to pale yellow, for a fraction in [0, 1].
QRgb MapColour(double fraction);

// The map's pixels on the scale, y upwards (row 0 of the map at the picture's bottom).
QImage MapImage(const MapSettings& settings, const std::vector<double>& values,
                const ColourScale& scale);

}  // namespace microlensing
