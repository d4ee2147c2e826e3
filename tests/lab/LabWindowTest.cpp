/*
 * Exercises the lab's window as a user would, with key presses, mouse events, menu actions and
 * files, and checks the outcome in the scene model, the read-outs and the drawn frames. Tests get
 * their window from labtest::StartLab, which empties the settings first, so a scene starts from
 * the defaults plus the arguments given. Controls are mostly found by object name through Child,
 * which makes those names part of what the tests rely on. Expected texts are German with decimal
 * commas, so the default locale set in initTestCase must hold; the test that switches to English
 * sets it back at its end.
 */
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QWheelEvent>
#include <cmath>

#include "LabTestSupport.h"
#include "lab/Examples.h"
#include "lab/ImageView.h"
#include "lab/LabApplication.h"
#include "lab/LabWindow.h"
#include "lab/SceneModel.h"
#include "lab/SidePanel.h"
#include "lab/SourceView.h"

using lab::LabWindow;
using lab::Scene;

namespace {

// Searches the parent's whole tree of children for a T with this object name. A missing child ends
// the program with qFatal, so the reference returned is always valid; the child stays owned by the
// window and dies with it.
template <class T>
T& Child(QWidget& parent, const char* name) {
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    if (!child)
        qFatal("no %s named %s", T::staticMetaObject.className(), name);
    return *child;
}

QString ReadOut(LabWindow& window, const char* name) {
    return Child<QLabel>(window, name).text();
}

void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(content);
}

// The first Alt letter that two controls in front at once share, named with both, or empty.
QString AltLetterClash(LabWindow& window) {
    auto& pages = Child<QTabWidget>(window, "pages");
    for (int page = 0; page < pages.count(); ++page) {
        pages.setCurrentIndex(page);
        // Started afresh for each page: two pages may use the same letter, because they are never
        // in front together. The menus and tabs are added every time, as they compete with every
        // page.
        QMap<QString, QString> owners;
        QStringList texts;
        for (QAction* menu : window.menuBar()->actions())
            texts << menu->text();
        for (int tab = 0; tab < pages.count(); ++tab)
            texts << pages.tabText(tab);
        for (QWidget* widget : pages.currentWidget()->findChildren<QWidget*>()) {
            // A button carries the letter in its own text. A label hands its letter on to its
            // buddy, so a label without one takes no letter and is left out.
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                texts << button->text();
            else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
                texts << label->text();
        }
        for (const QString& text : texts) {
            // mnemonic() turns a text such as "&Shear" into Alt+S and gives an empty sequence when
            // no letter is marked.
            const QString letter = QKeySequence::mnemonic(text).toString();
            if (letter.isEmpty())
                continue;
            if (owners.contains(letter))
                return letter + ": " + owners.value(letter) + " / " + text;
            owners.insert(letter, text);
        }
        // Guards against a pass that proves nothing: were the captions no longer found, there
        // could be no clash either. The first page must yield at least 15 letters, the others at
        // least 5, menus and tabs included.
        if (owners.size() < (page == 0 ? 15 : 5))
            return QStringLiteral("only %1 Alt letters on page %2").arg(owners.size()).arg(page);
    }
    return {};
}

}  // namespace

// Each private slot is a test, apart from initTestCase and the slots ending in _data, which supply
// the rows for the test of the same name. Windows are local to their test, so none is left when
// the next one starts.
class LabWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    // The frame is 700 × 400 pixels with its centre at (350, 200); later tests build their mouse
    // positions on that.
    void theImageViewStartsAtOneToOne() {
        auto window = labtest::StartLab();
        QCOMPARE(window->imageView().geometryNow().target().size(), QSize(700, 400));
        QCOMPARE(window->imageView().geometryNow().zoom(), 1.0);
        QVERIFY(window->model().scene() == Scene{});
    }

    // The lens starts at (0, 0), so the expected position is the step itself: 1 pixel, or 10 with
    // Shift. y grows downwards, hence −10 for up.
    void arrowKeysMoveTheLens_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QPointF>("lens");
        QTest::newRow("left") << int(Qt::Key_Left) << false << QPointF(-1, 0);
        QTest::newRow("right") << int(Qt::Key_Right) << false << QPointF(1, 0);
        QTest::newRow("up with shift") << int(Qt::Key_Up) << true << QPointF(0, -10);
        QTest::newRow("down with shift") << int(Qt::Key_Down) << true << QPointF(0, 10);
    }
    void arrowKeysMoveTheLens() {
        QFETCH(int, key);
        QFETCH(bool, shift);
        QFETCH(QPointF, lens);
        auto window = labtest::StartLab();
        QTest::keyClick(&window->imageView(), Qt::Key(key),
                        shift ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(
            QPointF(window->model().scene().model.lens.x, window->model().scene().model.lens.y),
            lens);
    }

    void aDoubleClickPutsTheLensThere() {
        auto window = labtest::StartLab();
        const QPoint origin = window->imageView().geometryNow().target().topLeft();
        // The lens is placed relative to the frame's centre at (350, 200): 500 − 350 = 150 and 120
        // − 200 = −80.
        QTest::mouseDClick(&window->imageView(), Qt::LeftButton, {}, origin + QPoint(500, 120));
        QCOMPARE(
            QPointF(window->model().scene().model.lens.x, window->model().scene().model.lens.y),
            QPointF(150, -80));
    }

    // The source view is half size: a drag of 30 × 15 of its pixels moves the source 60 × 30.
    void draggingTheSourceMovesItAgainstTheLens() {
        auto window = labtest::StartLab();
        lab::SourceView& view = window->sourceView();
        const double scale = view.geometryNow().scale();
        const QPoint from = view.geometryNow().target().center();
        // The move half way must not count twice: the result is the whole way from press to
        // release, 30 / 0.5 = 60 and 15 / 0.5 = 30 at half scale, rounded to whole pixels. The
        // source starts at (0, 0), so its position equals the way it moved.
        QTest::mousePress(&view, Qt::LeftButton, {}, from);
        QTest::mouseMove(&view, from + QPoint(15, 8));
        QTest::mouseRelease(&view, Qt::LeftButton, {}, from + QPoint(30, 15));
        QCOMPARE(window->model().scene().sourceX, std::round(30 / scale));
        QCOMPARE(window->model().scene().sourceY, std::round(15 / scale));
        QTest::keyClick(&view, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(window->model().scene().sourceX, std::round(30 / scale) - 10);
    }

    // Magnified 8 times about the lens, the lens keeps its place, a drag moves the source 8
    // times less, in steps of 1/8 pixel, and a double click shows the whole plane again.
    void theSourceViewMagnifiesAboutTheLens() {
        auto window = labtest::StartLab({"--lens-at", "40", "-20"});
        lab::SourceView& view = window->sourceView();
        const QPointF lens(40, -20);
        const QPointF lensShown = view.geometryNow().positionOf(lens);
        const double scale = view.geometryNow().scale();
        // Ten wheel notches of 120 units in a single event, over the lens. Each multiplies the
        // magnification by 1.25, giving 1.25^10 ≈ 9.31, so the view's upper limit must lie above
        // that.
        QWheelEvent wheel(lensShown, view.mapToGlobal(lensShown), {}, QPoint(0, 120 * 10),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&view, &wheel);
        QVERIFY(std::abs(view.magnification() - std::pow(1.25, 10)) < 1e-9);
        view.setMagnification(8);
        const lab::FrameGeometry zoomed = view.geometryNow();
        QCOMPARE(zoomed.positionOf(lens), lensShown);
        // Ten pixels of the plane cover 10 · 8 · scale in the view, 40 at half scale: the
        // magnification applies on top of the view's own scale.
        const QPointF away = zoomed.positionOf(lens + QPointF(10, 0)) - lensShown;
        QVERIFY(std::abs(away.x() - 10 * 8 * scale) < 1e-9);
        // positionOf and angleAt are not exact inverses: going there and back adds half a pixel in
        // each direction, so (3, 4) returns as (3.5, 4.5).
        QCOMPARE(zoomed.angleAt(zoomed.positionOf(QPointF(3, 4))), QPointF(3.5, 4.5));

        const QPointF start(window->model().scene().sourceX, window->model().scene().sourceY);
        const QPoint from = zoomed.target().center();
        QTest::mousePress(&view, Qt::LeftButton, {}, from);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, from + QPoint(30, 0));
        const double moved = window->model().scene().sourceX - start.x();
        // At half scale the drag is 30 / (0.5 · 8) = 7.5 pixels; times 8 that is 60, already
        // whole, so 60 / 8 keeps 7.5. Rounding to whole pixels, as in the unmagnified view, would
        // give 8 instead.
        QCOMPARE(moved, std::round(30 / (scale * 8) * 8) / 8);
        QCOMPARE(window->model().scene().sourceY, start.y());

        // Sent straight to the view: QTest's own double click would leave its button state to
        // the next test's window.
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(from),
                                view.mapToGlobal(QPointF(from)), Qt::LeftButton, Qt::LeftButton,
                                Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &doubleClick);
        QCOMPARE(view.magnification(), 1.0);
        QCOMPARE(view.geometryNow().positionOf(lens), lensShown);
        window->applyScene(lab::Scene{});  // what the window remembers for the next tests
    }

    // While something changes the picture is drawn quickly; soon after, with the sampling
    // the user chose.
    void aChangeDrawsFastThenRefines() {
        auto window = labtest::StartLab();
        QCOMPARE(window->model().scene().sampling, optics::Sampling::Smooth);
        auto* thetaE = Child<QWidget>(window->sidePanel(), "thetaE").findChild<QDoubleSpinBox*>();
        thetaE->setValue(80);
        QCOMPARE(window->model().scene().model.thetaE, 80.0);
        // repaint() draws at once, without going back to the event loop, so this frame is made
        // while the model still counts as moving. QTRY_COMPARE then runs the loop until a smooth
        // frame has replaced it.
        window->imageView().repaint();
        QCOMPARE(window->imageView().frameSampling(), optics::Sampling::Nearest);
        QTRY_COMPARE(window->imageView().frameSampling(), optics::Sampling::Smooth);
    }

    // Dragging θE traces no curves: while it moves, the last ones traced are enlarged to the
    // new θE, lying on the lens's own to a fraction of a pixel; beyond four times, its own.
    void whileThetaEMovesTheCurvesAreTheLastOnesEnlarged() {
        auto window = labtest::StartLab(
            QString("--model binary --mass-ratio 0.5 --separation 1.1 --theta-e 100").split(' '));
        lab::SceneModel& model = window->model();
        QTRY_VERIFY(!model.moving());
        // Tracing at θE 100, with the model at rest, must come first: it leaves the curves that
        // are enlarged below.
        model.lens().curves();
        Scene scene = model.scene();
        scene.model.thetaE = 130;
        scene.model.lens = {40, -25};
        model.setScene(scene);
        QVERIFY(model.moving());
        // A copy, taken before curves() is asked for the lens at θE 130, so that tracing cannot
        // alter what is compared.
        const lab::LensCurves quick = model.lens().quickCurves();
        const lab::LensCurves& own = model.lens().curves();
        // Compares addresses: the quick curves must be a separate object, or the distances
        // measured below would say nothing about the enlargement.
        QVERIFY(&model.lens().quickCurves() != &own);
        for (const auto& [enlarged, traced] : {std::pair{&quick.critical, &own.critical},
                                               std::pair{&quick.caustics, &own.caustics}}) {
            QCOMPARE(enlarged->size(), traced->size());
            for (const lab::Polyline& curve : *enlarged) {
                for (const QPointF& p : curve) {
                    // Each enlarged point is measured to the nearest traced point on any line, not
                    // to the segment between two points, so the limit of 0.6 also has to cover the
                    // spacing of the traced points.
                    double nearest = HUGE_VAL;
                    for (const lab::Polyline& line : *traced) {
                        for (const QPointF& q : line)
                            nearest = std::min(nearest, QLineF(p, q).length());
                    }
                    QVERIFY2(nearest < 0.6, qPrintable(QString::number(nearest)));
                }
            }
        }
        // 585 is 4.5 times the θE of 130 just traced and 5.85 times the first 100, so beyond four
        // either way. Equal addresses then mean that the lens's own curves are used.
        scene.model.thetaE = 130 * 4.5;
        model.setScene(scene);
        QCOMPARE(&model.lens().quickCurves(), &model.lens().curves());
    }

    void nearestStaysNearestWhileMoving() {
        auto window = labtest::StartLab({"--model", "sis"});
        QTest::keyClick(&window->imageView(), Qt::Key_Right);
        window->imageView().repaint();
        QCOMPARE(window->imageView().frameSampling(), optics::Sampling::Nearest);
    }

    // Each model shows the controls it takes, and only those.
    void theModelChoiceShowsItsParameters_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        const QStringList binary{"massRatio", "separation"};
        QTest::newRow("point") << int(optics::ModelKind::Point) << QStringList{"thetaE", "shear"}
                               << QStringList{"axisRatio", "angle", "massRatio", "separation"};
        QTest::newRow("sis") << int(optics::ModelKind::Sis) << QStringList{"thetaE", "shearAngle"}
                             << QStringList{"axisRatio", "angle", "massRatio"};
        QTest::newRow("sie") << int(optics::ModelKind::Sie)
                             << QStringList{"axisRatio", "angle", "shear"} << binary;
        QTest::newRow("binary") << int(optics::ModelKind::Binary)
                                << QStringList{"angle", "massRatio", "separation"}
                                << QStringList{"axisRatio"};
    }
    void theModelChoiceShowsItsParameters() {
        QFETCH(int, model);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        auto window = labtest::StartLab();
        auto& box = Child<QComboBox>(window->sidePanel(), "model");
        // The entry is looked up by the model kind stored as its data, so neither the order of the
        // entries nor their translated captions matter.
        box.setCurrentIndex(box.findData(model));
        QCOMPARE(int(window->model().scene().model.kind), model);
        // isVisible() is true only when all the parents are shown too, so this needs the exposed
        // window from StartLab and the controls' page in front.
        for (const QString& name : shown)
            QVERIFY2(Child<QWidget>(window->sidePanel(), qPrintable(name)).isVisible(),
                     qPrintable(name));
        for (const QString& name : hidden)
            QVERIFY2(!Child<QWidget>(window->sidePanel(), qPrintable(name)).isVisible(),
                     qPrintable(name));
    }

    // A point lens and a source half an Einstein radius off: two images, μ = 2.18 in all.
    void theReadOutsShowImagesAndMagnification() {
        auto window = labtest::StartLab({"--model", "point"});
        // θE is 95 by default, so 47.5 is u = 0.5 Einstein radii, and μ = (u² + 2) / (u√(u² + 4))
        // = 2.25 / 1.031 ≈ 2.18.
        window->model().setSourcePosition(47.5, 0);
        QCOMPARE(ReadOut(*window, "imageCountReadOut"), QStringLiteral("2"));
        QCOMPARE(ReadOut(*window, "magnificationReadOut"), QStringLiteral("2,18"));
        // Pixels are rounded to whole numbers, 47.5 to 48, but the value in θE comes from the
        // unrounded position: 48 / 95 would read 0,51 and not 0,50.
        QCOMPARE(ReadOut(*window, "sourceReadOut"), QStringLiteral("(48; 0) px = (0,50; 0,00) θE"));
    }

    // Every value a scene accepts, the ends of the ranges too, shows as it is, and a step of the
    // slider moves it to a neighbour rather than making it jump.
    void thePanelShowsWhatTheSceneHolds_data() {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("control");
        QTest::addColumn<double>("value");
        QTest::newRow("planet") << "--model binary --mass-ratio 0.00001"
                                << "massRatio" << 1e-5;
        QTest::newRow("small planet") << "--model binary --mass-ratio 0.0000345"
                                      << "massRatio" << 3.45e-5;
        QTest::newRow("equal masses") << "--model binary --mass-ratio 1"
                                      << "massRatio" << 1.0;
        QTest::newRow("largest θE") << "--model point --theta-e 2000"
                                    << "thetaE" << 2000.0;
        QTest::newRow("θE 400") << "--model sis --theta-e 400"
                                << "thetaE" << 400.0;
        QTest::newRow("smallest θE") << "--model point --theta-e 0.5"
                                     << "thetaE" << 0.5;
        QTest::newRow("flattest") << "--model sie --axis-ratio 0.05"
                                  << "axisRatio" << 0.05;
        QTest::newRow("widest binary") << "--model binary --separation 10"
                                       << "separation" << 10.0;
        QTest::newRow("closest binary") << "--model binary --separation 0.05"
                                        << "separation" << 0.05;
        QTest::newRow("strongest shear") << "--model point --shear 0.95"
                                         << "shear" << 0.95;
        QTest::newRow("angle beyond 180°") << "--model sie --angle 270"
                                           << "angle" << -90.0;
    }
    void thePanelShowsWhatTheSceneHolds() {
        QFETCH(QString, options);
        QFETCH(QString, control);
        QFETCH(double, value);
        auto window = labtest::StartLab(options.split(' '));
        // Taken before the controls are read: a spin box that rounded its value and wrote it back
        // would make the scene differ from this.
        const Scene held = window->model().scene();
        auto& spin =
            *Child<QWidget>(window->sidePanel(), qPrintable(control)).findChild<QDoubleSpinBox*>();
        QCOMPARE(spin.value(), value);
        QVERIFY(window->model().scene() == held);  // showing it changed nothing

        auto* slider =
            Child<QWidget>(window->sidePanel(), qPrintable(control)).findChild<QSlider*>();
        QVERIFY(slider);
        // At the top a step up would be held at the maximum and change nothing, so there the step
        // goes down, as for the largest θE.
        const bool atTop = slider->value() == slider->maximum();
        slider->triggerAction(atTop ? QSlider::SliderSingleStepSub : QSlider::SliderSingleStepAdd);
        const double moved = spin.value();
        QVERIFY2(moved != value, qPrintable(QString::number(moved)));
        // Either limit will do: a share of the value, or a change by a factor of less than 10^0.05
        // ≈ 1.12. From θE 2000 the first allows 0.05 · 2000 = 100, so down to 1900, and the second
        // down to about 1783.
        const double span = std::abs(value) < 1 ? 0.1 : 0.05;  // within a slider step or so
        QVERIFY2(std::abs(moved - value) <= span * std::max(1.0, std::abs(value)) ||
                     std::abs(std::log10(std::abs(moved / value))) < 0.05,
                 qPrintable(QString::number(moved)));
    }

    // A source exactly behind a round lens has a ring for its image; a star's disc there has a
    // finite magnification, for the point lens √(1 + 4/ρ²) (Witt & Mao 1994, ApJ 430, 505).
    void theRingIsNamedAndAStarInItMeasured() {
        auto window = labtest::StartLab({"--model", "point"});
        QCOMPARE(ReadOut(*window, "imageCountReadOut"), QStringLiteral("Einsteinring"));
        QCOMPARE(ReadOut(*window, "magnificationReadOut"), QStringLiteral("∞ (Punktquelle)"));

        Scene star = window->model().scene();
        star.source = lab::SourceKind::Star;
        star.starRadius = 12;
        window->model().setScene(star);
        const QString text = ReadOut(*window, "magnificationReadOut");
        QVERIFY2(text.endsWith(QStringLiteral(" (Sternscheibe)")), qPrintable(text));
        // ρ is the star's radius in Einstein radii: 12 / 95 ≈ 0.126, so 4/ρ² ≈ 250.7 and the
        // magnification is about 15.86.
        const double rho = 12.0 / 95.0;
        // The first word is the number, read back with the same default locale. The tolerance of
        // 0.006 allows for the two decimals shown, whose rounding can cost 0.005.
        const double shown = QLocale().toDouble(text.section(' ', 0, 0));
        QVERIFY2(std::abs(shown - std::sqrt(1 + 4 / (rho * rho))) < 0.006, qPrintable(text));

        star.model.kind = optics::ModelKind::Sis;
        window->model().setScene(star);
        QCOMPARE(ReadOut(*window, "imageCountReadOut"), QStringLiteral("Einsteinring"));
        // Off the axis by a pixel, or with shear, the ring breaks into images.
        window->model().setSourcePosition(1, 0);
        QCOMPARE(ReadOut(*window, "imageCountReadOut"), QStringLiteral("2"));
        star.model.shear = 0.1;
        // `star` still has its source at (0, 0), so setting it takes the source back from (1, 0),
        // and the shear alone has to break the ring.
        window->model().setScene(star);
        QVERIFY(ReadOut(*window, "imageCountReadOut") != QStringLiteral("Einsteinring"));
    }

    // The Alt letters that work at once: the menus', the tabs' and those of the page in front.
    // Each belongs to one control (in English too, see below), and a page behind does not take
    // a letter.
    void noTwoControlsShareAnAltLetter() {
        auto window = labtest::StartLab({"--model", "binary"});
        const QString clash = AltLetterClash(*window);
        QVERIFY2(clash.isEmpty(), qPrintable(clash));
        // AltLetterClash leaves the last page in front, while the shear control is on the first.
        Child<QTabWidget>(*window, "pages").setCurrentIndex(0);
        QTest::keyClick(window.get(), Qt::Key_S, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget()->parentWidget()->objectName(),
                 QStringLiteral("shear"));
    }

    // Space plays and pauses wherever the control in focus has no use for it.
    void spacePlaysAndPauses() {
        auto window = labtest::StartLab();
        QPushButton* play = nullptr;
        // Found by its caption, which changes while the lab plays. The pointer stays good after
        // that, and the button's text then tells which state the lab is in.
        for (QPushButton* button : window->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Abspielen"))
                play = button;
        QVERIFY(play);
        window->imageView().setFocus();
        QTest::keyClick(&window->imageView(), Qt::Key_Space);
        QCOMPARE(play->text(), QStringLiteral("Pause"));
        QTest::keyClick(&window->imageView(), Qt::Key_Space);
        QCOMPARE(play->text(), QStringLiteral("Abspielen"));
        // On a check box Space still ticks the box.
        auto& ring = Child<QAbstractButton>(window->sidePanel(), "overlayRing");
        ring.setFocus();
        QTest::keyClick(&ring, Qt::Key_Space);
        QVERIFY(ring.isChecked());
        QCOMPARE(play->text(), QStringLiteral("Abspielen"));
    }

    // The ray under the mouse: θ = (190, 0) from a point lens of θE 95 meets the source plane
    // at 190 − 95²/190 = 142.5, magnified 1/(1 − 1/16) = 1.07 times.
    void theProbeFollowsTheRayUnderTheMouse() {
        auto window = labtest::StartLab({"--model", "point"});
        const QPoint origin = window->imageView().geometryNow().target().topLeft();
        QTest::mouseMove(&window->imageView(), origin + QPoint(350 + 190, 200));
        const QString status = Child<QLabel>(*window, "probe").text();
        QVERIFY2(status.contains(QStringLiteral("β = (142,5; 0,0) px")), qPrintable(status));
        QVERIFY2(status.contains(QStringLiteral("μ = 1,07")), qPrintable(status));
        QVERIFY(window->sourceView().probe());
        QCOMPARE(*window->sourceView().probe(), QPointF(142.5, 0));
    }

    void aDamagedSceneFileChangesNothing() {
        QTemporaryDir dir;
        const QString path = dir.filePath("kaputt.szene");
        // The first two lines are accepted and only the axis ratio is out of range. The model
        // comes before it, so a scene applied line by line would already have turned from binary
        // to sie when the reading fails.
        WriteFile(path, "gravitationslinsen-labor scene 1\nmodel = sie\naxis-ratio = 7\n");
        auto window = labtest::StartLab({"--model", "binary"});
        const Scene before = window->model().scene();
        bool opened = true;
        const QString message = labtest::MessageFrom([&] { opened = window->openScene(path); });
        QVERIFY(!opened);
        QVERIFY2(message.contains("kaputt.szene") && message.contains("Achsenverhältnis"),
                 qPrintable(message));
        QVERIFY(window->model().scene() == before);
    }

    void aSceneSavedIsTheSceneOpened() {
        QTemporaryDir dir;
        const QString path = dir.filePath("stunde.szene");
        auto window = labtest::StartLab(
            QString("--model sie --axis-ratio 0.5 --lens-at 12 -34 --overlays cut").split(' '));
        window->model().setSourcePosition(-20, 15);
        const Scene saved = window->model().scene();
        QVERIFY(window->saveScene(path));
        // Goes back to the defaults in between, or an openScene that changed nothing would pass.
        window->applyScene(Scene{});
        QVERIFY(window->openScene(path));
        QVERIFY(window->model().scene() == saved);
    }

    void damagedOrHugePicturesKeepWhatWasShown_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("mentions");
        QImage small(40, 30, QImage::Format_RGB32);
        small.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        small.save(&buffer, "PNG");
        // Half the bytes of a real PNG: it still begins like a picture but ends too soon, so the
        // message must speak of damage. The next row is no picture from its first byte, and must
        // be called that.
        QTest::newRow("cut short") << png.left(png.size() / 2) << "beschädigt";
        QTest::newRow("text") << QByteArray("kein Bild\n") << "kein Bild";
        // A PNG whose header claims 60000 × 60000 pixels, and nothing more.
        const QByteArray huge = QByteArray::fromHex(
            "89504e470d0a1a0a0000000d494844520000ea600000ea6008020000000fb0e215"
            "0000000c49444154789c6360a00c000000400001b7347cef0000000049454e44ae426082");
        QTest::newRow("huge") << huge << "60000 × 60000";
    }
    void damagedOrHugePicturesKeepWhatWasShown() {
        QFETCH(QByteArray, content);
        QFETCH(QString, mentions);
        QTemporaryDir dir;
        const QString path = dir.filePath("bild.png");
        WriteFile(path, content);
        auto window = labtest::StartLab();
        const Scene before = window->model().scene();
        // QImage shares its pixels until one side changes them, so this keeps the old picture even
        // if the model takes another. The comparison at the end is by content.
        const QImage shown = window->model().sourcePicture();
        bool opened = true;
        const QString message = labtest::MessageFrom([&] { opened = window->openPicture(path); });
        QVERIFY(!opened);
        QVERIFY2(message.contains("bild.png") && message.contains(mentions), qPrintable(message));
        QVERIFY(window->model().scene() == before);
        QVERIFY(window->model().sourcePicture() == shown);
    }

    // A square picture fills the frame's height, centred, with black beside it.
    void aPictureOfOnesOwnIsFittedIntoTheFrame() {
        QTemporaryDir dir;
        const QString path = dir.filePath("quadrat.png");
        QImage square(100, 100, QImage::Format_RGB32);
        square.fill(qRgb(200, 40, 40));
        QVERIFY(square.save(path));
        auto window = labtest::StartLab();
        QVERIFY(window->openPicture(path));
        QCOMPARE(window->model().scene().source, lab::SourceKind::Picture);
        const QImage& source = window->model().sourcePicture();
        QCOMPARE(source.size(), QSize(700, 400));
        // Scaled to the height, the square is 400 × 400 and starts at (700 − 400) / 2 = 150, so it
        // covers columns 150 to 549. The samples lie at 151 and 548, one pixel inside the edges,
        // and at 149 and 551, outside them.
        QCOMPARE(source.pixel(350, 200), qRgb(200, 40, 40));
        QCOMPARE(source.pixel(151, 0), qRgb(200, 40, 40));
        QCOMPARE(source.pixel(548, 399), qRgb(200, 40, 40));
        QCOMPARE(source.pixel(149, 200), qRgb(0, 0, 0));
        QCOMPARE(source.pixel(551, 200), qRgb(0, 0, 0));
    }

    void theImageIsSavedAndCopiedAsShownAtOneToOne() {
        QTemporaryDir dir;
        const QString path = dir.filePath("linse.png");
        auto window = labtest::StartLab(QString("--model sie --overlays critical").split(' '));
        QVERIFY(window->saveImage(path));
        const QImage saved = QImage(path).convertToFormat(QImage::Format_RGB32);
        // ShownImage waits until nothing moves, so the quick drawing is not what gets compared
        // with the saved picture. An empty string from FirstDifference means that there is no
        // difference.
        QString difference = labtest::FirstDifference(saved, labtest::ShownImage(*window));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));

        Child<QAction>(*window, "copyAction").trigger();
        difference = labtest::FirstDifference(
            QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), saved);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Each entry of "Beispiele" shows its scene; the ring and the cross read as such.
    void theExamplesMenuOpensEachExample() {
        auto window = labtest::StartLab();
        QMap<QString, QString> imageCounts;
        for (const lab::Example& example : lab::Examples()) {
            Child<QAction>(*window, qPrintable("example:" + example.resource)).trigger();
            Scene expected;
            QCOMPARE(lab::LoadExample(example, expected), QString());
            QVERIFY2(window->model().scene() == expected, qPrintable(example.title));
            imageCounts.insert(example.title, ReadOut(*window, "imageCountReadOut"));
        }
        // Looked up by title, which is German here. A title that is gone gives an empty text, and
        // the comparison fails.
        QCOMPARE(imageCounts.value("Einsteinring"), QStringLiteral("Einsteinring"));
        QCOMPARE(imageCounts.value("Einsteinkreuz"), QStringLiteral("4"));
    }

    void resetRestoresTheDefaults() {
        auto window = labtest::StartLab(QString("--model binary --lens-at 5 5").split(' '));
        Child<QAbstractButton>(window->sidePanel(), "reset").click();
        QVERIFY(window->model().scene() == Scene{});
    }

    // The views and panels hold on to the scene model until they are gone.
    void theViewsGoBeforeTheSceneModel() {
        auto window = labtest::StartLab();
        QStringList gone;
        // Makes one slot for each name. The name is captured by value, since the parameter is gone
        // by the time the slot runs; `gone` is captured by reference and must still exist then.
        const auto record = [&gone](const QString& name) {
            return [&gone, name] { gone << name; };
        };
        connect(&window->imageView(), &QObject::destroyed, this, record("image view"));
        connect(&window->sidePanel(), &QObject::destroyed, this, record("side panel"));
        connect(&window->model(), &QObject::destroyed, this, record("scene model"));
        // Destroys the window here, while `gone` is alive; at the end of the function `gone`,
        // declared later, would be destroyed first.
        window.reset();
        QCOMPARE(gone.size(), qsizetype(3));
        QCOMPARE(gone.last(), QStringLiteral("scene model"));
    }

    // The next run starts where this one ended, unless its command line names a scene.
    void settingsAreRememberedBetweenRuns() {
        Scene remembered;
        {
            auto window = labtest::StartLab(QString("--model sie --angle 40").split(' '));
            window->model().setLensPosition(-30, 20);
            remembered = window->model().scene();
            window->close();
        }
        int exitCode = 0;
        // Calls lab::StartLab and not labtest::StartLab, which would empty the very settings that
        // are to be read back.
        auto next = lab::StartLab({}, exitCode);
        QVERIFY(next->model().scene() == remembered);
        next.reset();
        auto withOptions = lab::StartLab({"--model", "point"}, exitCode);
        QCOMPARE(withOptions->model().scene().model.kind, optics::ModelKind::Point);
        // Naming a model starts from the defaults for the rest too: the lens is at 0, not at the
        // remembered −30.
        QCOMPARE(withOptions->model().scene().model.lens.x, 0.0);
    }

    // Every control can be reached with the keyboard and explains itself.
    void everyControlHasATooltipAndTakesFocus() {
        auto window = labtest::StartLab();
        QList<QWidget*> controls{&window->imageView(), &window->sourceView()};
        for (QWidget* widget : window->sidePanel().findChildren<QWidget*>()) {
            if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QAbstractSlider*>(widget) ||
                qobject_cast<QAbstractSpinBox*>(widget) || qobject_cast<QComboBox*>(widget))
                controls << widget;
        }
        // Makes sure that the search found the controls; with a nearly empty list the loop would
        // check next to nothing.
        QVERIFY(controls.size() > 20);
        for (QWidget* control : controls) {
            const QString name = QString::fromLatin1(control->metaObject()->className()) + " " +
                                 control->objectName() + " in " +
                                 control->parentWidget()->objectName();
            QVERIFY2(!control->toolTip().isEmpty(), qPrintable(name));
            // Tests one bit, so a policy that accepts clicks or the wheel besides the Tab key
            // passes as well.
            QVERIFY2(control->focusPolicy() & Qt::TabFocus, qPrintable(name));
        }
    }

    void f1OpensTheHelpPage() {
        auto window = labtest::StartLab();
        QTest::keyClick(window.get(), Qt::Key_F1);
        QDialog* help = window->findChild<QDialog*>("helpDialog");
        QVERIFY(help);
        QTRY_VERIFY(help->isVisible());
    }

    // Qt's own texts are German too: the menus say "Strg+O", the dialogs' buttons "Abbrechen".
    void germanSystemsGetQtsOwnTextsInGerman() {
        lab::InstallTranslations(*qApp);
        auto window = labtest::StartLab();
        // NativeText is needed for the translated key names; the portable form reads Ctrl+O in
        // every language.
        QCOMPARE(Child<QAction>(*window, "openPictureAction")
                     .shortcut()
                     .toString(QKeySequence::NativeText),
                 QStringLiteral("Strg+O"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                 QStringLiteral("Abbrechen"));
        // These translators are children of the application and outlive the window, so they are
        // taken out here, or later tests would run with them installed.
        for (QTranslator* translator : qApp->findChildren<QTranslator*>())
            QCoreApplication::removeTranslator(translator);
    }

    void englishSystemsGetTheEnglishTranslation() {
        QTranslator english;
        // The translator supplies the words and the locale the decimal point; both are in place
        // before a window is built.
        QVERIFY(english.load(":/i18n/gravitationslinsen-labor_en.qm"));
        QCoreApplication::installTranslator(&english);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        {
            auto window = labtest::StartLab({"--model", "point"});
            QCOMPARE(window->windowTitle(), QStringLiteral("Gravitational Lensing – Lab"));
            window->model().setSourcePosition(47.5, 0);
            QCOMPARE(ReadOut(*window, "magnificationReadOut"), QStringLiteral("2.18"));
        }
        {
            // Translated captions mark letters of their own, so the German texts being free of
            // clashes proves nothing about the English ones.
            auto window = labtest::StartLab({"--model", "binary"});
            const QString clash = AltLetterClash(*window);
            QVERIFY2(clash.isEmpty(), qPrintable(clash));
        }
        // The blocks above have ended, so no window is left to receive the language change. The
        // German locale must come back here, since initTestCase runs only once.
        QCoreApplication::removeTranslator(&english);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
};

// Makes the QApplication that the widgets need and runs the slots in the order declared. The moc
// output is included below because a class with Q_OBJECT is declared in this source file and not
// in a header.
QTEST_MAIN(LabWindowTest)
#include "LabWindowTest.moc"
