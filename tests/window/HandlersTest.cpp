// The commands as the user meets them: what the view, the check boxes, the progress bar, the
// read-outs and ResultBitmap show after each one, checked on pixels.
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>
#include <vector>

#include "WindowFixture.h"
#include "lens/LensModel.h"
#include "render/Canvas.h"
#include "render/LensedImagePass.h"
#include "render/QImagePixels.h"
#include "render/ViewOverlays.h"
#include "resources/BuiltInPictures.h"
#include "ui/HandlerGuard.h"
#include "ui/ImageLabel.h"
#include "ui/Unit1.h"
#include "ui/ViewSurface.h"

using windowtest::Control;
using windowtest::FirstDifference;

namespace {

enum class Overlay { Ring, Axes };

// `base` with the lens marker for the sliders at (sliderX, sliderY), drawn with the pen style
// in force, and then the overlays.
QImage WithMarker(QImage base, int sliderX, int sliderY, std::vector<Overlay> overlays = {},
                  render::PenStyle penStyle = render::PenStyle::Solid) {
    // `base` came in by value, so a caller can pass Display() or a saved result and still compare
    // against it unmarked afterwards.
    const lens::LensOffsets offsets = lens::LensOffsetsAt(sliderX, sliderY);
    render::Canvas canvas(base);
    canvas.SetPenStyle(penStyle);
    render::DrawLensMarker(canvas, 350 + offsets.LensOffsetX, 200 + offsets.LensOffsetY);
    // Drawn in the order listed, after the marker. A test therefore lists the overlays in the
    // order in which the boxes were ticked.
    for (Overlay overlay : overlays) {
        if (overlay == Overlay::Ring)
            render::DrawEinsteinRing(canvas, offsets);
        else
            render::DrawAxes(canvas);
    }
    return base;
}

// The lensed picture of the built-in galaxy for the sliders at (sliderX, sliderY).
QImage LensedPicture(int sliderX, int sliderY) {
    // Built from a new model and a new bitmap on every call, so nothing an earlier Start left
    // behind can get into the expected picture. The offsets are assigned after InitLensModel and
    // before the pass, which reads the lens place from the model.
    const QImage source = resources::SourcePicture();
    QImage result(700, 400, QImage::Format_RGB32);
    lens::LensModel model;
    render::InitLensModel(model, render::SourceOf(source), render::SinkOf(result), nullptr);
    model.offsets = lens::LensOffsetsAt(sliderX, sliderY);
    render::LensedImagePass().RenderLensedImage(model, render::SourceOf(source),
                                                render::SinkOf(result), nullptr);
    return result;
}

// A macro and not a function, because QVERIFY2 returns from the function it stands in: inside a
// helper it would leave just the helper, and the test would run on after a failure. The do-while
// makes it one statement, and each argument is evaluated once.
#define COMPARE_PICTURES(actual, expected)                                                        \
    do {                                                                                          \
        const QString difference_ = FirstDifference((actual), (expected), QRect(0, 0, 700, 400)); \
        QVERIFY2(difference_.isEmpty(), qPrintable(difference_));                                 \
    } while (false)

}  // namespace

// Drives the real window through its controls and compares the outcome with pictures built by the
// helpers above. Qt Test calls init() before and cleanup() after each test slot, so no test sees
// the window of another. Input that arrives in the middle of a Start is simulated with
// AtProgress(), which hooks into the progress bar, together with posted events or Queue().
class HandlersTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startUpShowsTheMarkerAfterZumProgramm();
    void startShowsTheLensedPictureWithTheMarker();
    void sliderMoveShowsThePlainViewAtTheNewPlace();
    void overlaysAddToTheViewAndClearingOneRedrawsTheOldResult();
    void loeschenClearsTickedBoxesThroughTheirHandlersInOrder();
    void loeschenBeforeAnyStartEndsOnThePlainView();
    void infoThenZumProgrammLeavesThePlainView();
    void progressRunsThroughTableAndPassAndTurnsSilver();
    void readOutsHaveTwoDecimalsAndTheLocalesSeparator();
    void inputDuringTheTableIsHandledBeforeThePass();
    void inputDuringThePassWaitsUntilStartReturns();
    void startDuringStartsTurnsLeavesTheBoxesClear();
    void startDuringStartsTurnsLeavesNoTraceInTheResult();
    void endeDuringStartClosesAfterIt();
    void anEscapedExceptionIsShownAndTheProgramGoesOn();

private:
    // The accessors go through form_ at each call, so they still work after a test has replaced
    // the window. A reference kept from before the replacement would dangle.
    TForm1& Form() { return *form_; }
    ViewSurface& View() { return Control<ViewSurface>(*form_, "PaintBox1"); }
    const QImage& Display() { return Control<ImageLabel>(*form_, "Image2").Picture(); }
    QPushButton& Button(const char* name) { return Control<QPushButton>(*form_, name); }
    QScrollBar& Slider(const char* name) { return Control<QScrollBar>(*form_, name); }
    QCheckBox& Box(const char* name) { return Control<QCheckBox>(*form_, name); }
    QProgressBar& Progress() { return Control<QProgressBar>(*form_, "ProgressBar1"); }
    QString Text(const char* edit) { return Control<QLineEdit>(*form_, edit).text(); }
    // Calls `action` once, when the progress bar is first set to `position`.
    void AtProgress(int position, std::function<void()> action);

    std::unique_ptr<TForm1> form_;
};

// Button7 hides Panel3, so the tests begin on the plain view with the marker at the start
// position, sliders at (-70, -70).
void HandlersTest::init() {
    form_ = windowtest::StartWindow();
    Button("Button7").click();
}

// The default locale belongs to the whole process. Without the reset, the German one set by the
// read-out test would put commas into the windows of later tests. This also runs when a test has
// failed halfway.
void HandlersTest::cleanup() {
    form_.reset();
    QLocale::setDefault(QLocale::c());
}

// The connection is direct, so `action` runs inside the progress bar's setValue(), in the middle
// of the command. It ends with the progress bar, that is, with the window.
void HandlersTest::AtProgress(int position, std::function<void()> action) {
    // The lambda holds its captures by value and as const; the shared pointer gives it a flag it
    // can still change.
    auto done = std::make_shared<bool>(false);
    connect(&Progress(), &QProgressBar::valueChanged, this, [=](int value) {
        if (value == position && !*done) {
            *done = true;
            action();
        }
    });
}

void HandlersTest::startUpShowsTheMarkerAfterZumProgramm() {
    QVERIFY(!Control(Form(), "Panel3").isVisible());
    COMPARE_PICTURES(View().Surface(), WithMarker(Display(), -70, -70));
    // The marker is centred on the lens at (284, 134).
    QCOMPARE(View().Surface().pixel(284, 134), qRgb(255, 255, 195));
    QCOMPARE(Text("Edit1"), QStringLiteral("-0.70"));
    QCOMPARE(Text("Edit2"), QStringLiteral("0.70"));
    // Before any Start the result is the unlensed source picture.
    COMPARE_PICTURES(Form().Result(), resources::SourcePicture());
}

void HandlersTest::startShowsTheLensedPictureWithTheMarker() {
    Button("Button1").click();

    COMPARE_PICTURES(Form().Result(), LensedPicture(-70, -70));
    COMPARE_PICTURES(View().Surface(), WithMarker(Form().Result(), -70, -70));
    // Painting waits for the event loop, so the comparison is retried until the screen has caught
    // up. The view's top left corner is at (24, 24) in the window, and the formats must match for
    // the images to compare equal.
    QTRY_COMPARE(windowtest::ScreenPixels(Form()).copy(24, 24, 700, 400),
                 View().Surface().convertToFormat(QImage::Format_RGB32));
    for (const char* box : {"CheckBox1", "CheckBox2"}) {
        QVERIFY(Box(box).isEnabled());
        QVERIFY(!Box(box).isChecked());
    }
    QCOMPARE(Progress().value(), 780);
}

void HandlersTest::sliderMoveShowsThePlainViewAtTheNewPlace() {
    Button("Button1").click();
    const QImage result = Form().Result();
    Box("CheckBox1").setChecked(true);

    Slider("ScrollBar1").setValue(100);

    // The axes are gone from the view although CheckBox1 stays ticked: a move redraws the plain
    // picture and the marker and leaves the boxes alone.
    COMPARE_PICTURES(View().Surface(), WithMarker(Display(), 100, -70));
    QCOMPARE(Text("Edit1"), QStringLiteral("1.00"));
    QCOMPARE(Text("Edit2"), QStringLiteral("0.70"));
    QCOMPARE(Progress().value(), 0);
    QVERIFY(Box("CheckBox1").isEnabled() && Box("CheckBox1").isChecked());
    QVERIFY(Box("CheckBox2").isEnabled());
    // `result` is a copy taken before the move, so this shows that moving a slider leaves the last
    // lensed picture in place.
    QCOMPARE(Form().Result(), result);

    Slider("ScrollBar2").setValue(0);
    COMPARE_PICTURES(View().Surface(), WithMarker(Display(), 100, 0));
    QCOMPARE(Text("Edit2"), QStringLiteral("0.00"));
}

void HandlersTest::overlaysAddToTheViewAndClearingOneRedrawsTheOldResult() {
    Button("Button1").click();
    const QImage result = Form().Result();

    Box("CheckBox1").setChecked(true);
    COMPARE_PICTURES(View().Surface(), WithMarker(result, -70, -70, {Overlay::Axes}));
    Box("CheckBox2").setChecked(true);
    // Ticking draws on top of what is there, so the marker is still the solid one from Start. It
    // turns dotted when it is next redrawn.
    COMPARE_PICTURES(View().Surface(),
                     WithMarker(result, -70, -70, {Overlay::Axes, Overlay::Ring}));

    // The old lensed picture comes back with the marker, and the other overlay, at the new
    // place. Since the ring, the marker's outlines are dotted.
    Slider("ScrollBar1").setValue(0);
    Box("CheckBox1").setChecked(false);
    COMPARE_PICTURES(View().Surface(),
                     WithMarker(result, 0, -70, {Overlay::Ring}, render::PenStyle::Dot));
    QCOMPARE(Form().Result(), result);

    Box("CheckBox2").setChecked(false);
    COMPARE_PICTURES(View().Surface(), WithMarker(result, 0, -70, {}, render::PenStyle::Dot));
    // The axes make them solid again.
    Box("CheckBox1").setChecked(true);
    // Ticking sets the solid pen, but the marker on the view changes only with the redraw that
    // clearing brings.
    Box("CheckBox1").setChecked(false);
    COMPARE_PICTURES(View().Surface(), WithMarker(result, 0, -70));
}

void HandlersTest::loeschenClearsTickedBoxesThroughTheirHandlersInOrder() {
    Button("Button1").click();
    const QImage result = Form().Result();
    Box("CheckBox1").setChecked(true);
    Box("CheckBox2").setChecked(true);

    // What each box's handler leaves on the view, seen right after it ran.
    std::vector<std::pair<QString, QImage>> seen;
    for (const char* name : {"CheckBox1", "CheckBox2"}) {
        // Slots run in the order they were connected, so this one follows the window's own handler
        // and sees its finished drawing. It is connected after the two ticks above, which are
        // therefore not recorded.
        connect(&Box(name), &QCheckBox::toggled, this,
                [&, name] { seen.emplace_back(QString::fromLatin1(name), View().Surface()); });
    }
    Button("Button3").click();

    QCOMPARE(seen.size(), std::size_t(2));
    QCOMPARE(seen[0].first, QStringLiteral("CheckBox1"));
    // Redrawn, with the ring because "Einsteinradius" is still ticked; dotted since the ring.
    COMPARE_PICTURES(seen[0].second,
                     WithMarker(result, -70, -70, {Overlay::Ring}, render::PenStyle::Dot));
    QCOMPARE(seen[1].first, QStringLiteral("CheckBox2"));
    COMPARE_PICTURES(seen[1].second, WithMarker(result, -70, -70, {}, render::PenStyle::Dot));
    for (const char* name : {"CheckBox1", "CheckBox2"}) {
        QVERIFY(!Box(name).isEnabled());
        QVERIFY(!Box(name).isChecked());
    }
    QCOMPARE(Progress().value(), 0);
    QCOMPARE(View().Surface().pixel(0, 0), Display().pixel(0, 0));
    QCOMPARE(View().Surface().pixel(350, 300), Display().pixel(350, 300));
    QCOMPARE(Form().Result(), result);

    seen.clear();
    // With both boxes already clear nothing toggles, so no box handler runs a second time.
    Button("Button3").click();
    QVERIFY(seen.empty());
}

void HandlersTest::loeschenBeforeAnyStartEndsOnThePlainView() {
    Button("Button3").click();
    COMPARE_PICTURES(View().Surface(), WithMarker(Display(), -70, -70));
    COMPARE_PICTURES(Form().Result(), resources::SourcePicture());
    QVERIFY(!Box("CheckBox1").isEnabled());
}

void HandlersTest::infoThenZumProgrammLeavesThePlainView() {
    Button("Button1").click();
    const QImage result = Form().Result();
    Box("CheckBox2").setChecked(true);
    QCoreApplication::processEvents();  // the user's next click comes after a turn of the loop

    Button("Button4").click();
    QVERIFY(Control(Form(), "Panel3").isVisible());
    Button("Button7").click();

    // The ring was the last to set the pen: the marker's outlines are dotted.
    COMPARE_PICTURES(View().Surface(), WithMarker(Display(), -70, -70, {}, render::PenStyle::Dot));
    // The ring is missing from the view, yet its box is still ticked, which is why clearing it
    // below is a real change and triggers the redraw.
    QVERIFY(Box("CheckBox2").isChecked() && Box("CheckBox2").isEnabled());
    // Clearing the box brings the lensed picture back.
    Box("CheckBox2").setChecked(false);
    // A point in the marker's column, 116 rows below its centre at row 134, where the lensed
    // picture shows.
    QCOMPARE(View().Surface().pixel(284, 250), result.pixel(284, 250));
    QCOMPARE(Form().Result(), result);
}

void HandlersTest::progressRunsThroughTableAndPassAndTurnsSilver() {
    const QColor defaultBar = Progress().palette().color(QPalette::Highlight);
    // If the bar were silver from the beginning, the colour check after Start would prove nothing.
    QVERIFY(defaultBar != QColor(0xC0, 0xC0, 0xC0));
    std::vector<int> positions;
    connect(&Progress(), &QProgressBar::valueChanged, this,
            [&](int value) { positions.push_back(value); });

    Button("Button1").click();

    // valueChanged fires on changes only, so the 0 the bar starts from is not in the list. The
    // table counts 1 to 540, then comes one 0, then the pass counts 300 to 780: 540 + 1 + 481 =
    // 1022 entries. Positions 300 to 540 thus occur twice, which matters when choosing one for
    // AtProgress().
    std::vector<int> expected;
    for (int r = 1; r <= 540; ++r)
        expected.push_back(r);
    expected.push_back(0);
    for (int p = 300; p <= 780; ++p)
        expected.push_back(p);
    QCOMPARE(positions, expected);
    QCOMPARE(Progress().palette().color(QPalette::Highlight), QColor(0xC0, 0xC0, 0xC0));

    Slider("ScrollBar2").setValue(-69);
    QCOMPARE(Progress().value(), 0);
    QCOMPARE(Progress().palette().color(QPalette::Highlight), QColor(0xC0, 0xC0, 0xC0));
}

void HandlersTest::readOutsHaveTwoDecimalsAndTheLocalesSeparator() {
    // The read-outs are slider positions divided by 100, with the sign of the vertical one turned
    // round: 340 gives 3.40 and -120 gives 1.20. Zero carries no minus sign, and values under ten
    // hundredths keep their leading zero, as 5 gives 0.05.
    const struct {
        int horizontal;
        int vertical;
        const char* edit1;
        const char* edit2;
    } cases[] = {{340, -120, "3.40", "1.20"},
                 {5, 120, "0.05", "-1.20"},
                 {0, 0, "0.00", "0.00"},
                 {-340, 1, "-3.40", "-0.01"},
                 {-5, -100, "-0.05", "1.00"}};
    for (const auto& c : cases) {
        Slider("ScrollBar1").setValue(c.horizontal);
        Slider("ScrollBar2").setValue(c.vertical);
        QCOMPARE(Text("Edit1"), QString::fromLatin1(c.edit1));
        QCOMPARE(Text("Edit2"), QString::fromLatin1(c.edit2));
    }

    // The separator is read again when the locale changes.
    Form().setLocale(QLocale(QLocale::German, QLocale::Germany));
    // The slider stands at -5 from the last case, so this is a change and its handler runs;
    // setting an equal value would emit nothing.
    Slider("ScrollBar1").setValue(-70);
    QCOMPARE(Text("Edit1"), QStringLiteral("-0,70"));

    // And at start.
    form_.reset();
    // Set before the window is built, because widgets take their locale when they are constructed.
    // No slider is moved here: the text is the one written at start.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    form_ = windowtest::StartWindow();
    QCOMPARE(Text("Edit1"), QStringLiteral("-0,70"));
    QCOMPARE(Text("Edit2"), QStringLiteral("0,70"));
}

void HandlersTest::inputDuringTheTableIsHandledBeforeThePass() {
    AtProgress(200, [&] {
        // Posted and not sent, so the key waits until Start itself handles events. The event queue
        // takes ownership of the event. One press of the right arrow moves the slider by a single
        // step, from -70 to -69.
        QCoreApplication::postEvent(&Slider("ScrollBar1"),
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier));
    });

    Button("Button1").click();

    QCOMPARE(Slider("ScrollBar1").value(), -69);
    // The table was still being built when the key was posted, and the pass already uses the new
    // place.
    COMPARE_PICTURES(Form().Result(), LensedPicture(-69, -70));
    COMPARE_PICTURES(View().Surface(), WithMarker(Form().Result(), -69, -70));
}

void HandlersTest::inputDuringThePassWaitsUntilStartReturns() {
    // Positions above 540 are set only by the pass.
    AtProgress(600, [&] {
        QCoreApplication::postEvent(&Slider("ScrollBar1"),
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier));
    });

    Button("Button1").click();

    QCOMPARE(Slider("ScrollBar1").value(), -70);
    COMPARE_PICTURES(Form().Result(), LensedPicture(-70, -70));
    // Now the key is delivered: the view goes back to the plain picture with the marker at -69,
    // while the result keeps the lens at -70.
    QCoreApplication::processEvents();
    QCOMPARE(Slider("ScrollBar1").value(), -69);
    COMPARE_PICTURES(View().Surface(), WithMarker(Display(), -69, -70));
    COMPARE_PICTURES(Form().Result(), LensedPicture(-70, -70));
}

// Runs `action` at the next turn of the message loop, as input queued now would be.
void Queue(QObject* context, std::function<void()> action) {
    // Calls queued for the same context start in the order they were queued. One whose context is
    // destroyed first is dropped.
    QMetaObject::invokeMethod(context, std::move(action), Qt::QueuedConnection);
}

void HandlersTest::startDuringStartsTurnsLeavesTheBoxesClear() {
    // Handled at Löschen's turn, after it has cleared the boxes: a whole nested Start, which
    // enables them, and a click that ticks one.
    AtProgress(0, [&] {
        // Position 0 comes between table and pass. The nested Start reaches it too, but the hook
        // fires once, so no further Starts are queued.
        Queue(this, [&] { Button("Button1").click(); });
        Queue(this, [&] { Box("CheckBox1").click(); });
    });

    Button("Button1").click();

    QVERIFY(Box("CheckBox1").isEnabled() && !Box("CheckBox1").isChecked());
    COMPARE_PICTURES(View().Surface(), WithMarker(Form().Result(), -70, -70));
}

void HandlersTest::startDuringStartsTurnsLeavesNoTraceInTheResult() {
    // A nested Start with the lens at the top; the outer one then passes with it at the
    // bottom, whose window leaves the top rows of the view to the source picture.
    AtProgress(0, [&] {
        Queue(this, [&] { Slider("ScrollBar2").setValue(-120); });
        Queue(this, [&] { Button("Button1").click(); });
        Queue(this, [&] { Slider("ScrollBar2").setValue(120); });
    });

    Button("Button1").click();

    // The expected picture comes from a fresh model, so rows left over from the nested Start at
    // -120 would show up as a difference.
    COMPARE_PICTURES(Form().Result(), LensedPicture(-70, 120));
}

void HandlersTest::endeDuringStartClosesAfterIt() {
    bool visibleInThePass = false;
    AtProgress(100, [&] { Button("Button2").click(); });
    AtProgress(300, [&] { visibleInThePass = Form().isVisible(); });

    Button("Button1").click();

    QVERIFY(visibleInThePass);
    QVERIFY(!Form().isVisible());
    // An enabled box shows that Start ran to its end although Button2 was clicked at position 100.
    // The hidden window still belongs to form_, so its controls can be read.
    QVERIFY(Box("CheckBox1").isEnabled());
}

void HandlersTest::anEscapedExceptionIsShownAndTheProgramGoesOn() {
    QString shown;
    // Has to be armed first: RunHandler blocks while the message box is open, and the timer fires
    // inside the box's own event loop, where it reads the text and closes the box.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        shown = box->text();
        box->accept();
    });
    bool ranBefore = false;
    RunHandler(&Form(), [&] {
        ranBefore = true;
        throw std::runtime_error("Zu wenig Speicher");
    });
    // Shows that the message came from the exception thrown in the body and not from a failure
    // before it.
    QVERIFY(ranBefore);
    QCOMPARE(shown, QStringLiteral("Zu wenig Speicher"));

    // A complete Start still works after the exception.
    Button("Button1").click();
    QVERIFY(Box("CheckBox1").isEnabled());
}

// Supplies main() with the application object. The include below it brings in the meta-object code
// for the class, which is needed because Q_OBJECT is used in a .cpp and not in a header.
QTEST_MAIN(HandlersTest)
#include "HandlersTest.moc"
