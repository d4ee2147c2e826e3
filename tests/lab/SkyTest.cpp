// The lab on the sky: its read-outs agree with the renderer's, the arrival-time contours run
// through the saddle images, the scale bar picks round lengths, scenes keep the sky values, and
// the Himmel group refuses a source in front of the lens.
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QProcess>
#include <QTest>
#include <cmath>
#include <map>

#include "LabTestSupport.h"
#include "SkyOverlays.h"
#include "SkySettings.h"
#include "lab/ArrivalTimeContours.h"
#include "lab/CommandLine.h"
#include "lab/LabWindow.h"
#include "lab/SceneFile.h"
#include "lab/SkyReadOuts.h"
#include "optics/Potential.h"

namespace {

// The renderer's CSV lines after the header, split at the commas.
QList<QStringList> RendererRows(const QStringList& arguments) {
    QProcess renderer;
    renderer.start(QStringLiteral(GRAVITATIONSLINSEN_RENDERER), arguments);
    if (!renderer.waitForFinished(60000) || renderer.exitCode() != 0)
        qFatal("the renderer failed: %s", renderer.readAllStandardError().constData());
    QList<QStringList> rows;
    const QStringList lines = QString::fromUtf8(renderer.readAllStandardOutput()).split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (!lines[i].isEmpty())
            rows << lines[i].split(',');
    }
    return rows;
}

// The renderer prints nine significant digits: the lab's number must round to what it printed,
// within 1e-9 of the value beyond that rounding.
bool AgreesWithPrinted(double lab, const QString& printed) {
    const double value = printed.toDouble();
    if (value == 0)
        return std::abs(lab) < 1e-12;
    const double lastDigit = std::pow(10.0, std::floor(std::log10(std::abs(value))) - 8);
    return std::abs(lab - value) <= 0.5 * lastDigit + 1e-9 * std::abs(value);
}

lab::Scene SceneFor(optics::ModelKind model) {
    lab::Scene scene;
    scene.model.kind = model;
    scene.model.thetaE = 80;
    scene.model.axisRatio = 0.6;
    scene.model.angleDeg = 30;
    scene.model.shear = 0.08;
    scene.model.shearAngleDeg = 70;
    scene.model.lens.x = 20;
    scene.model.lens.y = -10;
    scene.sourceX = 24;
    scene.sourceY = -8;
    return scene;
}

}  // namespace

class SkyTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    // The lab and the renderer, one galaxy at redshifts and one star of the Milky Way.
    void theSkyReadOutsAreTheRenderers_data() {
        QTest::addColumn<bool>("galactic");
        QTest::addColumn<bool>("velocity");  // a transverse velocity instead of a proper motion
        QTest::newRow("sie with shear at redshifts") << false << false;
        QTest::newRow("point mass in the Milky Way") << true << false;
        QTest::newRow("point mass at a velocity") << true << true;
    }
    void theSkyReadOutsAreTheRenderers() {
        QFETCH(bool, galactic);
        QFETCH(bool, velocity);
        lab::Scene scene = SceneFor(galactic ? optics::ModelKind::Point : optics::ModelKind::Sie);
        QStringList arguments{"--model",
                              lab::ModelName(scene.model.kind),
                              "--theta-e",
                              "80",
                              "--shear",
                              "0.08",
                              "--shear-angle",
                              "70",
                              "--lens-at",
                              "20",
                              "-10"};
        if (!galactic)
            arguments << "--axis-ratio"
                      << "0.6"
                      << "--angle"
                      << "30";
        if (galactic) {
            scene.sky = {lab::SkyRegime::Galactic, 0.3, 2, 70, 0.3, 4.2, 7.9, 0.6, 250, 6.5};
            arguments << "--d-lens"
                      << "4.2"
                      << "--d-source"
                      << "7.9"
                      << "--mass"
                      << "0.6";
            if (velocity) {
                scene.sky.properMotionMasYr = 0;
                scene.sky.velocityKms = 140;
                arguments << "--velocity"
                          << "140";
            } else {
                arguments << "--proper-motion"
                          << "6.5";
            }
        } else {
            scene.sky = {lab::SkyRegime::Cosmological, 0.45, 1.7, 68, 0.31, 4, 8, 1, 230, 0};
            arguments << "--z-lens"
                      << "0.45"
                      << "--z-source"
                      << "1.7"
                      << "--h0"
                      << "68"
                      << "--omega-m"
                      << "0.31"
                      << "--velocity-dispersion"
                      << "230";
        }
        const lab::SkyReading reading = lab::ReadSky(scene, lab::LensSystem(scene));
        QVERIFY2(reading.numbers, qPrintable(reading.error));
        const lab::SkyNumbers& n = *reading.numbers;

        std::map<QString, QString> printed;
        for (const QStringList& row : RendererRows(arguments + QStringList{"--sky"}))
            printed[row[0]] = row[1];
        const std::map<QString, double> lab{
            {"theta_e", n.thetaEArcsec},       {"d_lens", n.dLens},
            {"d_source", n.dSource},           {"d_lens_source", n.dLensSource},
            {"sigma_crit", n.criticalDensity}, {"mass_in_theta_e", n.massInThetaE},
            {"pixel_scale", n.arcsecPerPixel},
        };
        for (const auto& [name, value] : lab) {
            QVERIFY2(AgreesWithPrinted(value, printed.at(name)),
                     qPrintable(QStringLiteral("%1: %2 against %3")
                                    .arg(name)
                                    .arg(value, 0, 'g', 17)
                                    .arg(printed.at(name))));
        }
        if (galactic) {
            QVERIFY(n.einsteinTimeDays &&
                    AgreesWithPrinted(*n.einsteinTimeDays, printed.at("t_e")));
        } else {
            QVERIFY(!n.einsteinTimeDays);
            QVERIFY(AgreesWithPrinted(n.timeDelayDistanceMpc, printed.at("time_delay_distance")));
        }

        // Each image: the renderer's offset east and north and its delay, matched by position.
        const QList<QStringList> images =
            RendererRows(arguments + QStringList{"--images", "24", "-8"});
        QCOMPARE(qsizetype(n.images.size()), images.size() - 1);  // and the "total" line
        QVERIFY(n.images.size() >= (galactic ? 2u : 4u));
        for (const lab::SkyImage& image : n.images) {
            const auto row = std::find_if(images.begin(), images.end(), [&](const QStringList& r) {
                return r[0] != "total" && std::abs(r[0].toDouble() - image.position.x()) < 1e-5 &&
                       std::abs(r[1].toDouble() - image.position.y()) < 1e-5;
            });
            QVERIFY(row != images.end());
            QVERIFY(AgreesWithPrinted(image.eastArcsec, (*row)[3]));
            QVERIFY(AgreesWithPrinted(image.northArcsec, (*row)[4]));
            QVERIFY(AgreesWithPrinted(image.delayDays, (*row)[5]));
        }
    }

    // An Einstein cross: two minima and two saddles, and a contour at each saddle's τ that
    // passes the saddle within a grid cell; the other levels are even steps above the first
    // image to arrive.
    void theArrivalTimeContoursRunThroughTheSaddles() {
        const lab::Scene scene = SceneFor(optics::ModelKind::Sie);
        const lab::ArrivalTimeContours result =
            lab::ContourArrivalTime(scene, lab::LensSystem(scene));
        QCOMPARE(result.images.size(), 4u);
        int minima = 0, saddles = 0;
        double first = HUGE_VAL;
        for (const lab::StationaryImage& image : result.images)
            first = std::min(first, image.arrivalTime);
        const optics::Vec2 source{scene.sourceX, scene.sourceY};
        for (const lab::StationaryImage& image : result.images) {
            // τ from the optics library directly, and the kind from the magnification's sign.
            const double tau =
                optics::ArrivalTime(scene.model, {image.position.x(), image.position.y()}, source);
            QCOMPARE(image.arrivalTime, tau);
            if (image.kind == lab::StationaryKind::Minimum) {
                ++minima;
                continue;
            }
            QCOMPARE(image.kind, lab::StationaryKind::Saddle);
            ++saddles;
            QVERIFY(image.arrivalTime > first);
            const auto contour =
                std::find_if(result.contours.begin(), result.contours.end(),
                             [&](const lab::Contour& c) { return c.level == image.arrivalTime; });
            QVERIFY(contour != result.contours.end() && contour->throughSaddle);
            double nearest = HUGE_VAL;
            for (const QLineF& segment : contour->segments) {
                for (const QPointF end : {segment.p1(), segment.p2()})
                    nearest = std::min(nearest, QLineF(end, image.position).length());
            }
            QVERIFY2(nearest < lab::kArrivalTimeGridStep, qPrintable(QString::number(nearest)));
        }
        QCOMPARE(minima, 2);
        QCOMPARE(saddles, 2);
        int even = 0;
        for (const lab::Contour& contour : result.contours) {
            if (contour.throughSaddle)
                continue;
            const double steps = (contour.level - first) / result.step;
            QVERIFY(std::abs(steps - std::round(steps)) < 1e-9 && steps >= 1);
            even += contour.segments.empty() ? 0 : 1;
        }
        QVERIFY(even >= 5);  // they are drawn, not merely listed
    }

    void theScaleBarHasARoundLength_data() {
        QTest::addColumn<double>("arcsecPerPixel");
        QTest::addColumn<QString>("label");
        QTest::newRow("arcseconds") << 0.012 << "1″";
        QTest::newRow("half an arcsecond") << 0.005 << "0,5″";
        QTest::newRow("two arcseconds") << 0.02 << "2″";
        QTest::newRow("a milliarcsecond") << 1.06e-5 << "1 mas";
        QTest::newRow("fifty milliarcseconds") << 5e-4 << "50 mas";
        QTest::newRow("microarcseconds") << 3e-8 << "2 µas";
    }
    void theScaleBarHasARoundLength() {
        QFETCH(double, arcsecPerPixel);
        QFETCH(QString, label);
        const lab::ScaleBar bar = lab::ScaleBarFor(arcsecPerPixel, 120);
        QCOMPARE(bar.label, label);
        const double pixels = bar.arcsec / arcsecPerPixel;
        QVERIFY2(pixels <= 120 && pixels >= 48, qPrintable(QString::number(pixels)));
    }

    // A scene keeps its sky values; a scene of old, without them, opens without a sky.
    void scenesKeepTheSkyValues() {
        lab::Scene scene = SceneFor(optics::ModelKind::Sie);
        scene.sky = {lab::SkyRegime::Cosmological, 0.45, 1.7, 68, 0.31, 4, 8, 1, 230, 0};
        scene.overlays.arrivalTime = true;
        lab::Scene read;
        QCOMPARE(lab::ReadSceneText(lab::SceneText(scene, {}), {}, read), QString());
        QCOMPARE(read, scene);
        const QString old = "gravitationslinsen-labor scene 1\nmodel = sis\n";
        QCOMPARE(lab::ReadSceneText(old, {}, read), QString());
        QCOMPARE(read.sky, lab::SkyValues{});
        QVERIFY(!lab::ReadSceneText(old + "sky = sideways\n", {}, read).isEmpty());
    }

    // The renderer's sky options start the lab with that scale; what the renderer refuses,
    // the lab refuses too.
    void theCommandLineTakesTheSkyOptions() {
        const lab::CommandLine galaxy = lab::ParseCommandLine(
            QString("--model sie --z-lens 0.5 --z-source 2 --h0 67 --velocity-dispersion 200 "
                    "--overlays arrival-time")
                .split(' '));
        QVERIFY2(galaxy.scene, qPrintable(galaxy.error));
        QCOMPARE(galaxy.scene->sky.regime, lab::SkyRegime::Cosmological);
        QCOMPARE(galaxy.scene->sky.zSource, 2.0);
        QCOMPARE(galaxy.scene->sky.h0, 67.0);
        QCOMPARE(galaxy.scene->sky.sigmaKms, 200.0);
        QVERIFY(galaxy.scene->overlays.arrivalTime);
        const lab::CommandLine star = lab::ParseCommandLine(
            QString("--model point --d-lens 4 --d-source 8 --mass 0.3 --proper-motion 5")
                .split(' '));
        QVERIFY2(star.scene, qPrintable(star.error));
        QCOMPARE(star.scene->sky.regime, lab::SkyRegime::Galactic);
        QCOMPARE(star.scene->sky.properMotionMasYr, 5.0);
        const lab::CommandLine moving = lab::ParseCommandLine(
            QString("--model point --d-lens 4 --d-source 8 --mass 0.3 --velocity 120").split(' '));
        QVERIFY2(moving.scene, qPrintable(moving.error));
        QCOMPARE(moving.scene->sky.velocityKms, 120.0);

        for (const char* refused : {
                 "--model point --z-lens 0.5 --z-source 2 --d-lens 4 --mass 1",
                 "--model sie --z-lens 0.5 --z-source 2 --mass 1e12",
                 "--model point --d-lens 4 --d-source 8 --velocity-dispersion 200",
                 "--model point --mass 1",
                 "--model point --d-lens vier",
                 "--model point --d-lens 4 --d-source 8 --mass 1 --proper-motion 5 --velocity 9",
             }) {
            const lab::CommandLine line = lab::ParseCommandLine(QString(refused).split(' '));
            QVERIFY2(!line.scene && !line.error.isEmpty(), refused);
        }
    }

    // The Himmel group: a source in front of the lens gets a message and no sky read-outs or
    // scale bar; put right, the read-outs return.
    void theHimmelGroupRefusesASourceInFrontOfTheLens() {
        auto window = labtest::StartLab({"--model", "sie"});
        auto* regime = window->findChild<QComboBox*>("skyRegime");
        auto* zSource = window->findChild<QDoubleSpinBox*>("skyZSource");
        auto* error = window->findChild<QLabel*>("skyError");
        auto* readOut = window->findChild<QLabel*>("skyReadOut");
        QVERIFY(regime && zSource && error && readOut);
        const QImage plain = window->exportedImage();

        regime->setCurrentIndex(regime->findData(int(lab::SkyRegime::Cosmological)));
        QVERIFY(readOut->isVisible());
        QVERIFY2(readOut->text().contains("θE = "), qPrintable(readOut->text()));
        QVERIFY(window->exportedImage() != plain);  // the scale bar and the compass

        zSource->setValue(0.2);  // behind z_l = 0.3
        QVERIFY(error->isVisible());
        QVERIFY2(error->text().contains("z_s = 0,2"), qPrintable(error->text()));
        QVERIFY(!readOut->isVisible());
        QCOMPARE(window->exportedImage(), plain);

        zSource->setValue(1.5);
        QVERIFY(!error->isVisible());
        QVERIFY(readOut->isVisible());
    }

    // θE on the sky as the lens's size: taken over from the mass without a jump, set directly
    // (the scale follows from θE in pixels), and handed back to a mass that gives the same θE
    // (θE grows as √M).
    void theSizeCanBeThetaEOnTheSky() {
        auto window = labtest::StartLab({"--model", "point", "--theta-e", "100", "--d-lens", "4",
                                         "--d-source", "8", "--mass", "1"});
        auto* sizeFrom = window->findChild<QComboBox*>("skySizeFrom");
        auto* thetaE = window->findChild<QDoubleSpinBox*>("skyThetaE");
        auto* mass = window->findChild<QDoubleSpinBox*>("skyMass");
        QVERIFY(sizeFrom && thetaE && mass);
        const auto arcsec = [&] {
            const lab::Scene& scene = window->model().scene();
            return sky::ScaleOf(*lab::SkySettingsOf(scene), scene.model).ArcsecPerPixel() *
                   scene.model.thetaE;
        };
        const double solarMass = arcsec();  // about 1 mas
        QVERIFY(std::abs(solarMass / 1e-3 - 1) < 0.2);

        sizeFrom->setCurrentIndex(1);
        emit sizeFrom->activated(1);
        QVERIFY(thetaE->isVisibleTo(window.get()) && !mass->isVisibleTo(window.get()));
        QVERIFY(std::abs(arcsec() / solarMass - 1) < 1e-12);
        QVERIFY(std::abs(thetaE->value() / solarMass - 1) < 1e-3);

        thetaE->setValue(2 * solarMass);
        QVERIFY(std::abs(window->model().scene().sky.arcsecPerPixel - 2 * solarMass / 100) < 1e-15);

        sizeFrom->setCurrentIndex(0);
        emit sizeFrom->activated(0);
        QCOMPARE(window->model().scene().sky.arcsecPerPixel, 0.0);
        QVERIFY(std::abs(window->model().scene().sky.massMsun - 4) < 1e-9);
        QVERIFY(std::abs(arcsec() / (2 * solarMass) - 1) < 1e-9);
    }
};

QTEST_MAIN(SkyTest)
#include "SkyTest.moc"
