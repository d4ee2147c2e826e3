#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

#include "lab/FrameGeometry.h"
#include "lab/Scene.h"

namespace lab {

class SceneModel;
namespace curves {
class BackgroundJobs;
}

// The lensed picture, live. Dragging moves the lens (a double click puts it where clicked),
// the arrow keys move it by one pixel and with Shift by ten, and the ray under the mouse is
// reported for the probe. It draws at the screen's own resolution, so that its pixels stay
// crisp at any device pixel ratio; at its default size and ratio 1 it shows the frame at 1:1.
// While things move it shows a quick frame; the refined one is drawn in the background as soon
// as the scene has been still for kRefineStartMs, and shown when it is done.
class ImageView : public QWidget {
    Q_OBJECT
public:
    explicit ImageView(SceneModel& model, QWidget* parent = nullptr);
    ~ImageView() override;

    // Longer than the time between two moves of a hand dragging steadily.
    static constexpr int kRefineStartMs = 30;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    FrameGeometry geometryNow() const;
    // The frame as last drawn, and the sampling it was drawn with.
    const QImage& frame() const { return frame_; }
    optics::Sampling frameSampling() const { return frameSampling_; }

signals:
    // The angle under the mouse, or none when the mouse has left the picture.
    void probeMoved(std::optional<QPointF> angle);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // What a refined frame was drawn for.
    struct Refined {
        quint64 version = ~quint64(0);
        QSize size;
        optics::Sampling sampling = optics::Sampling::Nearest;
        bool operator==(const Refined&) const = default;
    };

    void composeIfStale(const FrameGeometry& geometry);
    Refined refinedNow(const FrameGeometry& geometry) const;
    // Whether the frame shown is the refined one for `refined`: a frame drawn while moving never
    // is, even when its sampling and size are those asked for.
    bool showsRefined(const Refined& refined) const;
    void startRefining();
    void takeRefined();
    // Repaints the picture only: a new frame leaves the surround as it was.
    void updatePicture();
    void moveLensTo(QPointF angle);

    SceneModel& model_;
    QImage frame_;
    optics::Sampling frameSampling_ = optics::Sampling::Nearest;
    quint64 frameVersion_ = ~quint64(0);
    bool frameMoving_ = false;
    std::optional<QPointF> grabOffset_;  // lens minus the angle where the drag began

    QTimer refineStart_;
    QFutureWatcher<QImage> refining_;  // the latest refined frame under way
    Refined refiningFor_;
    std::unique_ptr<curves::BackgroundJobs> jobs_;
};

}  // namespace lab
