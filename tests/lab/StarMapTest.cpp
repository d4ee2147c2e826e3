#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineSeries>
#include <QSpinBox>
#include <QTest>
#include <QValueAxis>
#include <cmath>

#include "LabTestSupport.h"
#include "MapComputation.h"
#include "MapCurveChart.h"
#include "MapView.h"
#include "lab/LabWindow.h"
#include "lab/SceneModel.h"
#include "lab/starmaps/StarMapPage.h"
#include "microlensing/Timescale.h"

namespace {

using lab::starmaps::StarMapPage;

// An SIS of θE 100 px and a source 30 px from it: images at 130 px and 70 px from the centre,
// where κ = γ = θE / (2r) = 0.385 and 0.714, μ = 4.33 and −2.33.
lab::Scene TwoImageScene() {
    lab::Scene scene;
    scene.model.kind = optics::ModelKind::Sis;
    scene.model.thetaE = 100;
    scene.model.lens = {0, 0};
    scene.sourceX = 30;
    scene.sourceY = 0;
    return scene;
}

// A small map that is quick even with the sanitizers.
void MakeSmall(StarMapPage& page) {
    page.findChild<QDoubleSpinBox*>(QStringLiteral("starMapSize"))->setValue(6);
    page.findChild<QSpinBox*>(QStringLiteral("starMapPixels"))->setValue(60);
    page.findChild<QDoubleSpinBox*>(QStringLiteral("starMapRays"))->setValue(4);
}

class StarMapTest : public QObject {
    Q_OBJECT
private slots:
    // κ and γ come from the chosen image and follow it; the map is built once the page is
    // shown, and the light curve runs the track's length.
    void takesAnImageAndBuildsItsMap() {
        auto window = labtest::StartLab();
        window->model().setScene(TwoImageScene());
        auto* page = window->findChild<StarMapPage*>(QStringLiteral("starMaps"));
        QVERIFY(page);
        QComboBox& choice = page->imageChoice();
        QCOMPARE(choice.count(), 3);
        choice.setCurrentIndex(2);
        emit choice.activated(2);
        QCOMPARE(page->kappaBox().value(), 0.714);
        QCOMPARE(page->gammaBox().value(), 0.714);
        choice.setCurrentIndex(1);
        emit choice.activated(1);
        QCOMPARE(page->kappaBox().value(), 0.385);
        QCOMPARE(page->gammaBox().value(), 0.385);

        // The lens moves: the chosen image's values follow.
        lab::Scene moved = TwoImageScene();
        moved.sourceX = 50;  // images at 150 and 50 px: κ = 1/3 at the first
        window->model().setScene(moved);
        QCOMPARE(choice.currentIndex(), 1);
        QCOMPARE(page->kappaBox().value(), 0.333);

        MakeSmall(*page);
        QCOMPARE(choice.currentIndex(), 1);  // the map's size is not the image's values
        QVERIFY(!page->mapIsComplete());     // nothing is computed while nobody looks
        window->showPage(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->mapIsComplete(), 120000);
        const auto& snapshot = *page->computation().snapshot();
        QCOMPARE(snapshot.map.settings.pixels, 60);
        QVERIFY(snapshot.stars > 0);
        const QPointF from = page->mapView().trackFrom(), to = page->mapView().trackTo();
        const QLineSeries* curve = page->chart().curveSeries();
        QCOMPARE(curve->count(), 400);
        QVERIFY(std::abs(curve->at(399).x() - std::hypot(to.x() - from.x(), to.y() - from.y())) <
                1e-9);
        for (const QPointF& point : curve->points())
            QVERIFY(point.y() > 0);

        page->kappaBox().setValue(0.3);
        QCOMPARE(choice.currentIndex(), 0);  // own values now
        QVERIFY(!page->mapIsComplete());
    }

    // Near a critical line of the macro model the page says why, and stops and drops the map
    // it was building.
    void refusesAFieldOnACriticalLine() {
        auto window = labtest::StartLab();
        auto* page = window->findChild<StarMapPage*>(QStringLiteral("starMaps"));
        MakeSmall(*page);
        window->showPage(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->computation().snapshot(), 120000);
        page->kappaBox().setValue(0.5);
        page->gammaBox().setValue(0.48);
        QVERIFY2(page->mapView().note().contains(QStringLiteral("0.05")),
                 qPrintable(page->mapView().note()));
        QTest::qWait(2 * lab::starmaps::MapComputation::kQuietMs);
        QVERIFY(!page->computation().snapshot());
    }

    // The track's ends and the source's rim are dragged where they are drawn.
    void dragsTheTrackAndTheSourceRim() {
        auto window = labtest::StartLab();
        auto* page = window->findChild<StarMapPage*>(QStringLiteral("starMaps"));
        window->showPage(page);
        lab::starmaps::MapView& view = page->mapView();
        const QPointF to = view.trackTo();
        QTest::mousePress(&view, Qt::LeftButton, {}, view.toWidget(to).toPoint());
        QTest::mouseMove(&view, view.toWidget({0, 5}).toPoint());
        QTest::mouseRelease(&view, Qt::LeftButton, {}, view.toWidget({0, 5}).toPoint());
        QVERIFY(std::hypot(view.trackTo().x(), view.trackTo().y() - 5) < 0.2);

        page->sourceRadiusBox().setValue(2);
        const QPointF from = view.trackFrom();
        const QPointF rim = view.toWidget(from + QPointF(2, 0));
        QTest::mousePress(&view, Qt::LeftButton, {}, rim.toPoint());
        QTest::mouseMove(&view, view.toWidget(from + QPointF(3, 0)).toPoint());
        QTest::mouseRelease(&view, Qt::LeftButton, {},
                            view.toWidget(from + QPointF(3, 0)).toPoint());
        QVERIFY2(std::abs(page->sourceRadiusBox().value() - 3) < 0.2,
                 qPrintable(QString::number(page->sourceRadiusBox().value())));
    }

    // With redshifts and a velocity in the sky values, the way along the track is in days.
    void countsInDaysWithTheSky() {
        auto window = labtest::StartLab();
        lab::Scene scene = TwoImageScene();
        scene.sky.regime = lab::SkyRegime::Cosmological;
        scene.sky.zLens = 0.5;
        scene.sky.zSource = 2;
        scene.sky.velocityKms = 600;
        window->model().setScene(scene);
        auto* page = window->findChild<StarMapPage*>(QStringLiteral("starMaps"));
        MakeSmall(*page);
        window->showPage(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->mapIsComplete(), 120000);
        const QPointF from = page->mapView().trackFrom(), to = page->mapView().trackTo();
        const double days = microlensing::EinsteinCrossingDays(sky::Cosmology{}, 0.5, 2, 1.0, 600);
        const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
        QVERIFY(std::abs(page->chart().wayAxis()->max() / (days * length) - 1) < 1e-9);
        QVERIFY(page->chart().wayAxis()->titleText().contains(QStringLiteral("days")));
    }
};

}  // namespace

QTEST_MAIN(StarMapTest)
#include "StarMapTest.moc"
