#include "LabLightCurves.h"

#include <memory>

#include "SkySettings.h"
#include "Translations.h"
#include "lab/FrameComposer.h"
#include "lab/LabWindow.h"
#include "lab/SourceView.h"
#include "lab/curves/LightCurvePanel.h"
#include "lab/curves/PlaybackClock.h"

namespace lab {

namespace {

// The scene holds the track, its time and the speed, so that scene files, the remembered
// settings and "Zurücksetzen" cover them; the panel shows them and reports the user's changes.
void KeepTrackInScene(curves::LightCurvePanel& panel, SceneModel& model) {
    auto restoring = std::make_shared<bool>(false);
    auto fromPanel = std::make_shared<bool>(false);
    const auto toScene = [&panel, &model, restoring, fromPanel] {
        if (*restoring) {
            return;
        }
        const lightcurve::Track& track = panel.track();
        *fromPanel = true;
        model.setTrack({track.u0, track.angleDeg, track.tStart, track.tEnd, panel.clock()->time(),
                        panel.clock()->speed()});
        *fromPanel = false;
    };
    const auto fromScene = [&panel, &model, restoring, fromPanel, toScene] {
        if (*fromPanel) {
            return;  // the panel's own change: the source follows it through the panel
        }
        const TrackSettings& saved = model.scene().track;
        lightcurve::Track track = panel.track();
        track.u0 = saved.u0;
        track.angleDeg = saved.angle;
        track.tStart = saved.start;
        track.tEnd = saved.end;
        *restoring = true;
        panel.restore(track, saved.time, saved.speed);
        // A scene whose source stands off its track (written by hand, or before the two were
        // kept together) keeps the source and lays the track through it; under a new lens
        // that waits for the lens, which the scene's change brings next.
        if (panel.lens() == model.scene().model) {
            panel.followSource(QPointF(model.scene().sourceX, model.scene().sourceY));
        }
        *restoring = false;
        toScene();  // the time as the clock keeps it
    };
    fromScene();
    QObject::connect(&model, &SceneModel::trackChanged, &panel, fromScene);
    QObject::connect(&panel, &curves::LightCurvePanel::trackChanged, &model, toScene);
    QObject::connect(panel.clock(), &curves::PlaybackClock::timeChanged, &model, toScene);
    QObject::connect(panel.clock(), &curves::PlaybackClock::speedChanged, &model, toScene);
}

}  // namespace

curves::LightCurvePanel* AddLightCurves(LabWindow& window) {
    InstallEnglishTranslation(QStringLiteral(":/i18n/gravitationslinsen-lichtkurven_en.qm"));
    auto* panel = new curves::LightCurvePanel;
    panel->setObjectName(QStringLiteral("lightCurves"));
    window.addPage(panel, LabWindow::tr("Lichtkurve"));
    QObject::connect(&window, &LabWindow::playPauseRequested, panel->clock(),
                     &curves::PlaybackClock::togglePlaying);
    SceneModel& model = window.model();
    SourceView& sourceView = window.sourceView();

    const auto follow = [panel, &model] {
        const Scene& scene = model.scene();
        panel->setLensAndSource(scene.model, model.sourcePicture(), scene.sampling,
                                scene.starRadius);
        panel->setSourceIsStar(scene.source == SourceKind::Star);
        std::optional<double> einsteinDays;
        if (const auto settings = SkySettingsOf(scene); settings && SkyValuesError(scene).isEmpty())
            einsteinDays = sky::ScaleOf(*settings, scene.model).einsteinTimeDays;
        panel->setEinsteinTime(einsteinDays);
        // A new lens leaves the source where it is; the track follows it.
        panel->followSource(QPointF(scene.sourceX, scene.sourceY));
    };
    follow();
    QObject::connect(&model, &SceneModel::sceneChanged, panel, follow);
    panel->attachToSourceView(
        &sourceView,
        [&sourceView](QPointF beta) { return sourceView.geometryNow().positionOf(beta); },
        [&sourceView](QPointF view) { return sourceView.geometryNow().angleAt(view); });
    QObject::connect(panel, &curves::LightCurvePanel::sourcePositionChanged, &model,
                     [&model](QPointF beta) { model.setSourcePosition(beta.x(), beta.y()); });
    KeepTrackInScene(*panel, model);

    // "Animation speichern…" writes what the image view shows, overlays included.
    panel->setFramesFactory([panel, &model] {
        const Scene scene = model.scene();
        const QImage source = model.sourcePicture();
        const LensSystem lens = model.lens();
        lens.curves();  // worked out here, once, not in the threads that make the frames
        const lightcurve::Track track = panel->track();
        const optics::LensModel optics = scene.model;
        return curves::FrameMaker([=](int index, int count) {
            Scene at = scene;
            const optics::Vec2 position =
                optics::TrackPoint(optics, track, curves::FrameTime(track, index, count));
            at.sourceX = position.x;
            at.sourceY = position.y;
            return ComposeFrame(at, source, lens, scene.sampling, 1.0);
        });
    });
    return panel;
}

}  // namespace lab
