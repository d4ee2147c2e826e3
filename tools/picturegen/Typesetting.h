#pragma once

#include <QFont>
#include <QPainter>
#include <QString>
#include <functional>
#include <vector>

namespace picturegen {

// A piece of typeset text or formula, TeX-like: it spans `width` pixels from its origin and
// reaches `ascent` above and `descent` below its baseline, and draws itself in black.
struct Box {
    double width = 0;
    double ascent = 0;
    double descent = 0;
    std::function<void(QPainter&, double x, double baseline)> draw;
};

// A run of text in one font. Its height is that of its ink, so that fractions and roots fit
// snugly around what they hold.
Box Text(const QFont& font, const QString& text);

// Empty space.
Box Space(double width);

// Boxes side by side on one baseline.
Box Row(std::vector<Box> boxes);

// `base` with `script` raised (shift > 0) or lowered (shift < 0) after it.
Box Script(Box base, Box script, double shift);

// A built-up fraction: numerator over denominator, centred, with a one-pixel bar at `axis`
// pixels above the baseline.
Box Fraction(Box numerator, Box denominator, double axis);

// A square root whose sign and bar span all of `content`.
Box Root(Box content);

}  // namespace picturegen
