/*
 * Paints the icon in code on a grid of 64 × 64 units, which the painter scales to the size asked
 * for. LabIcon calls LabIconImage once per size, so each is drawn afresh, not resampled from
 * another. Later shapes cover earlier ones, so the order of drawing matters.
 */
#include "LabIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace lab {

QImage LabIconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the corners outside the rounded tile are never
    // painted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 64.0, size / 64.0);

    // The tile.
    QRadialGradient sky(QPointF(32, 28), 40);
    sky.setColorAt(0, QColor(34, 48, 92));
    sky.setColorAt(1, QColor(10, 14, 34));
    painter.setPen(QPen(QColor(90, 110, 170), 1.0));
    painter.setBrush(sky);
    painter.drawRoundedRect(QRectF(2.5, 2.5, 59, 59), 11, 11);

    // A faint Einstein ring.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 210, 120, 90), 2.2));
    painter.drawEllipse(QPointF(32, 32), 18, 18);

    // Four arcs of the lensed source, brightest on the long axis.
    const struct {
        // Both angles are in degrees, counted anticlockwise from three o'clock; angle is the arc's
        // middle.
        double angle;
        double span;
        double width;
    } arcs[] = {{0, 46, 4.6}, {180, 46, 4.6}, {90, 30, 3.4}, {270, 30, 3.4}};
    for (const auto& arc : arcs) {
        painter.setPen(QPen(QColor(255, 214, 110), arc.width, Qt::SolidLine, Qt::RoundCap));
        // drawArc takes sixteenths of a degree: the first arc starts at -23 · 16 = -368 and spans
        // 46 · 16 = 736.
        painter.drawArc(QRectF(14, 14, 36, 36), int((arc.angle - arc.span / 2) * 16),
                        int(arc.span * 16));
        painter.setPen(QPen(QColor(255, 246, 214), arc.width * 0.4, Qt::SolidLine, Qt::RoundCap));
        // The highlight covers the middle two thirds of the arc, starting a third of the span
        // before its centre.
        painter.drawArc(QRectF(14, 14, 36, 36), int((arc.angle - arc.span / 3) * 16),
                        int(arc.span * 16 * 2 / 3));
    }

    // The lens.
    QRadialGradient lens(QPointF(32, 32), 5);
    lens.setColorAt(0, QColor(255, 255, 245));
    lens.setColorAt(0.5, QColor(255, 236, 170));
    lens.setColorAt(1, QColor(255, 200, 90, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(lens);
    painter.drawEllipse(QPointF(32, 32), 5, 5);
    return image;
}

QIcon LabIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(LabIconImage(size)));
    return icon;
}

}  // namespace lab
