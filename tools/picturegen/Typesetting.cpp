#include "Typesetting.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace picturegen {

namespace {

// Glyphs and rules sit on whole pixels, so that text comes out the same wherever it is set.
double Snap(double v) {
    return std::round(v);
}

constexpr double kFractionGap = 3.0;  // between the bar and the numerator or denominator
constexpr double kBarOverhang = 2.0;  // how far the bar reaches past the wider part

}  // namespace

Box Text(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    const QRectF ink = metrics.tightBoundingRect(text);
    Box box;
    box.width = metrics.horizontalAdvance(text);
    box.ascent = std::max(0.0, -ink.top());
    box.descent = std::max(0.0, ink.bottom());
    box.draw = [font, text](QPainter& painter, double x, double baseline) {
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(Snap(x), Snap(baseline)), text);
    };
    return box;
}

Box Space(double width) {
    Box box;
    box.width = width;
    box.draw = [](QPainter&, double, double) {};
    return box;
}

Box Row(std::vector<Box> boxes) {
    Box row;
    for (const Box& b : boxes) {
        row.width += b.width;
        row.ascent = std::max(row.ascent, b.ascent);
        row.descent = std::max(row.descent, b.descent);
    }
    row.draw = [boxes = std::move(boxes)](QPainter& painter, double x, double baseline) {
        for (const Box& b : boxes) {
            b.draw(painter, x, baseline);
            x += b.width;
        }
    };
    return row;
}

Box Script(Box base, Box script, double shift) {
    Box box;
    box.width = base.width + script.width;
    box.ascent = std::max(base.ascent, script.ascent + shift);
    box.descent = std::max(base.descent, script.descent - shift);
    box.draw = [base = std::move(base), script = std::move(script), shift](
                   QPainter& painter, double x, double baseline) {
        base.draw(painter, x, baseline);
        script.draw(painter, x + base.width, baseline - shift);
    };
    return box;
}

Box Fraction(Box numerator, Box denominator, double axis) {
    Box box;
    box.width = std::max(numerator.width, denominator.width) + 2 * kBarOverhang;
    box.ascent = axis + kFractionGap + numerator.descent + numerator.ascent;
    box.descent = std::max(0.0, kFractionGap + denominator.ascent + denominator.descent - axis);
    box.draw = [numerator = std::move(numerator), denominator = std::move(denominator), axis,
                width = box.width](QPainter& painter, double x, double baseline) {
        const double bar = Snap(baseline - axis);
        painter.fillRect(QRectF(Snap(x), bar, Snap(width), 1.0), Qt::black);
        numerator.draw(painter, x + (width - numerator.width) / 2,
                       bar - kFractionGap - numerator.descent);
        denominator.draw(painter, x + (width - denominator.width) / 2,
                         bar + 1 + kFractionGap + denominator.ascent);
    };
    return box;
}

Box Root(Box content) {
    constexpr double kGap = 5.0;    // between the content and the bar above it
    constexpr double kSign = 11.0;  // width of the sign before the content
    Box box;
    box.width = kSign + content.width + 3.0;
    box.ascent = content.ascent + kGap + 1.0;
    box.descent = content.descent + 2.0;
    box.draw = [content = std::move(content), width = box.width](QPainter& painter, double x,
                                                                 double baseline) {
        const double top = Snap(baseline - content.ascent - kGap) - 0.5;
        const double bottom = Snap(baseline + content.descent) + 1.5;
        const double middle = Snap(baseline - content.ascent * 0.3);
        x = Snap(x);
        // The sign: a short rising tick, a heavier stroke down to the bottom, a long rise to
        // the bar, and the bar over everything the root holds.
        QPainterPath sign;
        sign.moveTo(x + 0.5, middle + 2.0);
        sign.lineTo(x + 3.0, middle);
        sign.lineTo(x + 6.5, bottom);
        sign.lineTo(x + kSign - 0.5, top);
        sign.lineTo(x + width, top);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(sign);
        // The down stroke is drawn heavier, as in printed root signs.
        painter.setPen(QPen(Qt::black, 1.8, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(x + 3.0, middle), QPointF(x + 6.5, bottom - 0.5));
        painter.restore();
        content.draw(painter, x + kSign + 1.0, baseline);
    };
    return box;
}

}  // namespace picturegen
