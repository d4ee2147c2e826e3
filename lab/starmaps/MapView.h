#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>
#include <optional>

namespace lab {
namespace starmaps {

// The map as a square picture, with the track across it and the source at the track's start
// drawn to scale. The track's ends can be dragged, and the source's rim to change its size.
// Positions are in Einstein radii, the map's centre at 0, y upwards.
class MapView : public QWidget {
    Q_OBJECT
public:
    explicit MapView(QWidget* parent = nullptr);

    // The picture of the map and the side it spans; a null picture shows a note instead.
    void setMap(const QImage& picture, double size);
    void setNote(const QString& note);
    const QString& note() const { return note_; }
    void setTrack(QPointF from, QPointF to);
    void setSourceRadius(double radius);

    QPointF trackFrom() const { return from_; }
    QPointF trackTo() const { return to_; }
    // Where a position on the map lies in the widget, and back.
    QPointF toWidget(QPointF position) const;
    QPointF toMap(QPointF point) const;

    QSize sizeHint() const override;

signals:
    void trackChanged(QPointF from, QPointF to);
    void sourceRadiusChanged(double radius);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Grip { None, From, To, Rim };
    Grip gripAt(QPointF point) const;
    QRectF mapRect() const;
    QPointF clamped(QPointF position) const;

    QImage picture_;
    double size_ = 20;
    QString note_;
    QPointF from_, to_;
    double sourceRadius_ = 0;
    Grip dragging_ = Grip::None;
};

}  // namespace starmaps
}  // namespace lab
