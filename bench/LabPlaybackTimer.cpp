// The light curves' playing while they are computed: the lab maximised on a real X server, a
// binary lens and a star playing along its track, and every second θE one per cent larger,
// which sets the measured curve computing again (seconds of work on one core). Prints the
// image view's frames per second while the curve computes and once it is complete, and the
// longest gap between two frames.
//
// Usage: gravitationslinsen-lab-playback-timer [--seconds N]   (default 8)
// Run under an X server with a window manager: bench/lab_drag.sh runs it after the drags.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "lab/ImageView.h"
#include "lab/LabApplication.h"
#include "lab/LabWindow.h"
#include "lab/SceneModel.h"
#include "lab/curves/CurveComputation.h"
#include "lab/curves/LightCurvePanel.h"
#include "lab/curves/PlaybackClock.h"

namespace {

// Counts the image view's frames, each under the state the curve was in when it ended.
class FrameCounter : public QObject {
public:
    FrameCounter(QWidget* view, const lab::curves::CurveComputation* curve)
        : view_(view), curve_(curve) {
        view->installEventFilter(this);
        clock_.start();
    }

    // From the next frame on; the window's idle time before is no gap.
    void start() {
        counting_ = true;
        last_ = 0;
    }

    int framesComputing = 0, framesComplete = 0;
    double msComputing = 0, msComplete = 0, longestGapMs = 0;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == view_ && event->type() == QEvent::Paint) {
            const double now = double(clock_.nsecsElapsed()) / 1e6;
            if (counting_ && last_ > 0) {
                const double gap = now - last_;
                longestGapMs = std::max(longestGapMs, gap);
                if (curve_->isComplete()) {
                    ++framesComplete;
                    msComplete += gap;
                } else {
                    ++framesComputing;
                    msComputing += gap;
                }
            }
            last_ = now;
        }
        return false;
    }

private:
    QWidget* view_;
    const lab::curves::CurveComputation* curve_;
    QElapsedTimer clock_;
    bool counting_ = false;
    double last_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    lab::PrepareApplication(app);
    int seconds = 8;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::max(2, std::atoi(argv[++i]));
    }
    int exitCode = 0;
    const std::unique_ptr<lab::LabWindow> window = lab::StartLab({}, exitCode);
    if (!window)
        return exitCode;
    lab::Scene scene;
    scene.model.kind = optics::ModelKind::Binary;
    scene.model.massRatio = 0.5;
    scene.model.separation = 1.1;
    scene.source = lab::SourceKind::Star;
    window->applyScene(scene);
    window->showMaximized();

    auto* panel = window->findChild<lab::curves::LightCurvePanel*>();
    const lab::curves::CurveComputation* curve = panel ? panel->computation() : nullptr;
    if (!curve) {
        std::fprintf(stderr, "no light-curve panel\n");
        return 2;
    }
    FrameCounter counter(&window->imageView(), curve);
    lab::SceneModel& model = window->model();
    QTimer step;
    step.setInterval(1000);
    QObject::connect(&step, &QTimer::timeout, [&model] {
        lab::Scene changed = model.scene();
        changed.model.thetaE *= 1.01;
        model.setScene(changed);
    });
    // Once the window has settled: play (slowly, so that the source stays on its track for the
    // whole run), then step θE every second.
    QTimer::singleShot(1500, [&] {
        panel->clock()->setSpeed(0.05);
        panel->clock()->play();
        counter.start();
        step.start();
        QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    });
    QApplication::exec();

    const auto fps = [](int frames, double ms) { return ms > 0 ? 1000.0 * frames / ms : 0.0; };
    std::printf(
        "playing: %.1f frames/s while the curve computes (%d frames), %.1f once it is "
        "complete (%d frames); longest gap %.0f ms\n",
        fps(counter.framesComputing, counter.msComputing), counter.framesComputing,
        fps(counter.framesComplete, counter.msComplete), counter.framesComplete,
        counter.longestGapMs);
    return 0;
}
