#include "ImageOverlays.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPainterPath>
#include <cmath>
#include <utility>
#include <vector>

#include "lab/SceneModel.h"

namespace lab {

// The renderer's colours, so that the lab's pictures and the renderer's agree.
QColor CriticalColour() {
    return QColor(255, 48, 48);
}
QColor CausticColour() {
    return QColor(255, 224, 64);
}
QColor CutColour() {
    return QColor(64, 224, 255);
}

namespace {

// A closed curve as a path, without the stretches that pass far outside `near` (a big lens's
// critical curve may run thousands of points outside the view, and stroking them is most of a
// frame). Each kept run ends one point beyond the last segment that comes near, so that the
// cut ends, their caps and the dropped joins all lie outside `near`: inside it the stroke is
// the whole curve's, pixel for pixel.
template <class Map>
QPainterPath PathNear(const Polyline& curve, const Map& at, const QRectF& near) {
    const std::size_t n = curve.size();
    std::vector<QPointF> points;
    points.reserve(n);
    for (const QPointF& point : curve)
        points.push_back(at(point));
    // Segment k runs from point k to point k + 1, the last one back to the first.
    const auto segmentNear = [&](std::size_t k) {
        const QPointF a = points[k], b = points[(k + 1) % n];
        return QRectF(a, b).normalized().adjusted(-1e-9, -1e-9, 1e-9, 1e-9).intersects(near);
    };
    std::vector<bool> kept(n);
    std::size_t first = n;  // a segment that is not near, where a run can start after
    for (std::size_t k = 0; k < n; ++k) {
        kept[k] = segmentNear(k);
        if (!kept[k] && first == n)
            first = k;
    }
    QPainterPath path;
    if (first == n) {  // all of it comes near: the whole closed curve
        path.moveTo(points[0]);
        for (std::size_t k = 1; k < n; ++k)
            path.lineTo(points[k]);
        path.closeSubpath();
        return path;
    }
    bool open = false;
    for (std::size_t step = 1; step <= n; ++step) {
        const std::size_t k = (first + step) % n;
        if (kept[k]) {
            if (!open)
                path.moveTo(points[k]);
            path.lineTo(points[(k + 1) % n]);
            open = true;
        } else {
            open = false;
        }
    }
    return path;
}

}  // namespace

QPointF FramePoint(QPointF angle) {
    return {angle.x() + kFrameWidth / 2, angle.y() + kFrameHeight / 2};
}

QTransform OverlayTransform(double zoom) {
    return QTransform(zoom, 0, 0, zoom, 0.5, 0.5);
}

void DrawCurves(QPainter& painter, const std::vector<Polyline>& curves, const QColor& colour,
                const QTransform& toOutput, double penWidth) {
    // The points are mapped here rather than by the painter, so that at zoom 1 every
    // coordinate is the very number the renderer draws with.
    const auto at = [&toOutput](QPointF angle) { return toOutput.map(FramePoint(angle)); };
    // What a stroke can reach: the output, and twice the pen and the antialiasing round it.
    const QRectF near =
        QRectF(painter.window())
            .adjusted(-2 * penWidth - 2, -2 * penWidth - 2, 2 * penWidth + 2, 2 * penWidth + 2);
    painter.save();
    painter.setTransform(QTransform());
    painter.setPen(QPen(colour, penWidth));
    painter.setBrush(Qt::NoBrush);
    for (const Polyline& curve : curves) {
        if (curve.empty())
            continue;
        if (curve.size() == 1) {
            // A caustic shrunk to a point: a small cross, so that it stays visible.
            const QPointF c = at(curve.front());
            const double arm = 4 * penWidth / 1.5;
            painter.drawLine(c - QPointF(arm, arm), c + QPointF(arm, arm));
            painter.drawLine(c - QPointF(arm, -arm), c + QPointF(arm, -arm));
            continue;
        }
        painter.drawPath(PathNear(curve, at, near));
    }
    painter.restore();
}

std::vector<Polyline> ThinnedCurves(const std::vector<Polyline>& curves,
                                    const QTransform& toOutput) {
    constexpr double kTolerance = 0.25;
    // Squared lengths throughout: a curve traced for θE 2000 holds tens of thousands of points.
    const auto squared = [](QPointF d) { return d.x() * d.x() + d.y() * d.y(); };
    std::vector<Polyline> thinned;
    thinned.reserve(curves.size());
    std::vector<QPointF> onScreen;
    std::vector<std::size_t> from;  // the index in the curve of each point on screen
    std::vector<bool> kept;
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (const Polyline& curve : curves) {
        // First the points closer than the tolerance to the one before go: no line through
        // the rest can leave them further than that.
        onScreen.clear();
        from.clear();
        for (std::size_t i = 0; i < curve.size(); ++i) {
            const QPointF point = toOutput.map(FramePoint(curve[i]));
            if (i == 0 || i + 1 == curve.size() ||
                squared(point - onScreen.back()) >= kTolerance * kTolerance) {
                onScreen.push_back(point);
                from.push_back(i);
            }
        }
        kept.assign(onScreen.size(), false);
        if (!onScreen.empty())
            kept.front() = kept.back() = true;
        if (onScreen.size() > 2)
            spans.emplace_back(0, onScreen.size() - 1);
        while (!spans.empty()) {
            const auto [first, last] = spans.back();
            spans.pop_back();
            const QPointF chord = onScreen[last] - onScreen[first];
            const double chordSquared = squared(chord);
            // Each point's distance from the chord's line, times the chord's length (or from
            // its end when the chord is a point: a closed curve's first span), squared.
            const double scale = chordSquared > 0 ? chordSquared : 1;
            double farthest = -1;
            std::size_t at = first;
            for (std::size_t i = first + 1; i < last; ++i) {
                const QPointF d = onScreen[i] - onScreen[first];
                const double cross = chord.x() * d.y() - chord.y() * d.x();
                const double distance = chordSquared > 0 ? cross * cross : squared(d);
                if (distance > farthest) {
                    farthest = distance;
                    at = i;
                }
            }
            if (farthest > kTolerance * kTolerance * scale) {
                kept[at] = true;
                if (at - first > 1)
                    spans.emplace_back(first, at);
                if (last - at > 1)
                    spans.emplace_back(at, last);
            }
        }
        Polyline shown;
        for (std::size_t i = 0; i < onScreen.size(); ++i) {
            if (kept[i])
                shown.push_back(curve[from[i]]);
        }
        thinned.push_back(std::move(shown));
    }
    return thinned;
}

void DrawEinsteinRing(QPainter& painter, const Scene& scene) {
    QPen pen(QColor(255, 255, 255, 210), 1.2, Qt::DashLine);
    pen.setDashPattern({3, 3});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const double r = scene.model.thetaE;
    painter.drawEllipse(FramePoint({scene.model.lens.x, scene.model.lens.y}), r, r);
}

void DrawAxes(QPainter& painter) {
    painter.setPen(QPen(QColor(192, 192, 192, 200), 1.0));
    const QPointF centre = FramePoint({0, 0});
    painter.drawLine(QPointF(-1, centre.y()), QPointF(kFrameWidth, centre.y()));
    painter.drawLine(QPointF(centre.x(), -1), QPointF(centre.x(), kFrameHeight));
}

void DrawLensMarker(QPainter& painter, const Scene& scene, const std::vector<QPointF>& masses) {
    const QPointF c = FramePoint({scene.model.lens.x, scene.model.lens.y});
    // A small bright ring with a dark rim reads on light and dark parts of the picture alike.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0, 160), 3.2));
    painter.drawEllipse(c, 5.0, 5.0);
    painter.setPen(QPen(QColor(255, 236, 150), 1.6));
    painter.drawEllipse(c, 5.0, 5.0);
    if (masses.size() < 2) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 236, 150));
        painter.drawEllipse(c, 1.4, 1.4);
        return;
    }
    // The two masses of a binary lens, each as a dot whose area follows its mass.
    const double q = scene.model.massRatio;
    const double weights[2] = {1.0, q};
    for (size_t i = 0; i < 2; ++i) {
        const double radius = 1.6 + 2.0 * std::sqrt(weights[i]);
        painter.setPen(QPen(QColor(0, 0, 0, 160), 1.2));
        painter.setBrush(QColor(255, 236, 150));
        painter.drawEllipse(FramePoint(masses[i]), radius, radius);
    }
}

namespace {

// A magnification as a label shows it: two decimals, a small one with two significant digits,
// and never "−0,00".
QString MagnificationText(double magnification) {
    int decimals = 2;
    if (magnification != 0 && std::abs(magnification) < 0.01)
        decimals = 1 - int(std::floor(std::log10(std::abs(magnification))));
    if (std::abs(magnification) < 0.5 * std::pow(10.0, -decimals))
        magnification = 0;
    return QLocale().toString(magnification, 'f', decimals).replace('-', QChar(0x2212));
}

// Where a label of `size` goes beside the ring at `c`: the first of eight places round it that
// covers no other label, ring or mass, else the one that covers least.
QRectF PlaceLabel(QPointF c, QSizeF size, const std::vector<QRectF>& taken) {
    const double gap = 10;
    const QPointF offsets[] = {
        {gap, -size.height() - 2},
        {gap, 2},
        {-gap - size.width(), -size.height() - 2},
        {-gap - size.width(), 2},
        {-size.width() / 2, -gap - size.height()},
        {-size.width() / 2, gap},
        {gap, -size.height() / 2},
        {-gap - size.width(), -size.height() / 2},
    };
    QRectF best;
    double leastOverlap = HUGE_VAL;
    for (const QPointF& offset : offsets) {
        const QRectF box(c + offset, size);
        double overlap = 0;
        for (const QRectF& other : taken) {
            const QRectF common = box.intersected(other);
            overlap += common.width() * common.height();
        }
        if (overlap < leastOverlap) {
            leastOverlap = overlap;
            best = box;
        }
        if (overlap == 0)
            break;
    }
    return best;
}

}  // namespace

void DrawImageLabels(QPainter& painter, const std::vector<PointImage>& images,
                     const std::vector<QPointF>& masses, const std::vector<QString>& kinds) {
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    const double ring = 7.0;
    std::vector<QRectF> taken;
    const auto around = [](QPointF c, double r) {
        return QRectF(c - QPointF(r, r), QSizeF(2 * r, 2 * r));
    };
    for (const QPointF& mass : masses)
        taken.push_back(around(FramePoint(mass), 6.0));
    for (const PointImage& image : images)
        taken.push_back(around(FramePoint(image.position), ring + 1));

    for (const PointImage& image : images) {
        const QPointF c = FramePoint(image.position);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(0, 0, 0, 150), 3.0));
        painter.drawEllipse(c, ring, ring);
        painter.setPen(QPen(QColor(140, 255, 170), 1.4));
        painter.drawEllipse(c, ring, ring);
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
        const PointImage& image = images[i];
        QString text = QStringLiteral("μ = ") + MagnificationText(image.magnification);
        if (i < kinds.size() && !kinds[i].isEmpty())
            text = kinds[i] + QStringLiteral(", ") + text;
        const QSizeF size =
            painter.boundingRect(QRectF(0, 0, 200, 16), Qt::AlignLeft | Qt::AlignVCenter, text)
                .adjusted(-3, -1, 3, 1)
                .size();
        const QRectF box = PlaceLabel(FramePoint(image.position), size, taken);
        taken.push_back(box);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 150));
        painter.drawRoundedRect(box, 3, 3);
        painter.setPen(QColor(220, 255, 228));
        painter.drawText(box, Qt::AlignCenter, text);
    }
    if (images.empty())
        return;
    // The labels give a point source's μ, which a star's disc only nears: said where it shows,
    // in the lower right, clear of the sky's scale bar in the lower left.
    const QString note = QCoreApplication::translate(
        "lab", "μ an den Bildern: für eine Punktquelle in der Sternmitte");
    DrawNote(painter, QRectF(kFrameWidth - 606, kFrameHeight - 22, 600, 16),
             Qt::AlignRight | Qt::AlignVCenter, note, QColor(220, 255, 228));
}

void DrawNote(QPainter& painter, const QRectF& within, Qt::Alignment alignment, const QString& text,
              const QColor& ink) {
    const QRectF box = painter.boundingRect(within, alignment, text).adjusted(-3, -1, 3, 1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 150));
    painter.drawRoundedRect(box, 3, 3);
    painter.setPen(ink);
    painter.drawText(box, Qt::AlignCenter, text);
}

}  // namespace lab
