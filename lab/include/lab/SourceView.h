#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

#include "lab/FrameGeometry.h"
#include "lab/LensSystem.h"

namespace lab {

class SceneModel;

// The source plane: the unlensed picture where it lies, the caustics and the cut, the source
// centre, and a cross where the ray under the mouse in the image view meets this plane.
// Dragging, or the arrow keys, move the picture relative to the lens. The mouse wheel (or + and
// −) magnifies the plane about the lens, up to kMostMagnified times, so that a small caustic
// fills the view; the source then moves in steps as fine as the magnification allows. A double
// click shows the whole plane again.
class SourceView : public QWidget {
    Q_OBJECT
public:
    explicit SourceView(SceneModel& model, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    FrameGeometry geometryNow() const;
    double magnification() const { return magnification_; }
    void setMagnification(double magnification);
    static constexpr double kMostMagnified = 32;

    // Where the probed ray meets the source plane, or none.
    void setProbe(std::optional<QPointF> source);
    std::optional<QPointF> probe() const { return probe_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void moveSourceTo(QPointF position);
    // The finest step a position takes at this magnification: 1 view pixel, halved for each
    // doubling.
    double positionStep() const;
    // The surround, the placed source picture and its edge: all but the overlays.
    void drawPicture(QPainter& painter, const FrameGeometry& geometry) const;

    // Repaints what the overlays covered when last painted and what they cover now; the whole
    // view when the picture under them changes too.
    void updateOverlays();
    // The painter transform of the placed picture and the overlays: from view pixels
    // (FramePoint) to the widget.
    QTransform overlayTransform(const FrameGeometry& geometry) const;
    // Where the curves, the source's ring and the probe's cross fall, in the widget.
    QRect overlayRect(const FrameGeometry& geometry) const;
    // The lens's curves as this view draws them now: the quick ones while something moves.
    const LensCurves& curvesShown() const;
    // What the kept picture was drawn for.
    struct PictureKey {
        qint64 picture = 0;
        QPointF offset;
        bool star = false;
        QSize size;
        double ratio = 0;
        double magnification = 1;
        QTransform zoom;  // about the lens, which may move
        bool operator==(const PictureKey&) const = default;
    };

    PictureKey pictureKeyNow(const FrameGeometry& geometry) const;

    SceneModel& model_;
    QImage picture_;
    PictureKey pictureKey_;
    QRect overlaysShown_;
    std::optional<QPointF> probe_;
    std::optional<QPointF> grabOffset_;
    double magnification_ = 1;
};

}  // namespace lab
