// The view PaintBox1: what the program draws shows at once and is clipped to the view;
// Refresh and any repaint the program did not ask for bring back the display picture.
#include <QApplication>
#include <QTest>

#include "WindowFixture.h"
#include "render/Canvas.h"
#include "ui/ImageLabel.h"
#include "ui/Unit1.h"
#include "ui/ViewSurface.h"

using windowtest::Control;
using windowtest::FirstDifference;

namespace {

// The view's place in the form's client area.
const QRect kViewArea(24, 24, 700, 400);

// A white horizontal line across row `y` of the view, from column `x1` up to `x2`.
void DrawLine(render::Canvas& canvas, int y, int x1, int x2) {
    // The pen settings stay with the canvas, so each call sets both and does not depend on what
    // was drawn before.
    canvas.SetPenStyle(render::PenStyle::Solid);
    canvas.SetPenColor(render::clWhite);
    canvas.MoveTo(x1, y);
    // The end point itself stays unpainted: a line from 10 to 100 covers columns 10 to 99.
    canvas.LineTo(x2, y);
}

}  // namespace

// Draws on the view's canvas and compares three pictures: the view's surface, the screen and the
// display picture held by Image2. Painting is asynchronous except for Refresh(), so the tests
// count the view's paint events to know when the screen can be read. init() leaves the info panel
// hidden and the view already painted.
class ViewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { form_.reset(); }

    void drawingShowsAtOnceAndSurvivesItsOwnRepaint();
    void drawingIsClippedToTheView();
    void refreshBringsBackTheDisplayPictureBeforeReturning();
    void drawingAfterRefreshStays();
    void hidingTheInfoPanelShowsTheDisplayPicture();
    void drawingUnderTheInfoPanelIsLost();

private:
    ViewSurface& View() { return Control<ViewSurface>(*form_, "PaintBox1"); }
    const QImage& Display() { return Control<ImageLabel>(*form_, "Image2").Picture(); }
    // Cropping to the view moves its corner to (0, 0), so the same coordinates serve the screen,
    // the surface and the display picture.
    QImage ScreenView() { return windowtest::ScreenPixels(*form_).copy(kViewArea); }
    void SetInfoPanelShown(bool shown);
    void WaitForViewPaint();

    std::unique_ptr<TForm1> form_;
    // Belongs to the current form's view: init() sets it anew for each test, and nothing in this
    // class deletes it.
    windowtest::PaintCounter* viewPaints_ = nullptr;
};

void ViewTest::init() {
    form_ = windowtest::StartWindow();
    viewPaints_ = new windowtest::PaintCounter(View());
    SetInfoPanelShown(false);
}

void ViewTest::SetInfoPanelShown(bool shown) {
    // Read before the panel changes, so that the paint caused by the change is sure to be counted.
    // Only hiding the panel uncovers the view, so only then is a paint awaited.
    const int before = viewPaints_->Count();
    Control(*form_, "Panel3").setVisible(shown);
    if (!shown)
        QTRY_VERIFY(viewPaints_->Count() > before);
    QCoreApplication::processEvents();
}

void ViewTest::WaitForViewPaint() {
    // The count is read after the caller has drawn, so this relies on the paint still being
    // queued. Call it straight after drawing, with no event processing in between.
    const int before = viewPaints_->Count();
    QTRY_VERIFY(viewPaints_->Count() > before);
}

void ViewTest::drawingShowsAtOnceAndSurvivesItsOwnRepaint() {
    DrawLine(View().Canvas(), 50, 10, 100);
    WaitForViewPaint();

    // The line has to be in the surface as well as on the screen. Columns 10 and 99 are its ends;
    // column 100 and row 51 must still show the display picture.
    for (const QImage& shown : {View().Surface(), ScreenView()}) {
        QCOMPARE(shown.pixel(10, 50), qRgb(255, 255, 255));
        QCOMPARE(shown.pixel(99, 50), qRgb(255, 255, 255));
        QCOMPARE(shown.pixel(100, 50), Display().pixel(100, 50));
        QCOMPARE(shown.pixel(50, 51), Display().pixel(50, 51));
    }
}

void ViewTest::drawingIsClippedToTheView() {
    const QImage before = windowtest::ScreenPixels(*form_);
    // Rows 0 and 399 are the view's first and last, and the lines run past both sides, so a
    // missing clip would mark the panel.
    DrawLine(View().Canvas(), 0, -50, 800);
    DrawLine(View().Canvas(), 399, -50, 800);
    WaitForViewPaint();

    const QImage after = windowtest::ScreenPixels(*form_);
    for (int x = 0; x < ViewSurface::kWidth; ++x) {
        QCOMPARE(after.pixel(kViewArea.left() + x, kViewArea.top()), qRgb(255, 255, 255));
        QCOMPARE(after.pixel(kViewArea.left() + x, kViewArea.bottom()), qRgb(255, 255, 255));
    }
    // The view panel around the view is untouched.
    for (const QRect& area : {QRect(8, 8, 761, 16), QRect(8, 8, 16, 449), QRect(724, 8, 45, 449),
                              QRect(8, 424, 761, 33)}) {
        // The four strips make up the panel's margin right up to the view: columns 8 to 23 on the
        // left, 724 to 768 on the right.
        const QString difference = FirstDifference(after, before, area);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
}

void ViewTest::refreshBringsBackTheDisplayPictureBeforeReturning() {
    DrawLine(View().Canvas(), 200, 0, 700);
    WaitForViewPaint();

    View().Refresh();

    // No events are processed after Refresh(), so surface and screen must already be up to date
    // when it returns.
    const QRect whole(0, 0, ViewSurface::kWidth, ViewSurface::kHeight);
    QString difference = FirstDifference(View().Surface(), Display(), whole);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    difference = FirstDifference(ScreenView(), Display(), whole);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void ViewTest::drawingAfterRefreshStays() {
    View().Refresh();
    DrawLine(View().Canvas(), 300, 0, 700);
    WaitForViewPaint();

    QCOMPARE(ScreenView().pixel(350, 300), qRgb(255, 255, 255));
    QCOMPARE(View().Surface().pixel(350, 300), qRgb(255, 255, 255));
}

void ViewTest::hidingTheInfoPanelShowsTheDisplayPicture() {
    DrawLine(View().Canvas(), 100, 0, 700);
    WaitForViewPaint();
    // Covering and uncovering the view causes a repaint that the program did not ask for, which
    // must drop the line.
    SetInfoPanelShown(true);

    SetInfoPanelShown(false);

    const QRect whole(0, 0, ViewSurface::kWidth, ViewSurface::kHeight);
    QString difference = FirstDifference(View().Surface(), Display(), whole);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    difference = FirstDifference(ScreenView(), Display(), whole);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void ViewTest::drawingUnderTheInfoPanelIsLost() {
    SetInfoPanelShown(true);
    DrawLine(View().Canvas(), 100, 0, 700);
    // A covered view need not be painted at all, so waiting for a paint here could time out.
    QCoreApplication::processEvents();

    SetInfoPanelShown(false);

    // Only row 100 is compared, the one the line was drawn on.
    const QString difference = FirstDifference(ScreenView(), Display(), QRect(0, 100, 700, 1));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

QTEST_MAIN(ViewTest)
#include "ViewTest.moc"
