// One whole frame of the lab as a drag of the lens makes it: a new lens, the lensed picture,
// its critical curves and caustics, the read-outs and the overlays; for each model, as shown
// while moving (nearest sampling, the curves with the points the output needs), with
// bilinear sampling and with the refined smooth sampling, and on the elliptical lens with the
// arrival-time contours. The bare rendering of the same frame is measured in the same run as the
// baseline, and so is the way from a key press in the window to the repainted image view. Besides
// the 700 × 400 frame, the frames of the lab maximised on a 1600 × 1000 screen, at device pixel
// ratio 1 and 2: the refined frame is drawn at the screen's resolution there.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <memory>
#include <tuple>

#include "lab/ArrivalTimeContours.h"
#include "lab/FrameComposer.h"
#include "lab/FrameGeometry.h"
#include "lab/ImageView.h"
#include "lab/LabApplication.h"
#include "lab/LabWindow.h"
#include "lab/ReadOuts.h"
#include "lab/SceneModel.h"

namespace {

using optics::ModelKind;
using optics::Sampling;

lab::Scene SceneOf(optics::ModelKind model) {
    lab::Scene scene;
    scene.model.kind = model;
    scene.model.axisRatio = 0.6;
    scene.model.angleDeg = 30;
    scene.model.massRatio = 0.5;
    scene.model.separation = 1.1;
    if (model == optics::ModelKind::Sie) {  // the dearest case: an SIE with shear
        scene.model.shear = 0.1;
        scene.model.shearAngleDeg = 70;
    }
    scene.overlays.critical = true;
    scene.overlays.caustics = true;
    scene.overlays.cut = true;
    return scene;
}

// The zoom of the image view's frame with the lab maximised on a 1600 × 1000 screen (its
// image view then measures 1134 × 534 logical pixels, as bench/lab_drag.sh reports).
double MaximisedZoom(double devicePixelRatio) {
    return lab::FrameGeometry(QSize(1134, 534), devicePixelRatio, lab::kFocusMargin).zoom();
}

const QImage& Source() {
    static const QImage source = [] {
        lab::SceneModel model;
        return model.sourcePicture();
    }();
    return source;
}

// The lens moves by a pixel each frame, as in a drag, so nothing carries over.
void WholeFrame(benchmark::State& state, optics::ModelKind kind, optics::Sampling sampling,
                double zoom, bool arrivalTime, double deviceRatio) {
    lab::Scene scene = SceneOf(kind);
    scene.overlays.arrivalTime = arrivalTime;
    int step = 0;
    for (auto _ : state) {
        scene.model.lens.x = -20 + (step++ % 40);
        const lab::LensSystem lens(scene);
        QImage frame = lab::ComposeFrame(scene, Source(), lens, sampling, zoom, {}, deviceRatio);
        const lab::ReadOutTexts readOuts = lab::MakeReadOuts(scene, lens);
        benchmark::DoNotOptimize(frame.constBits());
        benchmark::DoNotOptimize(readOuts.magnification.size());
    }
}

// The frame a drag shows while it moves, beside WholeFrame/nearest (the same picture with every
// traced point of the curves stroked).
void MovingFrame(benchmark::State& state, optics::ModelKind kind) {
    lab::Scene scene = SceneOf(kind);
    int step = 0;
    for (auto _ : state) {
        scene.model.lens.x = -20 + (step++ % 40);
        const lab::LensSystem lens(scene);
        QImage frame = lab::ComposeMovingFrame(scene, Source(), lens, 1.0);
        const lab::ReadOutTexts readOuts = lab::MakeReadOuts(scene, lens);
        benchmark::DoNotOptimize(frame.constBits());
        benchmark::DoNotOptimize(readOuts.magnification.size());
    }
}

// The arrival-time contours alone, without drawing them: how the overlay's cost divides.
void ArrivalTimeContoursOnly(benchmark::State& state) {
    lab::Scene scene = SceneOf(optics::ModelKind::Sie);
    int step = 0;
    for (auto _ : state) {
        scene.model.lens.x = -20 + (step++ % 40);
        const lab::ArrivalTimeContours contours =
            lab::ContourArrivalTime(scene, lab::LensSystem(scene));
        benchmark::DoNotOptimize(contours.contours.size());
    }
}

void RenderOnly(benchmark::State& state, optics::ModelKind kind, optics::Sampling sampling,
                double zoom, double deviceRatio) {
    lab::Scene scene = SceneOf(kind);
    QImage frame(lab::FrameSize(zoom), QImage::Format_RGB32);
    int step = 0;
    for (auto _ : state) {
        scene.model.lens.x = -20 + (step++ % 40);
        lab::LensSystem(scene).render(Source(), {}, sampling, zoom, frame, {},
                                      lab::SmoothGridAt(deviceRatio));
        benchmark::DoNotOptimize(frame.constBits());
    }
}

// A right-arrow press on the image view up to the repainted view: the whole way in the window.
void KeyToFrame(benchmark::State& state, optics::ModelKind kind) {
    int exitCode = 0;
    std::unique_ptr<lab::LabWindow> window = lab::StartLab({}, exitCode);
    lab::Scene scene = SceneOf(kind);
    scene.sampling = optics::Sampling::Bilinear;
    window->applyScene(scene);
    lab::ImageView& view = window->imageView();
    QCoreApplication::processEvents();
    int step = 0;
    for (auto _ : state) {
        const auto key = (step++ / 40) % 2 ? Qt::Key_Left : Qt::Key_Right;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &press);
        view.repaint();
    }
}

void RegisterAll() {
    const std::pair<const char*, optics::ModelKind> models[] = {
        {"point", optics::ModelKind::Point},
        {"sis", optics::ModelKind::Sis},
        {"sie_shear", optics::ModelKind::Sie},
        {"binary", optics::ModelKind::Binary},
    };
    // Frames as name, sampling, zoom and device pixel ratio; each is measured whole and as the
    // bare rendering. At ratio 2 the lab takes a quarter of the smooth rays per device pixel;
    // the same frame with all 16 is the baseline beside it.
    const std::tuple<const char*, optics::Sampling, double, double> frames[] = {
        {"nearest", optics::Sampling::Nearest, 1.0, 1.0},
        {"bilinear", optics::Sampling::Bilinear, 1.0, 1.0},
        {"smooth", optics::Sampling::Smooth, 1.0, 1.0},
        {"bilinear_ratio2", optics::Sampling::Bilinear, 2.0, 2.0},
        {"smooth_maximised", optics::Sampling::Smooth, MaximisedZoom(1), 1.0},
        {"smooth_maximised_ratio2", optics::Sampling::Smooth, MaximisedZoom(2), 2.0},
        {"smooth_maximised_ratio2_16_rays", optics::Sampling::Smooth, MaximisedZoom(2), 1.0},
    };
    for (const auto& [name, kind] : models) {
        const std::string n = name;
        for (const auto& [frame, sampling, zoom, ratio] : frames) {
            const std::string f = frame;
            benchmark::RegisterBenchmark(("WholeFrame/" + f + "/" + n).c_str(), WholeFrame, kind,
                                         sampling, zoom, false, ratio)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("RenderOnly/" + f + "/" + n).c_str(), RenderOnly, kind,
                                         sampling, zoom, ratio)
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark(("MovingFrame/" + n).c_str(), MovingFrame, kind)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("KeyToFrame/" + n).c_str(), KeyToFrame, kind)
            ->Unit(benchmark::kMillisecond);
    }
    // The arrival-time contours on the dearest lens, beside WholeFrame/bilinear/sie_shear.
    benchmark::RegisterBenchmark("WholeFrame/bilinear/sie_shear_arrival_time", WholeFrame,
                                 optics::ModelKind::Sie, optics::Sampling::Bilinear, 1.0, true, 1.0)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ArrivalTimeContours/sie_shear", ArrivalTimeContoursOnly)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    lab::PrepareApplication(app);
    benchmark::Initialize(&argc, argv);
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
