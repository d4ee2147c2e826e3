/*
 * Shows the lensed picture and turns mouse and arrow keys into lens positions. Input goes to
 * model_, whose sceneChanged signal schedules a repaint, and paintEvent has composeIfStale bring
 * frame_ up to date before drawing it. While the scene moves that is a quick frame; after a pause
 * a background job draws the sharp one, which takeRefined puts in its place. frameVersion_,
 * frameSampling_ and frameMoving_ describe what frame_ holds, so they must be set together with
 * it.
 */
#include "lab/ImageView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QtConcurrent>
#include <cmath>

#include "lab/FrameComposer.h"
#include "lab/SceneModel.h"
#include "lab/curves/BackgroundJobs.h"

namespace lab {

namespace {

double Clamped(double value, double low, double high) {
    return std::min(std::max(value, low), high);
}

}  // namespace

ImageView::ImageView(SceneModel& model, QWidget* parent)
    : QWidget(parent), model_(model), jobs_(std::make_unique<curves::BackgroundJobs>()) {
    setObjectName(QStringLiteral("imageView"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setCursor(Qt::OpenHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setToolTip(
        tr("Das gelinste Bild. Ziehen verschiebt die Linse, ein Doppelklick setzt sie; "
           "die Pfeiltasten verschieben sie um 1 Pixel, mit Umschalt um 10."));
    connect(&model_, &SceneModel::sceneChanged, this, &ImageView::updatePicture);
    // Settling needs a repaint of its own: the last quick frame is still on screen, and only a
    // paint after the movement replaces it.
    connect(&model_, &SceneModel::settled, this, &ImageView::updatePicture);
    refineStart_.setSingleShot(true);
    refineStart_.setInterval(kRefineStartMs);
    connect(&refineStart_, &QTimer::timeout, this, &ImageView::startRefining);
    connect(&refining_, &QFutureWatcher<QImage>::finished, this, &ImageView::takeRefined);
    // A change makes the frame under way useless: its threads stop within a row.
    connect(&model_, &SceneModel::sceneChanged, this, [this] {
        refining_.cancel();
        // Starting a running timer restarts it, so refining begins only once kRefineStartMs have
        // passed without a further change.
        refineStart_.start();
    });
}

// Defined here, where BackgroundJobs is a complete type, as deleting it through jobs_ requires.
ImageView::~ImageView() = default;

QSize ImageView::sizeHint() const {
    return {kFrameWidth, kFrameHeight};
}
QSize ImageView::minimumSizeHint() const {
    return {kFrameWidth / 2, kFrameHeight / 2};
}

FrameGeometry ImageView::geometryNow() const {
    return FrameGeometry(size(), devicePixelRatioF(), kFocusMargin);
}

// A quick frame never counts as refined, even where version, size and sampling all match, as they
// can at zoom 1 with Nearest chosen.
bool ImageView::showsRefined(const Refined& refined) const {
    return !frameMoving_ && Refined{frameVersion_, frame_.size(), frameSampling_} == refined;
}

// What a still frame depends on. The size is part of it because resizing the window makes a frame
// stale without a new scene version.
ImageView::Refined ImageView::refinedNow(const FrameGeometry& geometry) const {
    return {model_.version(), FrameSize(geometry.zoom()), model_.scene().sampling};
}

void ImageView::composeIfStale(const FrameGeometry& geometry) {
    const Refined refined = refinedNow(geometry);
    // Tested before the moving case, so that a sharp frame finished while a drag rests stays on
    // screen until the next change.
    if (showsRefined(refined))
        return;
    if (model_.moving()) {
        // While moving, a frame larger than 1:1 is drawn at 1:1 and scaled up: the budget of a
        // frame is that of 700 × 400 pixels.
        const double zoom = std::min(geometry.zoom(), 1.0);
        const optics::Sampling quick = optics::Sampling::Nearest;
        if (frameVersion_ == model_.version() && frameSampling_ == quick &&
            frame_.size() == FrameSize(zoom))
            return;
        frame_ = ComposeMovingFrame(model_.scene(), model_.sourcePicture(), model_.lens(), zoom);
        frameVersion_ = model_.version();
        frameSampling_ = quick;
        frameMoving_ = true;
        return;
    }
    // Once still, at the screen's resolution with the chosen sampling: from the background
    // when it is drawing just that frame.
    if (refining_.isRunning() && refiningFor_ == refined) {
        // Waiting for the job costs less than drawing the same frame again from the start. Its
        // finished signal comes only through the event loop, so the result is taken here directly;
        // if the job was cancelled, the frame is composed below.
        refining_.waitForFinished();
        takeRefined();
        if (showsRefined(refined))
            return;
    }
    frame_ = ComposeFrame(model_.scene(), model_.sourcePicture(), model_.lens(), refined.sampling,
                          geometry.zoom(), {}, devicePixelRatioF());
    frameVersion_ = refined.version;
    frameSampling_ = refined.sampling;
    frameMoving_ = false;
}

// Runs when the timer fires, also during a drag that is held still. Does nothing if a paint has
// already composed this frame or a job for it is running.
void ImageView::startRefining() {
    const FrameGeometry geometry = geometryNow();
    const Refined refined = refinedNow(geometry);
    if (showsRefined(refined) || (refining_.isRunning() && refiningFor_ == refined))
        return;
    refining_.cancel();
    refiningFor_ = refined;
    // The job captures its inputs by value, so that its thread never reads model_ or the widget
    // while the user goes on changing them.
    const QFuture<QImage> job = QtConcurrent::run(
        [scene = model_.scene(), source = model_.sourcePicture(), lens = model_.lens(),
         sampling = refined.sampling, zoom = geometry.zoom(),
         ratio = devicePixelRatioF()](QPromise<QImage>& promise) {
            QImage frame = ComposeFrame(
                scene, source, lens, sampling, zoom, [&promise] { return promise.isCanceled(); },
                ratio);
            if (!promise.isCanceled())
                promise.addResult(std::move(frame));
        });
    refining_.setFuture(job);
    jobs_->add(job);
}

// Reached from the finished signal and from composeIfStale, so a result may already be on screen
// and is then skipped. One for an older scene is dropped; one of an outdated size or sampling is
// caught by composeIfStale at the next paint.
void ImageView::takeRefined() {
    const QFuture<QImage> job = refining_.future();
    if (job.isCanceled() || job.resultCount() == 0 || refiningFor_.version != model_.version() ||
        showsRefined(refiningFor_))
        return;
    frame_ = job.result();
    frameVersion_ = refiningFor_.version;
    frameSampling_ = refiningFor_.sampling;
    frameMoving_ = false;
    updatePicture();
}

void ImageView::updatePicture() {
    update(geometryNow().target());
}

void ImageView::paintEvent(QPaintEvent*) {
    const FrameGeometry geometry = geometryNow();
    composeIfStale(geometry);
    QPainter painter(this);
    // The frame is drawn over the target's width, at its own aspect, without a copy of it.
    const QRect target = geometry.target();
    // The height follows from the frame's own aspect: 700 × 400 over a target 1000 wide gives
    // 571.4. The covered height is rounded down to 571, so that the partly covered last row gets
    // the surround's colour first; the widget is opaque and Qt clears nothing beneath it.
    const QRectF shown(target.topLeft(),
                       QSizeF(target.width(), frame_.height() * double(target.width()) /
                                                  std::max(1, frame_.width())));
    // The surround round it, not under it: at ratio 2 a filled view costs as much as the frame.
    const QRect covered(target.topLeft(), QSize(target.width(), int(std::floor(shown.height()))));
    const QColor surround(38, 40, 46);
    for (const QRect& part : QRegion(rect()).subtracted(covered))
        painter.fillRect(part, surround);
    painter.drawImage(shown, frame_);
    if (hasFocus()) {
        // Round the picture, never over it.
        painter.setPen(QPen(palette().color(QPalette::Highlight), kFocusMargin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(geometry.target()).adjusted(-1, -1, 1, 1));
    }
}

// Rounds to whole view pixels and keeps the lens inside the frame, x in -350 to 349 and y in -200
// to 199: 349.7 rounds to 350 and ends at 349.
void ImageView::moveLensTo(QPointF angle) {
    const double x = Clamped(std::round(angle.x()), -kFrameWidth / 2, kFrameWidth / 2 - 1);
    const double y = Clamped(std::round(angle.y()), -kFrameHeight / 2, kFrameHeight / 2 - 1);
    model_.setLensPosition(x, y);
}

void ImageView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const Scene& scene = model_.scene();
    // The lens keeps its distance from the pointer instead of jumping to it: grabbed at 100 with
    // the lens at 40, the offset is -60, and moving to 110 puts the lens at 50.
    grabOffset_ =
        QPointF(scene.model.lens.x, scene.model.lens.y) - geometryNow().angleAt(event->position());
    setCursor(Qt::ClosedHandCursor);
}

// Mouse tracking is on, so this also runs without a button held; the lens moves only while
// grabOffset_ is set.
void ImageView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF angle = geometryNow().angleAt(event->position());
    if (grabOffset_)
        moveLensTo(angle + *grabOffset_);
    if (geometryNow().target().contains(event->position().toPoint()))
        emit probeMoved(angle);
    else
        emit probeMoved(std::nullopt);
}

void ImageView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !grabOffset_)
        return;
    moveLensTo(geometryNow().angleAt(event->position()) + *grabOffset_);
    grabOffset_.reset();
    setCursor(Qt::OpenHandCursor);
}

// Qt sends this in place of the second press, so grabOffset_ stays empty and the release that
// follows does not move the lens.
void ImageView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        moveLensTo(geometryNow().angleAt(event->position()));
}

void ImageView::leaveEvent(QEvent*) {
    emit probeMoved(std::nullopt);
}

void ImageView::keyPressEvent(QKeyEvent* event) {
    const double step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    double dx = 0, dy = 0;
    switch (event->key()) {
        case Qt::Key_Left:
            dx = -step;
            break;
        case Qt::Key_Right:
            dx = step;
            break;
        case Qt::Key_Up:
            dy = -step;
            break;
        case Qt::Key_Down:
            dy = step;
            break;
        default:
            // The base class ignores keys it does not use, which lets them reach the parent
            // widget.
            QWidget::keyPressEvent(event);
            return;
    }
    const Scene& scene = model_.scene();
    // The keys add to the position without rounding, so a fractional one keeps its fraction, and
    // they are bounded by PositionRange rather than by the frame.
    const ParameterRange range = PositionRange();
    model_.setLensPosition(Clamped(scene.model.lens.x + dx, range.minimum, range.maximum),
                           Clamped(scene.model.lens.y + dy, range.minimum, range.maximum));
}

}  // namespace lab
