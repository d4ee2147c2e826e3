// Drags in the lab as a hand does, on a real X server, and prints how long each mouse move
// takes to reach the screen: from the moment the move is sent (XTest, from a thread of its own)
// to the end of the first frame that shows it, painted and handed to the X server. A move that
// Qt merged with a later one is shown by the frame that shows the later one. After the last
// move of each drag, the time until the refined frame (at the screen's resolution, with the chosen
// sampling) is done.
//
// Usage: gravitationslinsen-lab-drag-timer [--model point|sis|sie|binary] [--star] [--curves]
//            [--slider thetaE | --baseline] [--drags N] [--moves N] [--step PX] [--interval MS]
//
// --model   the lens (default sie: axis ratio 0.6 at 30°, shear 0.1 at 70°; the binary has
//           mass ratio 0.5 and separation 1.1)
// --star    a star as the source instead of the galaxy
// --curves  the critical curves, caustics and cut shown in the image view too
// --slider  drags the handle of that parameter's slider instead of the lens
// --baseline the same moves over the image view without a button, each repainting its picture
//           unchanged: the cost of putting a frame on screen, without any lensing
// --drags   drags, each the way back of the one before (default 6)
// --moves   moves per drag (default 60), --step screen pixels apart (default 3; twice that
//           under QT_SCALE_FACTOR=2), --interval milliseconds apart (default 8)
//
// Run under an X server with a window manager, the lab maximised: bench/lab_drag.sh.
#include <QApplication>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "SyntheticMouse.h"
#include "lab/FrameComposer.h"
#include "lab/ImageView.h"
#include "lab/LabApplication.h"
#include "lab/LabWindow.h"
#include "lab/SceneModel.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Options {
    optics::ModelKind model = optics::ModelKind::Sie;
    bool star = false;
    bool curves = false;
    bool baseline = false;
    QString slider;
    int drags = 6;
    int moves = 60;
    int step = 3;
    int intervalMs = 8;
};

// One drag: `moves` positions along x from `x0` (screen pixels), each `step` further.
struct Drag {
    int x0 = 0;
    int y = 0;
    int step = 0;
    std::vector<std::atomic<Clock::rep>> sent;  // when each move was sent
};

// Watches every event: which move the dragged widget has seen, and when a frame of the image
// view ends (the outermost event that painted it has returned, the picture flushed to X).
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;

    QWidget* dragged = nullptr;
    lab::ImageView* imageView = nullptr;
    const lab::SceneModel* model = nullptr;
    Drag* drag = nullptr;  // the drag under way
    double ratio = 1;
    bool repaintOnMove = false;  // the baseline: each move repaints the image view's picture

    std::vector<double> latencies;  // ms, every move of every drag
    std::vector<double> refined;    // ms from the last move of a drag to its refined frame
    int frames = 0;

    void startDrag(Drag* d) {
        drag = d;
        delivered_ = -1;
        shown_ = -1;
        waitingForRefined_ = true;
    }

    // Where a frame's time goes, summed over the frames of the drags: from sending a move to
    // its arrival, handling it, painting the image view, the source view and every widget, and
    // the whole event that painted (painting and handing the pixels to X).
    struct Shares {
        double arrival = 0, handling = 0, imageView = 0, sourceView = 0, allPaints = 0,
               frameEvent = 0;
        int moves = 0;
    } shares;

    bool notify(QObject* receiver, QEvent* event) override {
        const Clock::time_point begin = Clock::now();
        const bool outermost = depth_++ == 0;
        if (outermost)
            outermostBegin_ = begin;
        if (drag && receiver == dragged && event->type() == QEvent::MouseMove) {
            const auto* move = static_cast<QMouseEvent*>(event);
            const double x = move->globalPosition().x() * ratio;
            const int k = int(std::lround((x - drag->x0) / drag->step));
            if (k >= 0) {  // the press, before the first move, is not one
                delivered_ = std::max(delivered_, std::min(k, int(drag->sent.size()) - 1));
                if (repaintOnMove)
                    imageView->update(imageView->geometryNow().target());
                shares.arrival +=
                    Ms(begin - Clock::time_point(Clock::duration(drag->sent[delivered_])));
                ++shares.moves;
            }
        }
        const bool paint = drag && receiver == imageView && event->type() == QEvent::Paint;
        if (paint) {
            painted_ = true;
            paintShows_ = delivered_;
        }
        const bool result = QApplication::notify(receiver, event);
        if (drag && receiver == dragged && event->type() == QEvent::MouseMove)
            shares.handling += Ms(Clock::now() - begin);
        if (drag && event->type() == QEvent::Paint) {
            const double took = Ms(Clock::now() - begin);
            shares.allPaints += took;
            if (paint)
                shares.imageView += took;
            else if (receiver->objectName() == QLatin1String("sourceView"))
                shares.sourceView += took;
        }
        if (paint) {  // refined: drawn at the screen's resolution with the chosen sampling
            paintRefined_ =
                imageView->frameSampling() == model->scene().sampling &&
                imageView->frame().size() == lab::FrameSize(imageView->geometryNow().zoom());
        }
        if (--depth_ == 0 && outermost && painted_) {
            painted_ = false;
            const Clock::time_point end = Clock::now();
            shares.frameEvent += Ms(end - outermostBegin_);
            frameEnded(end);
        }
        return result;
    }

private:
    void frameEnded(Clock::time_point end) {
        ++frames;
        for (int k = shown_ + 1; k <= paintShows_; ++k)
            latencies.push_back(Ms(end - Clock::time_point(Clock::duration(drag->sent[k]))));
        shown_ = std::max(shown_, paintShows_);
        const int last = int(drag->sent.size()) - 1;
        if (paintRefined_ && waitingForRefined_ && paintShows_ == last) {
            refined.push_back(Ms(end - Clock::time_point(Clock::duration(drag->sent[last]))));
            waitingForRefined_ = false;
        }
    }

    int depth_ = 0;
    Clock::time_point outermostBegin_;
    bool painted_ = false;
    int paintShows_ = -1;
    bool paintRefined_ = false;
    int delivered_ = -1;
    int shown_ = -1;
    bool waitingForRefined_ = false;
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty())
        return std::nan("");
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(std::floor(p * double(v.size() - 1) + 0.5)))];
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        const bool hasValue = i + 1 < argc;
        if (a == "--star") {
            o.star = true;
        } else if (a == "--curves") {
            o.curves = true;
        } else if (a == "--baseline") {
            o.baseline = true;
        } else if (a == "--model" && hasValue) {
            const QString m = QString::fromLocal8Bit(argv[++i]);
            if (m == "point")
                o.model = optics::ModelKind::Point;
            else if (m == "sis")
                o.model = optics::ModelKind::Sis;
            else if (m == "sie")
                o.model = optics::ModelKind::Sie;
            else if (m == "binary")
                o.model = optics::ModelKind::Binary;
            else
                return false;
        } else if (a == "--slider" && hasValue) {
            o.slider = QString::fromLocal8Bit(argv[++i]);
        } else if (a == "--drags" && hasValue) {
            o.drags = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--moves" && hasValue) {
            o.moves = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--step" && hasValue) {
            o.step = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--interval" && hasValue) {
            o.intervalMs = std::max(1, std::atoi(argv[++i]));
        } else {
            return false;
        }
    }
    return true;
}

lab::Scene SceneFor(const Options& o) {
    lab::Scene scene;
    scene.model.kind = o.model;
    scene.model.axisRatio = 0.6;
    scene.model.angleDeg = 30;
    scene.model.massRatio = 0.5;
    scene.model.separation = 1.1;
    if (o.model == optics::ModelKind::Sie) {
        scene.model.shear = 0.1;
        scene.model.shearAngleDeg = 70;
    }
    if (o.star)
        scene.source = lab::SourceKind::Star;
    scene.overlays.critical = scene.overlays.caustics = scene.overlays.cut = o.curves;
    return scene;
}

// The centre of the widget's grip, in screen pixels: the slider's handle, or the view's centre.
QPoint GripOf(QWidget* widget, double ratio) {
    QPoint local = widget->rect().center();
    if (auto* slider = qobject_cast<QSlider*>(widget)) {
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = slider->sliderPosition();
        option.sliderValue = slider->value();
        option.singleStep = slider->singleStep();
        option.pageStep = slider->pageStep();
        local = slider->style()
                    ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
                    .center();
    }
    const QPointF global = widget->mapToGlobal(QPointF(local));
    return {int(std::lround(global.x() * ratio)), int(std::lround(global.y() * ratio))};
}

}  // namespace

int main(int argc, char** argv) {
    TimedApplication app(argc, argv);
    lab::PrepareApplication(app);
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: see the comment at the top of bench/LabDragTimer.cpp\n");
        return 2;
    }
    int exitCode = 0;
    const std::unique_ptr<lab::LabWindow> window = lab::StartLab({}, exitCode);
    if (!window)
        return exitCode;
    window->applyScene(SceneFor(options));
    window->showMaximized();

    QWidget* dragged = &window->imageView();
    if (!options.slider.isEmpty()) {
        QWidget* control = window->findChild<QWidget*>(options.slider);
        dragged = control ? control->findChild<QSlider*>() : nullptr;
        if (!dragged) {
            std::fprintf(stderr, "no slider %s\n", qPrintable(options.slider));
            return 2;
        }
    }
    app.dragged = dragged;
    app.repaintOnMove = options.baseline;
    app.imageView = &window->imageView();
    app.model = &window->model();

    std::vector<std::unique_ptr<Drag>> drags;
    std::atomic<bool> ready{false};
    std::thread hand;
    // Once the window has settled at its size: where to press, then the hand starts.
    // Once the window has settled at its size, the hand starts. Each drag presses where the
    // grip is then (a slider's handle may have moved by a rounding) and goes back the last way.
    QTimer::singleShot(1500, &app, [&] {
        app.ratio = window->devicePixelRatioF();
        const int step = options.step * int(std::lround(app.ratio));
        for (int d = 0; d < options.drags; ++d) {
            auto drag = std::make_unique<Drag>();
            drag->step = d % 2 ? -step : step;
            drag->sent = std::vector<std::atomic<Clock::rep>>(size_t(options.moves));
            drags.push_back(std::move(drag));
        }
        std::printf("window %dx%d at ratio %.2g, image view %dx%d, dragging %s\n", window->width(),
                    window->height(), app.ratio, window->imageView().width(),
                    window->imageView().height(),
                    options.baseline           ? "nothing (the baseline)"
                    : options.slider.isEmpty() ? "the lens"
                                               : qPrintable(options.slider));
        ready = true;
        hand = std::thread([&] {
            SyntheticMouse mouse;
            const auto interval = std::chrono::milliseconds(options.intervalMs);
            for (size_t d = 0; d < drags.size() && mouse.connected(); ++d) {
                Drag& drag = *drags[d];
                QPoint grip;
                QMetaObject::invokeMethod(
                    &app,
                    [&] {
                        grip = GripOf(dragged, app.ratio);
                        drag.x0 = grip.x() + drag.step;
                        drag.y = grip.y();
                        app.startDrag(&drag);
                    },
                    Qt::BlockingQueuedConnection);
                mouse.moveTo(grip.x(), grip.y());
                if (!options.baseline)
                    mouse.press();
                auto next = Clock::now() + interval;
                for (int k = 0; k < options.moves; ++k) {
                    std::this_thread::sleep_until(next);
                    next += interval;
                    drag.sent[size_t(k)] = Clock::now().time_since_epoch().count();
                    mouse.moveTo(drag.x0 + k * drag.step, drag.y);
                }
                std::this_thread::sleep_until(next);
                if (!options.baseline)
                    mouse.release();
                // Time for the refined frame before the next drag.
                std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            }
            QMetaObject::invokeMethod(&app, &QCoreApplication::quit);
        });
    });
    QApplication::exec();
    if (hand.joinable())
        hand.join();
    if (!ready)
        return 1;

    const auto& l = app.latencies;
    std::printf("moves %zu, frames %d: event to frame median %.1f ms, p90 %.1f ms, max %.1f ms\n",
                l.size(), app.frames, Percentile(l, 0.5), Percentile(l, 0.9), Percentile(l, 1.0));
    std::printf("last move to refined frame: median %.0f ms, max %.0f ms (%zu of %d drags)\n",
                Percentile(app.refined, 0.5), Percentile(app.refined, 1.0), app.refined.size(),
                options.drags);
    const auto& s = app.shares;
    const double frames = std::max(1, app.frames);
    std::printf(
        "per frame: image view painted %.1f ms, source view %.1f ms, every widget %.1f "
        "ms, the whole painting event %.1f ms; a move arrives %.1f ms after it is sent and "
        "takes %.1f ms to handle\n",
        s.imageView / frames, s.sourceView / frames, s.allPaints / frames, s.frameEvent / frames,
        s.arrival / std::max(1, s.moves), s.handling / std::max(1, s.moves));
    return 0;
}
