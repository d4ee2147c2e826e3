// The light curves in the lab window as the program builds it: the panel follows the scene,
// and the source stands on the track at the current time, however either of them is moved.
#include <QSignalSpy>
#include <QTest>

#include "lab/LabApplication.h"
#include "lab/LabWindow.h"
#include "lab/curves/LightCurvePanel.h"
#include "lab/curves/PlaybackClock.h"
#include "lab/curves/TrackPanel.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QTemporaryDir>
#include <QToolButton>
#include <QValueAxis>
#include <cmath>
#include <functional>
#include <vector>

#include "lab/SidePanel.h"
#include "lab/curves/LightCurveChart.h"
#include "lab/curves/TrackOverlay.h"
#include "lightcurve/Track.h"

using lab::curves::LightCurvePanel;

class LabLightCurvesTest : public QObject {
    Q_OBJECT
private slots:
    void sourceStandsOnTheTrackAtTheCurrentTime();
    void scenesAndResetKeepTheTrackItsTimeAndSpeed();
    void aProperMotionPutsTheTimeInDays();
};

// The lens of a window started with "--model sis", as the panel sees it.
optics::LensModel SisOf(const lab::Scene& scene) {
    optics::LensModel model;
    model.kind = optics::ModelKind::Sis;
    model.thetaE = scene.model.thetaE;
    model.lens = {scene.model.lens.x, scene.model.lens.y};
    return model;
}

// How far the picture's source stands from the track's point at the current time, in px.
double OffTrack(lab::LabWindow& window, const LightCurvePanel& panel) {
    const lab::Scene& scene = window.model().scene();
    const optics::Vec2 onTrack =
        optics::TrackPoint(SisOf(scene), panel.track(), panel.clock()->time());
    return std::hypot(onTrack.x - scene.sourceX, onTrack.y - scene.sourceY);
}

void LabLightCurvesTest::sourceStandsOnTheTrackAtTheCurrentTime() {
    int exitCode = 0;
    const auto window =
        lab::StartLab({"--model", "sis", "--lens-at", "40", "-10", "--theta-e", "80"}, exitCode);
    QVERIFY(window);
    auto* panel = window->findChild<LightCurvePanel*>(QStringLiteral("lightCurves"));
    QVERIFY(panel);
    window->showPage(panel);
    auto* label = panel->findChild<QLabel*>(QStringLiteral("readOut"));
    QVERIFY(label);
    // The read-outs are kept whole by no-break spaces; compared here with plain ones.
    const auto shown = [label] { return label->text().replace(QChar(0x00A0), QLatin1Char(' ')); };
    lab::SceneModel& model = window->model();
    const lab::Scene& scene = model.scene();
    QCOMPARE(QPointF(scene.sourceX, scene.sourceY), QPointF(0, 0));  // left where it was
    QVERIFY(OffTrack(*window, *panel) < 1e-9);
    // u and μ under the plot are those of the source in the picture, once computed.
    const auto shownU = [&] {
        const double u =
            std::hypot(scene.sourceX - scene.model.lens.x, scene.sourceY - scene.model.lens.y) /
            scene.model.thetaE;
        return QStringLiteral("u = %1 θE").arg(QLocale().toString(u, 'f', 3));
    };
    QTRY_VERIFY2_WITH_TIMEOUT(shown().startsWith(shownU()), qPrintable(shown()), 60000);
    // A narrow panel wraps between the read-outs, never inside one.
    for (const QString& item : label->text().split(QStringLiteral("    ")))
        QVERIFY2(!item.contains(QLatin1Char(' ')), qPrintable(item));

    // A step moves the source along the track; it stays on it.
    const QPointF before(scene.sourceX, scene.sourceY);
    panel->controls()->stepForwardButton()->click();
    QVERIFY(QPointF(scene.sourceX, scene.sourceY) != before);
    QVERIFY(OffTrack(*window, *panel) < 1e-9);

    // A new θE, a moved lens, a source moved by hand to the other side of the lens: the source
    // stays where it is put, the track is laid through it with u₀ ≥ 0, and the read-out follows.
    const auto changes = std::vector<std::function<void()>>{
        [&] {
            lab::Scene bigger = scene;
            bigger.model.thetaE = 185;
            model.setScene(bigger);
        },
        [&] { model.setLensPosition(-30, 25); },
        [&] { model.setSourcePosition(-10, 120); },
        [&] { model.setSourcePosition(-10, -90); },
    };
    for (const auto& change : changes) {
        const QPointF placed = [&] {
            change();
            return QPointF(scene.sourceX, scene.sourceY);
        }();
        QVERIFY(OffTrack(*window, *panel) < 1e-9);
        QVERIFY(panel->track().u0 >= 0);
        QCOMPARE(QPointF(scene.sourceX, scene.sourceY), placed);
        QCOMPARE(panel->controls()->impactParameterBox()->value(),
                 std::round(panel->track().u0 * 100) / 100);
        QTRY_VERIFY2_WITH_TIMEOUT(shown().startsWith(shownU()), qPrintable(shown()), 60000);
    }

    // A new impact parameter takes the source with the track; it cannot go below 0.
    QCOMPARE(panel->controls()->impactParameterBox()->minimum(), 0.0);
    panel->controls()->impactParameterBox()->setValue(0.5);
    QVERIFY(OffTrack(*window, *panel) < 1e-9);
    const optics::Vec2 lens{scene.model.lens.x, scene.model.lens.y};
    const double a = panel->track().angleDeg * M_PI / 180;
    const double across =
        (-(scene.sourceX - lens.x) * std::sin(a) + (scene.sourceY - lens.y) * std::cos(a)) /
        scene.model.thetaE;
    QVERIFY(std::abs(across - 0.5) < 1e-9);

    // The galaxy is no star: the plot and the read-out say so, in the window's language.
    const auto translated = [](const char* context, const char* text) {
        return QCoreApplication::translate(context, text);
    };
    QCOMPARE(panel->chart()->finiteSeries()->name(),
             translated("lab::curves::LightCurveChart", "Quelle als Scheibe ρ (Theorie)"));
    const QString sourceLabel =
        translated("lab::curves::LightCurvePanel",
                   "u = %1 θE    μ Punktquelle = %2    μ Quelle als Scheibe = %3    "
                   "μ gemessen = %4")
            .section(QStringLiteral("%2"), 1)
            .section(QLatin1Char('='), 0, 0)
            .trimmed();
    QTRY_VERIFY2_WITH_TIMEOUT(shown().contains(sourceLabel), qPrintable(shown()), 60000);
    lab::Scene star = scene;
    star.source = lab::SourceKind::Star;
    model.setScene(star);
    QCOMPARE(panel->chart()->finiteSeries()->name(),
             translated("lab::curves::LightCurveChart", "Stern (Theorie)"));
}

// What the track panel and the clock show, for comparing in one go.
struct Shown {
    lightcurve::Track track;
    double u0Box, angleBox, speedBox, time, speed;
    bool operator==(const Shown&) const = default;
};

Shown ShownBy(const LightCurvePanel& panel) {
    return {panel.track(),
            panel.controls()->impactParameterBox()->value(),
            panel.controls()->angleBox()->value(),
            panel.controls()->speedBox()->value(),
            panel.clock()->time(),
            panel.clock()->speed()};
}

void LabLightCurvesTest::scenesAndResetKeepTheTrackItsTimeAndSpeed() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("spur.szene"));
    int exitCode = 0;
    auto window = lab::StartLab({"--model", "binary", "--mass-ratio", "0.5"}, exitCode);
    QVERIFY(window);
    auto* panel = window->findChild<LightCurvePanel*>(QStringLiteral("lightCurves"));
    QVERIFY(panel);
    const Shown defaults = ShownBy(*panel);

    // The user drags the start, sets u0 and the angle, the speed, and steps on.
    auto* overlay = window->findChild<lab::curves::TrackOverlay*>();
    QVERIFY(overlay);
    emit overlay->endsDragged(QPointF(-120, -40), overlay->trackEnd());
    panel->controls()->impactParameterBox()->setValue(0.4);
    panel->controls()->angleBox()->setValue(25);
    panel->controls()->speedBox()->setValue(1.25);
    for (int step = 0; step < 3; ++step)
        panel->controls()->stepForwardButton()->click();
    const Shown set = ShownBy(*panel);
    QVERIFY(!(set == defaults));
    const lab::TrackSettings& held = window->model().scene().track;
    QCOMPARE(held.u0, 0.4);
    QCOMPARE(held.angle, 25.0);
    QCOMPARE(held.start, set.track.tStart);
    QCOMPARE(held.end, set.track.tEnd);
    QCOMPARE(held.time, set.time);
    QCOMPARE(held.speed, 1.25);
    const lab::Scene saved = window->model().scene();
    QVERIFY(window->saveScene(path));

    // "Zurücksetzen" brings back the default track, time and speed.
    window->sidePanel().findChild<QAbstractButton*>(QStringLiteral("reset"))->click();
    QVERIFY(ShownBy(*panel) == defaults);
    QVERIFY(window->model().scene() == lab::Scene{});

    // The scene brings the track back, and leaves the source where the file puts it.
    QVERIFY(window->openScene(path));
    QVERIFY(ShownBy(*panel) == set);
    QVERIFY(window->model().scene() == saved);

    // So does the next run, from the remembered settings.
    window->close();
    window.reset();
    window = lab::StartLab({}, exitCode);
    panel = window->findChild<LightCurvePanel*>(QStringLiteral("lightCurves"));
    QVERIFY(ShownBy(*panel) == set);
    QVERIFY(window->model().scene() == saved);
}

// The Sun as a lens has a proper motion, so the sky gives its Einstein time: the plot's time
// runs in days, t × t_E, and turning the sky off brings back the crossing times.
void LabLightCurvesTest::aProperMotionPutsTheTimeInDays() {
    int exitCode = 0;
    auto window = lab::StartLab({QStringLiteral(GRAVITATIONSLINSEN_SUN_EXAMPLE)}, exitCode);
    QVERIFY(window);
    auto* panel = window->findChild<LightCurvePanel*>(QStringLiteral("lightCurves"));
    auto* chart = panel->findChild<lab::curves::LightCurveChart*>();
    QVERIFY(chart);
    using lab::curves::LightCurveChart;
    QCOMPARE(chart->timeAxis()->titleText(), LightCurveChart::tr("t (Tage)"));
    const lab::TrackSettings& track = window->model().scene().track;
    const double days = chart->timeAxis()->max() / track.end;
    QVERIFY2(days > 1 && std::isfinite(days), qPrintable(QString::number(days)));
    QCOMPARE(chart->timeAxis()->min(), days * track.start);

    lab::Scene scene = window->model().scene();
    scene.sky.regime = lab::SkyRegime::Off;
    window->model().setScene(scene);
    QCOMPARE(chart->timeAxis()->titleText(),
             LightCurveChart::tr("t (in Durchgangszeiten des Einsteinradius)"));
    QCOMPARE(chart->timeAxis()->max(), track.end);
}

QTEST_MAIN(LabLightCurvesTest)
#include "LabLightCurvesTest.moc"
