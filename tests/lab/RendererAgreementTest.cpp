// With the renderer's options and nearest sampling, the image view shows exactly the
// renderer's picture, also after the lens has been dragged with the mouse.
#include <QTest>

#include "LabTestSupport.h"
#include "lab/ImageView.h"
#include "lab/LabWindow.h"

class RendererAgreementTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void theStartingSceneIsTheRenderersPicture_data() {
        QTest::addColumn<QString>("options");
        QTest::newRow("sie with curves") << "--model sie --axis-ratio 0.6 --lens-at 40 -10 "
                                            "--overlays critical,caustics,cut";
        QTest::newRow("binary with curves") << "--model binary --mass-ratio 0.4 --separation 1.1 "
                                               "--angle 25 --overlays critical,caustics";
        QTest::newRow("point caustic") << "--model point --lens-at -60 30 --overlays caustics";
        // Curves that leave the view: the lab strokes only what comes near it.
        QTest::newRow("binary beyond the view")
            << "--model binary --mass-ratio 0.5 --separation 1.1 --theta-e 380 --lens-at 60 -40 "
               "--overlays critical,caustics";
        QTest::newRow("sie beyond the view")
            << "--model sie --axis-ratio 0.3 --theta-e 900 --angle 20 "
               "--shear 0.2 --overlays critical,caustics,cut";
        QTest::newRow("sis bilinear") << "--model sis --theta-e 70 --sampling bilinear";
    }
    void theStartingSceneIsTheRenderersPicture() {
        QFETCH(QString, options);
        const QStringList arguments = options.split(' ');
        auto window = labtest::StartLab(arguments);
        const QImage expected = labtest::RendererPicture(arguments);
        QTRY_VERIFY(!window->model().moving());  // refined to the sampling asked for
        const QString difference = labtest::FirstDifference(labtest::ShownImage(*window), expected);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void aDraggedLensLeavesTheRenderersPictureForItsEndPosition_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QPoint>("end");  // the lens's end position, from the view centre
        QTest::newRow("point") << "--model point" << QPoint(-120, 45);
        QTest::newRow("sis") << "--model sis --theta-e 80" << QPoint(60, -70);
        QTest::newRow("sie with shear")
            << "--model sie --axis-ratio 0.6 --angle 30 --shear 0.15 --shear-angle 70"
            << QPoint(-50, 50);
        QTest::newRow("binary") << "--model binary --mass-ratio 0.3 --separation 0.8"
                                << QPoint(90, 20);
    }
    void aDraggedLensLeavesTheRenderersPictureForItsEndPosition() {
        QFETCH(QString, model);
        QFETCH(QPoint, end);
        const QStringList start = (model + " --lens-at 40 -10").split(' ');
        auto window = labtest::StartLab(start);
        lab::ImageView& view = window->imageView();
        const QRect picture = view.geometryNow().target();
        QCOMPARE(picture.size(), QSize(700, 400));

        // Grab the lens where it stands and pull it in steps, as a hand would.
        const QPoint from = picture.topLeft() + QPoint(350 + 40, 200 - 10);
        const QPoint to = picture.topLeft() + QPoint(350 + end.x(), 200 + end.y());
        QTest::mousePress(&view, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 8; ++step) {
            QTest::mouseMove(&view, from + (to - from) * step / 8);
            QCoreApplication::processEvents();
        }
        QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
        QCOMPARE(
            QPointF(window->model().scene().model.lens.x, window->model().scene().model.lens.y),
            QPointF(end));

        const QImage expected = labtest::RendererPicture(
            (model + QString(" --lens-at %1 %2").arg(end.x()).arg(end.y())).split(' '));
        // Refining never changes a nearest picture: it is right at once and stays right.
        QString difference = labtest::FirstDifference(labtest::ShownImage(*window), expected);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QTest::qWait(2 * lab::SceneModel::kRefineDelayMs);
        difference = labtest::FirstDifference(labtest::ShownImage(*window), expected);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
};

QTEST_MAIN(RendererAgreementTest)
#include "RendererAgreementTest.moc"
