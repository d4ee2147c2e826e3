#include "MapView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace lab {
namespace starmaps {

namespace {
constexpr double kGripPx = 8;              // how near the pointer must come to an end or the rim
constexpr double kSmallestRadius = 0.005;  // Einstein radii; 0 is a point source
}  // namespace

MapView::MapView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("starMap"));
    setMinimumSize(200, 280);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMouseTracking(true);
}

QSize MapView::sizeHint() const {
    return {320, 320};
}

void MapView::setMap(const QImage& picture, double size) {
    picture_ = picture;
    size_ = size;
    update();
}

void MapView::setNote(const QString& note) {
    note_ = note;
    update();
}

void MapView::setTrack(QPointF from, QPointF to) {
    from_ = from;
    to_ = to;
    update();
}

void MapView::setSourceRadius(double radius) {
    sourceRadius_ = radius;
    update();
}

QRectF MapView::mapRect() const {
    const double side = std::min(width(), height()) - 2;
    return {(width() - side) / 2, (height() - side) / 2, side, side};
}

QPointF MapView::toWidget(QPointF position) const {
    const QRectF rect = mapRect();
    return {rect.left() + (position.x() / size_ + 0.5) * rect.width(),
            rect.top() + (0.5 - position.y() / size_) * rect.height()};
}

QPointF MapView::toMap(QPointF point) const {
    const QRectF rect = mapRect();
    return {((point.x() - rect.left()) / rect.width() - 0.5) * size_,
            (0.5 - (point.y() - rect.top()) / rect.height()) * size_};
}

QPointF MapView::clamped(QPointF position) const {
    const double half = size_ / 2;
    return {std::clamp(position.x(), -half, half), std::clamp(position.y(), -half, half)};
}

MapView::Grip MapView::gripAt(QPointF point) const {
    const auto distance = [](QPointF a, QPointF b) {
        return std::hypot(a.x() - b.x(), a.y() - b.y());
    };
    const QPointF from = toWidget(from_), to = toWidget(to_);
    if (distance(point, to) <= kGripPx) {
        return Grip::To;
    }
    const double rim = sourceRadius_ / size_ * mapRect().width();
    // The rim where it stands clear of the end's own grip.
    if (rim > kGripPx && std::abs(distance(point, from) - rim) <= kGripPx / 2) {
        return Grip::Rim;
    }
    if (distance(point, from) <= kGripPx) {
        return Grip::From;
    }
    return Grip::None;
}

void MapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF rect = mapRect();
    painter.fillRect(rect, Qt::black);
    if (!picture_.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(rect, picture_);
    }
    if (!note_.isEmpty()) {
        painter.setPen(Qt::white);
        painter.drawText(rect.adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap,
                         note_);
    }
    // A scale bar of one Einstein radius, lower left.
    const double unit = rect.width() / size_;
    const QPointF bar(rect.left() + 10, rect.bottom() - 10);
    painter.setPen(QPen(Qt::white, 2));
    painter.drawLine(bar, bar + QPointF(unit, 0));
    painter.drawText(QRectF(bar.x(), bar.y() - 22, std::max(unit, 40.0), 18),
                     Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("1 θE"));

    const QPointF from = toWidget(from_), to = toWidget(to_);
    painter.setPen(QPen(QColor(120, 220, 255), 2));
    painter.drawLine(from, to);
    const double rim = std::max(2.0, sourceRadius_ * unit);
    painter.setBrush(QColor(120, 220, 255, 60));
    painter.drawEllipse(from, rim, rim);
    painter.setBrush(QColor(120, 220, 255));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawEllipse(from, 4.5, 4.5);
    // The end the source moves towards is an arrow head.
    const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
    QPainterPath head;
    head.moveTo(to);
    head.lineTo(to - QPointF(std::cos(angle - 0.45), std::sin(angle - 0.45)) * 12);
    head.lineTo(to - QPointF(std::cos(angle + 0.45), std::sin(angle + 0.45)) * 12);
    head.closeSubpath();
    painter.drawPath(head);
}

void MapView::mousePressEvent(QMouseEvent* event) {
    dragging_ = event->button() == Qt::LeftButton ? gripAt(event->position()) : Grip::None;
    if (dragging_ == Grip::None) {
        QWidget::mousePressEvent(event);
    }
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF point = event->position();
    switch (dragging_) {
        case Grip::None:
            setCursor(gripAt(point) == Grip::None ? Qt::ArrowCursor : Qt::OpenHandCursor);
            return;
        case Grip::From:
            from_ = clamped(toMap(point));
            break;
        case Grip::To:
            to_ = clamped(toMap(point));
            break;
        case Grip::Rim: {
            const QPointF at = toMap(point);
            sourceRadius_ = std::clamp(std::hypot(at.x() - from_.x(), at.y() - from_.y()),
                                       kSmallestRadius, size_ / 4);
            update();
            emit sourceRadiusChanged(sourceRadius_);
            return;
        }
    }
    update();
    emit trackChanged(from_, to_);
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
    dragging_ = Grip::None;
    QWidget::mouseReleaseEvent(event);
}

}  // namespace starmaps
}  // namespace lab
