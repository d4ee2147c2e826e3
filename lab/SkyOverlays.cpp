/*
 * Paints the sky's scale bar and compass arrows and the arrival-time contours with a painter the
 * caller hands in. DrawSkyMarks() gets a round length from ScaleBarFor() and turns it back into
 * pixels; DrawArrivalTime() draws curves first and the images on top. The helpers draw dark below
 * and bright above, so that marks stand out on any background. The two public drawing functions
 * save and restore the painter, which matters because DrawOutlinedLines() leaves its own pen set.
 */
#include "SkyOverlays.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPainterPath>
#include <cmath>

#include "ImageOverlays.h"
#include "Translations.h"
#include "lab/SceneModel.h"

namespace lab {

namespace {

// Text with a dark rim, legible on the bright galaxy and the dark sky alike.
void DrawOutlinedText(QPainter& painter, QPointF baseline, const QString& text,
                      Qt::Alignment alignment) {
    // The text becomes a path, because only an outline can be stroked for the rim. It is laid out
    // at the origin, measured and then shifted; the alignment moves it sideways only, so
    // `baseline` keeps its height.
    QFont font = painter.font();
    font.setPixelSize(12);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    QPointF at = baseline;
    if (alignment & Qt::AlignHCenter)
        at.rx() -= box.center().x();
    else if (alignment & Qt::AlignRight)
        at.rx() -= box.right();
    path.translate(at);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0, 170), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    // The fill comes second and covers the inner half of the 3-pixel stroke, leaving a rim of 1.5
    // pixels outside the letters.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawPath(path);
    painter.restore();
}

// A line drawn twice, dark and wide below and bright above.
void DrawOutlinedLines(QPainter& painter, const QList<QLineF>& lines) {
    painter.setPen(QPen(QColor(0, 0, 0, 150), 3.5, Qt::SolidLine, Qt::FlatCap));
    painter.drawLines(lines);
    painter.setPen(QPen(QColor(255, 255, 255, 230), 1.5, Qt::SolidLine, Qt::FlatCap));
    painter.drawLines(lines);
}

void DrawArrow(QPainter& painter, QPointF from, QPointF to, const QString& label) {
    // The unit vector along the arrow. The two ends must differ, as the length is the divisor.
    const QPointF along = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF across(-along.y(), along.x());
    const QPointF head = to - 6 * along;
    DrawOutlinedLines(painter, {QLineF(from, to), QLineF(to, head + 3.5 * across),
                                QLineF(to, head - 3.5 * across)});
    // Text stands on its baseline, so it is lowered by 4.5 pixels to centre the letter on the
    // arrow's line.
    const QPointF beyond = to + 9 * along + QPointF(0, 4.5);
    DrawOutlinedText(painter, beyond, label, Qt::AlignHCenter);
}

}  // namespace

// Works in the largest fitting unit and returns arcseconds. At 0.005″ per pixel and 120 pixels the
// longest bar is 0.6″: the decade is 0.1, the factor 2 gives 0.2, 5 gives 0.5 and 10 is too long,
// so the bar is 0.5″ with one decimal. Both arguments must be positive for the logarithm.
ScaleBar ScaleBarFor(double arcsecPerPixel, double maximumPixels) {
    const double longest = arcsecPerPixel * maximumPixels;
    struct Unit {
        double arcsec;
        const char* suffix;
    };
    // Arcseconds down to a tenth, then milliarcseconds, then microarcseconds.
    const Unit unit = longest >= 0.1    ? Unit{1.0, QT_TRANSLATE_NOOP("lab", "%1″")}
                      : longest >= 1e-4 ? Unit{1e-3, QT_TRANSLATE_NOOP("lab", "%1 mas")}
                                        : Unit{1e-6, QT_TRANSLATE_NOOP("lab", "%1 µas")};
    const double inUnit = longest / unit.arcsec;
    const double decade = std::pow(10.0, std::floor(std::log10(inUnit)));
    double round = decade;
    // The factor 10 normally never fits; it catches a logarithm rounded to just below a whole
    // number, which makes the decade ten times too small.
    for (double factor : {2.0, 5.0, 10.0}) {
        if (factor * decade <= inUnit)
            round = factor * decade;
    }
    // The 1e-9 does the same for the decimals: a log10 of 0.01 that came out slightly under −2
    // would otherwise ask for three places.
    const int decimals = std::max(0, -int(std::floor(std::log10(round) + 1e-9)));
    return {round * unit.arcsec, tr(unit.suffix).arg(QLocale().toString(round, 'f', decimals))};
}

void DrawSkyMarks(QPainter& painter, double arcsecPerPixel) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const ScaleBar bar = ScaleBarFor(arcsecPerPixel, 120);
    // Back to view pixels: 0.5″ at 0.005″ per pixel is a bar of 100 pixels.
    const double length = bar.arcsec / arcsecPerPixel;
    const QPointF left(16, kFrameHeight - 16);
    const QPointF right = left + QPointF(length, 0);
    DrawOutlinedLines(painter,
                      {QLineF(left, right), QLineF(left - QPointF(0, 4), left + QPointF(0, 4)),
                       QLineF(right - QPointF(0, 4), right + QPointF(0, 4))});
    DrawOutlinedText(painter, (left + right) / 2 - QPointF(0, 8), bar.label, Qt::AlignHCenter);

    // North is the view's top and east its left, as on a photograph of the sky.
    const QPointF corner(kFrameWidth - 22, 42);
    DrawArrow(painter, corner, corner - QPointF(0, 24), tr("N"));
    DrawArrow(painter, corner, corner - QPointF(24, 0), tr("O"));
    painter.restore();
}

QString StationaryName(StationaryKind kind) {
    switch (kind) {
        case StationaryKind::Minimum:
            return tr("Minimum");
        case StationaryKind::Saddle:
            return tr("Sattel");
        case StationaryKind::Maximum:
            break;
    }
    return tr("Maximum");
}

void DrawArrivalTime(QPainter& painter, const ArrivalTimeContours& contours, bool named) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // The shift is taken once and applied to whole segments. This holds as long as contour and
    // frame coordinates differ by a shift alone.
    const QPointF toFrame = FramePoint({0, 0});
    const auto placed = [&](const Contour& contour) {
        QList<QLineF> lines;
        lines.reserve(qsizetype(contour.segments.size()));
        for (const QLineF& line : contour.segments)
            lines.append(line.translated(toFrame));
        return lines;
    };
    // Cosmetic pens, in device pixels: Qt strokes thousands of short pieces far quicker so.
    const double zoom = painter.transform().m11();
    const auto pen = [zoom](const QColor& colour, double width) {
        QPen p(colour, width * zoom);
        p.setCosmetic(true);
        return p;
    };
    painter.setPen(pen(QColor(170, 255, 190, 150), 1.0));
    // Two passes, so that the curves through saddles lie above the others wherever they meet.
    for (const Contour& contour : contours.contours) {
        if (!contour.throughSaddle)
            painter.drawLines(placed(contour));
    }
    painter.setPen(pen(QColor(255, 150, 40, 230), 1.6));
    for (const Contour& contour : contours.contours) {
        if (contour.throughSaddle)
            painter.drawLines(placed(contour));
    }
    for (const StationaryImage& image : contours.images) {
        const QPointF at = FramePoint(image.position);
        QColor colour;
        switch (image.kind) {
            case StationaryKind::Minimum:
                colour = QColor(120, 255, 150);
                break;
            case StationaryKind::Saddle:
                colour = QColor(255, 150, 40);
                break;
            case StationaryKind::Maximum:
                colour = QColor(120, 190, 255);
                break;
        }
        painter.setPen(QPen(QColor(0, 0, 0, 170), 1.5));
        painter.setBrush(colour);
        painter.drawEllipse(at, 3.5, 3.5);
        if (named)
            DrawOutlinedText(painter, at + QPointF(7, -6), StationaryName(image.kind),
                             Qt::AlignLeft);
    }
    painter.restore();
}

}  // namespace lab
