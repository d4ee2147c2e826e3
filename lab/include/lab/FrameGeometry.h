#pragma once

#include <QTransform>

#include <QPointF>
#include <QRect>
#include <QSize>

namespace lab {

// Where the 700 × 400 frame sits in a view of a given size: as large as fits with its aspect
// kept, centred, on whole logical pixels. At the default size it fills the view at 1:1.
// Room round a view's picture for its focus frame, in logical pixels.
inline constexpr int kFocusMargin = 2;

class FrameGeometry {
public:
    // `margin` logical pixels all round stay free, for the view's focus frame.
    FrameGeometry(QSize viewSize, double devicePixelRatio, int margin = 0);

    QRect target() const { return target_; }  // in logical pixels
    // Frame pixels per device pixel row: the zoom to render at for crisp pixels.
    double zoom() const { return zoom_; }
    QSize deviceSize() const { return deviceSize_; }

    // The angle θ (view pixels from the frame centre) that the logical position `p` sees;
    // at 1:1, pixel (i, j) sees (i − 350, j − 200).
    QPointF angleAt(QPointF p) const;
    // The logical position of the centre of the frame pixel that sees θ.
    QPointF positionOf(QPointF angle) const;
    double scale() const { return scale_; }  // logical pixels per frame pixel

    // Magnifies the view `magnification` times about the angle `centre`, which keeps its place;
    // angleAt and positionOf follow, and zoomTransform() maps the unmagnified logical positions
    // to the magnified ones for painting.
    void zoomAbout(QPointF centre, double magnification);
    double magnification() const { return magnification_; }
    QTransform zoomTransform() const;

private:
    QPointF unzoomedPositionOf(QPointF angle) const;

    QPointF zoomCentre_;  // logical
    double magnification_ = 1;
    QRect target_;
    double scale_;
    double zoom_;
    QSize deviceSize_;
};

}  // namespace lab
