#include "InfoSketch.h"

#include <QFontMetrics>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace picturegen {

namespace {

const QRect kField(16, 201, 754, 168);  // x 16–769, y 201–368
const QColor kFieldGrey(108, 108, 108);
const QColor kDark(36, 36, 36);
const QColor kEarthBlue(40, 90, 255);
const QColor kLensRed(255, 0, 0);
const QColor kStarYellow(255, 255, 0);
const QColor kRayOlive(190, 190, 40);
const QColor kPale(215, 215, 215);

constexpr int kAxisY = 311;  // the axis covers rows 311 and 312
constexpr int kLensX = 375;
const QPointF kEarth(58, 311);
const QPointF kLens(375, 311);
const QPointF kStar(730, 311);
const QPointF kBend(375, 269);   // where the ray crosses the plane of the lens
const QPointF kRayEnd(16, 288);  // where the bent ray leaves the field on the left

// White label text, its baseline starting at (x, baseline).
void Label(QPainter& painter, const QFont& font, int x, int baseline, const QString& text) {
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QPoint(x, baseline), text);
}

// White label text centred on `centreX`.
void CentredLabel(QPainter& painter, const QFont& font, int centreX, int baseline,
                  const QString& text) {
    const int width = QFontMetrics(font).horizontalAdvance(text);
    Label(painter, font, centreX - width / 2, baseline, text);
}

void Disc(QPainter& painter, QPointF centre, double diameter, const QColor& colour) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(centre, diameter / 2, diameter / 2);
}

// The straight continuation of the incoming ray, dotted: one pixel every three columns.
void DrawContinuation(QPainter& painter) {
    const double slope = (kBend.y() - kStar.y()) / (kBend.x() - kStar.x());
    painter.setPen(kPale);
    for (int x = kLensX - 3; x >= kField.left(); x -= 3) {
        const int y = static_cast<int>(std::lround(kBend.y() + (x - kBend.x()) * slope));
        painter.drawPoint(x, y);
    }
}

// The background star: a yellow disc in a wreath of thin rays.
void DrawBackgroundStar(QPainter& painter) {
    painter.setPen(QPen(kRayOlive, 0.8));
    for (int i = 0; i < 24; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / 24 + 0.13;
        const double inner = 10.0;
        const double outer = i % 2 == 0 ? 45.0 : 36.0;
        painter.drawLine(kStar + QPointF(inner * std::cos(angle), inner * std::sin(angle)),
                         kStar + QPointF(outer * std::cos(angle), outer * std::sin(angle)));
    }
    Disc(painter, kStar, 15, kStarYellow);
}

// The impact parameter: a white double-headed arrow from the ray down to the lens's centre.
void DrawImpactArrow(QPainter& painter) {
    constexpr int kTop = 270;
    constexpr int kBottom = 312;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(kLensX, kTop, 1, kBottom - kTop + 1), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const double x = kLensX + 0.5;
    painter.drawPolygon(QPolygonF{{x, kTop + 0.0}, {x - 3.5, kTop + 7.0}, {x + 3.5, kTop + 7.0}});
    painter.drawPolygon(
        QPolygonF{{x, kBottom + 1.0}, {x - 3.5, kBottom - 6.0}, {x + 3.5, kBottom - 6.0}});
}

// "d" with a subscript digit.
void DistanceLabel(QPainter& painter, const PictureFonts& fonts, int x, char digit) {
    constexpr int kBaseline = 325;
    const QFont letter = fonts.Sans(12);
    Label(painter, letter, x, kBaseline, QStringLiteral("d"));
    const int advance = QFontMetrics(letter).horizontalAdvance(QStringLiteral("d"));
    Label(painter, fonts.Sans(9), x + advance, kBaseline + 4, QString(QChar::fromLatin1(digit)));
}

}  // namespace

void DrawLensSketch(QPainter& painter, const PictureFonts& fonts) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(kField, kFieldGrey);
    painter.setClipRect(kField);

    // The axis from the Earth through the lens to the background star, and the lens plane.
    painter.fillRect(QRect(kField.left(), kAxisY, kField.width(), 2), kDark);
    painter.fillRect(QRect(kLensX, kField.top(), 1, kField.height()), kDark);
    DrawContinuation(painter);

    painter.setRenderHint(QPainter::Antialiasing, true);
    DrawBackgroundStar(painter);
    // The light ray, bent where it passes the lens.
    painter.setPen(QPen(kStarYellow, 1.0));
    painter.drawLine(kStar, kBend);
    painter.drawLine(kBend, kRayEnd);
    Disc(painter, kEarth, 12, kEarthBlue);
    Disc(painter, kLens, 30, kLensRed);
    DrawImpactArrow(painter);

    const QFont label = fonts.Sans(12);
    CentredLabel(painter, label, static_cast<int>(kEarth.x()), 332, QStringLiteral("Erde"));
    Label(painter, fonts.Sans(18, true), 350, 344, QStringLiteral("M"));
    CentredLabel(painter, label, kLensX + 1, 228, QStringLiteral("Vordergrundstern"));
    CentredLabel(painter, label, kLensX + 1, 239, QStringLiteral("( Gravitationslinse )"));
    Label(painter, label, 678, 231, QStringLiteral("Hintergrundstern"));
    QFont alpha = fonts.Sans(16);
    alpha.setStretch(135);  // a broad α, easy to tell from the a of the labels
    Label(painter, alpha, 244, 272, QString(QChar(0x03B1)));
    Label(painter, label, 384, 296, QStringLiteral("b"));
    DistanceLabel(painter, fonts, 190, '1');
    DistanceLabel(painter, fonts, 490, '2');
    painter.restore();
}

}  // namespace picturegen
