// The main window as it opens: every control where the layout puts it, in its stacking order,
// in its start-up state, with the classic colours and fonts.
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include "WindowFixture.h"
#include "resources/BuiltInPictures.h"
#include "ui/ImageLabel.h"
#include "ui/Unit1.h"

using windowtest::Control;

// Compares the newly opened form with fixed tables of geometry, stacking, start-up state, colours
// and fonts. Several tables use a control's object name as the row tag, and the slot finds the
// control through currentDataTag(), so renaming such a row changes what is tested. Points and
// rectangles are in the form's client coordinates, which lets them be used directly with mapTo(),
// childAt() and the grabbed screen image. Panel3 is visible at the start and covers much of the
// form, so slots that need the controls beneath it on screen take it away first. Each row works on
// a new form, so this affects no other row.
class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void init() { form_ = windowtest::StartWindow(); }
    void cleanup() { form_.reset(); }

    void controlsSitWhereTheLayoutPutsThem_data();
    void controlsSitWhereTheLayoutPutsThem();
    void laterSiblingsLieAbove_data();
    void laterSiblingsLieAbove();
    void topmostControlAtPoint_data();
    void topmostControlAtPoint();
    void startsOnTheInfoPanel();
    void slidersStartAtTheStoredSettings_data();
    void slidersStartAtTheStoredSettings();
    void controlsStartInTheStoredState();
    void picturesFillTheirControls();
    void coloursOnScreen_data();
    void coloursOnScreen();
    void captionsAreBoldAndTextRegular_data();
    void captionsAreBoldAndTextRegular();
    void selectedReadOutShowsEveryStroke();

private:
    std::unique_ptr<TForm1> form_;
};

// The rectangles stay relative to the form even for nested controls: CheckBox1 lies in Panel7,
// which lies in Panel2, yet its row gives its place in the form.
void LayoutTest::controlsSitWhereTheLayoutPutsThem_data() {
    QTest::addColumn<QString>("qtClass");
    QTest::addColumn<QString>("parent");
    // In the form's client area; a width of 0 means sized to the text.
    QTest::addColumn<QRect>("clientRect");

    QTest::newRow("Image1") << "QLabel"
                            << "Form1" << QRect(16, 568, 700, 400);
    QTest::newRow("Panel1") << "QFrame"
                            << "Form1" << QRect(8, 8, 761, 449);
    QTest::newRow("Image2") << "QLabel"
                            << "Panel1" << QRect(24, 24, 700, 400);
    // The same rectangle as Image2, so only the stacking order decides which of the two is seen.
    QTest::newRow("PaintBox1") << "QWidget"
                               << "Panel1" << QRect(24, 24, 700, 400);
    QTest::newRow("ScrollBar2") << "QScrollBar"
                                << "Panel1" << QRect(733, 74, 12, 297);
    QTest::newRow("ScrollBar1") << "QScrollBar"
                                << "Panel1" << QRect(84, 433, 577, 12);
    QTest::newRow("Edit2") << "QLineEdit"
                           << "Panel1" << QRect(728, 376, 33, 19);
    QTest::newRow("Edit1") << "QLineEdit"
                           << "Panel1" << QRect(668, 428, 33, 19);
    QTest::newRow("Panel2") << "QFrame"
                            << "Form1" << QRect(8, 464, 761, 73);
    QTest::newRow("Button1") << "QPushButton"
                             << "Panel2" << QRect(32, 472, 89, 25);
    QTest::newRow("Button3") << "QPushButton"
                             << "Panel2" << QRect(32, 504, 89, 25);
    QTest::newRow("Button2") << "QPushButton"
                             << "Panel2" << QRect(664, 504, 89, 25);
    QTest::newRow("Button4") << "QPushButton"
                             << "Panel2" << QRect(664, 472, 89, 25);
    QTest::newRow("ProgressBar1") << "QProgressBar"
                                  << "Panel2" << QRect(136, 490, 129, 17);
    QTest::newRow("Panel7") << "QFrame"
                            << "Panel2" << QRect(288, 472, 153, 57);
    QTest::newRow("CheckBox1") << "QCheckBox"
                               << "Panel7" << QRect(296, 480, 97, 17);
    QTest::newRow("CheckBox2") << "QCheckBox"
                               << "Panel7" << QRect(296, 504, 137, 17);
    QTest::newRow("Panel3") << "QFrame"
                            << "Form1" << QRect(8, 8, 849, 617);
    QTest::newRow("Image3") << "QLabel"
                            << "Panel3" << QRect(40, 16, 784, 558);
    // The width depends on the font's measurements, so the row leaves it at 0 and fixes just the
    // position and the height.
    QTest::newRow("Label1") << "QLabel"
                            << "Panel3" << QRect(728, 600, 0, 13);
    QTest::newRow("Button7") << "QPushButton"
                             << "Panel3" << QRect(352, 584, 153, 25);
}

void LayoutTest::controlsSitWhereTheLayoutPutsThem() {
    QFETCH(QString, qtClass);
    QFETCH(QString, parent);
    QFETCH(QRect, clientRect);

    const QWidget& control = Control(*form_, QTest::currentDataTag());
    // inherits() also accepts subclasses, so an ImageLabel passes as the QLabel its row names.
    QVERIFY(control.inherits(qtClass.toLatin1()));
    QCOMPARE(control.parentWidget()->objectName(), parent);
    QRect expected = clientRect;
    // The width of 0 is replaced by the control's own size hint, which means that the label must
    // be exactly as wide as its text needs.
    if (expected.width() == 0)
        expected.setWidth(control.sizeHint().width());
    // mapTo() adds up the offsets along the chain of parents. Panel7 is at (288, 472) in the form
    // and CheckBox1 at (296, 480), so the check box has to sit at (8, 8) within its panel.
    QCOMPARE(QRect(control.mapTo(form_.get(), QPoint(0, 0)), control.size()), expected);
}

// Both names in a row must belong to children of the same parent, since the order is read from
// that parent's list of children.
void LayoutTest::laterSiblingsLieAbove_data() {
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");

    QTest::newRow("Panel2 over Panel1") << "Panel1"
                                        << "Panel2";
    QTest::newRow("Panel3 over Panel2") << "Panel2"
                                        << "Panel3";
    QTest::newRow("Panel1 over Image1") << "Image1"
                                        << "Panel1";
    QTest::newRow("view over Image2") << "Image2"
                                      << "PaintBox1";
    // None of these four overlaps the view, which ends at column 723 and row 423. Their order does
    // not show on screen and is checked here for its own sake.
    for (const char* control : {"ScrollBar2", "ScrollBar1", "Edit2", "Edit1"})
        QTest::addRow("%s over the view", control) << "PaintBox1" << control;
    QTest::newRow("Label1 over Image3") << "Image3"
                                        << "Label1";
    QTest::newRow("Button7 over Label1") << "Label1"
                                         << "Button7";
}

void LayoutTest::laterSiblingsLieAbove() {
    QFETCH(QString, lower);
    QFETCH(QString, upper);

    QWidget& below = Control(*form_, lower.toLatin1());
    QWidget& above = Control(*form_, upper.toLatin1());
    // With different parents the two positions below could not be compared, and indexOf() would
    // give -1 for the control that is not in the list.
    QCOMPARE(below.parentWidget(), above.parentWidget());
    const QObjectList& stack = above.parentWidget()->children();  // bottom to top
    QVERIFY(stack.indexOf(&below) < stack.indexOf(&above));
}

void LayoutTest::topmostControlAtPoint_data() {
    QTest::addColumn<bool>("infoPanelShown");
    QTest::addColumn<QPoint>("clientPoint");
    QTest::addColumn<QString>("topmost");  // empty: the form's own background

    QTest::newRow("info picture over the view") << true << QPoint(100, 100) << "Image3";
    // The same point is used again further down with the info panel hidden, where it must find
    // Button1.
    QTest::newRow("info picture over the control panel") << true << QPoint(50, 480) << "Image3";
    QTest::newRow("info picture over the vertical slider") << true << QPoint(738, 200) << "Image3";
    // Image3 begins at column 40, so column 20 is bare info panel, with Panel2 underneath.
    QTest::newRow("info panel over the control panel") << true << QPoint(20, 530) << "Panel3";
    QTest::newRow("zum Programm") << true << QPoint(400, 590) << "Button7";
    QTest::newRow("credit line") << true << QPoint(730, 605) << "Label1";
    QTest::newRow("view over Image2") << false << QPoint(100, 100) << "PaintBox1";
    // The view starts at (24, 24) and measures 700 by 400, so its last pixel is (24 + 699, 24 +
    // 399) = (723, 423). The next row steps one column further, onto the panel.
    QTest::newRow("view's last pixel") << false << QPoint(723, 423) << "PaintBox1";
    QTest::newRow("view panel right of the view") << false << QPoint(724, 60) << "Panel1";
    QTest::newRow("vertical slider") << false << QPoint(738, 200) << "ScrollBar2";
    QTest::newRow("horizontal slider") << false << QPoint(300, 438) << "ScrollBar1";
    QTest::newRow("horizontal read-out") << false << QPoint(680, 435) << "Edit1";
    QTest::newRow("vertical read-out") << false << QPoint(740, 385) << "Edit2";
    QTest::newRow("Start") << false << QPoint(50, 480) << "Button1";
    QTest::newRow("progress bar") << false << QPoint(200, 500) << "ProgressBar1";
    QTest::newRow("Einsteinradius") << false << QPoint(420, 510) << "CheckBox2";
    // CheckBox2 ends at column 432 and CheckBox1 starts at row 480, so (437, 475) meets neither
    // and belongs to the frame around them.
    QTest::newRow("check box frame") << false << QPoint(437, 475) << "Panel7";
    QTest::newRow("hidden Image1") << false << QPoint(100, 700) << "";
}

void LayoutTest::topmostControlAtPoint() {
    QFETCH(bool, infoPanelShown);
    QFETCH(QPoint, clientPoint);
    QFETCH(QString, topmost);

    Control(*form_, "Panel3").setVisible(infoPanelShown);
    // childAt() descends to the innermost visible child, so a point on a button gives the button
    // and not its panel. It returns null where no child lies.
    const QWidget* found = form_->childAt(clientPoint);
    QCOMPARE(found ? found->objectName() : QString(), topmost);
}

void LayoutTest::startsOnTheInfoPanel() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Form1"));
    QVERIFY(form_->windowState() & Qt::WindowMaximized);
    // QIcon has no comparison of its own, so both icons are rendered at the same size and compared
    // as images.
    QCOMPARE(form_->windowIcon().pixmap(32).toImage(),
             resources::ApplicationIcon().pixmap(32).toImage());
    QVERIFY(Control(*form_, "Panel3").isVisible());
    // isHidden() tells that the control itself is hidden; !isVisible() would also hold if merely a
    // parent were.
    QVERIFY(Control(*form_, "Image1").isHidden());
    // isVisible() takes no account of overlapping siblings, so the controls covered by the info
    // panel count as visible too.
    for (const char* shown : {"Panel1", "Panel2", "Image2", "PaintBox1", "Image3", "Button7"})
        QVERIFY2(Control(*form_, shown).isVisible(), shown);
    // Covered by the info panel, the vertical slider still has the keyboard focus.
    QCOMPARE(QApplication::focusWidget(), &Control(*form_, "ScrollBar2"));
}

void LayoutTest::slidersStartAtTheStoredSettings_data() {
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");

    QTest::newRow("ScrollBar2") << Qt::Vertical << -120 << 120;
    QTest::newRow("ScrollBar1") << Qt::Horizontal << -340 << 340;
}

void LayoutTest::slidersStartAtTheStoredSettings() {
    QFETCH(Qt::Orientation, orientation);
    QFETCH(int, minimum);
    QFETCH(int, maximum);

    const auto& slider = Control<QScrollBar>(*form_, QTest::currentDataTag());
    QCOMPARE(slider.orientation(), orientation);
    QCOMPARE(slider.minimum(), minimum);
    QCOMPARE(slider.maximum(), maximum);
    // Both sliders start at the same value, -70, although their ranges differ.
    QCOMPARE(slider.value(), -70);
    QCOMPARE(slider.singleStep(), 1);
    QCOMPARE(slider.pageStep(), 10);
    QCOMPARE(slider.invertedAppearance(), false);  // the minimum at the top or the left
    // A focus policy is a set of flags. Testing this bit accepts a stronger policy as well, as
    // long as Tab can reach the slider.
    QVERIFY(slider.focusPolicy() & Qt::TabFocus);
}

void LayoutTest::controlsStartInTheStoredState() {
    // A flat list of pairs, object name first and caption second. The loop takes two entries at a
    // time, so an added name needs its caption or the last access runs past the end.
    const QStringList captions = {"Button1",   "Start",         "Button3",   "Löschen",
                                  "Button2",   "Ende",          "Button4",   "Info",
                                  "Button7",   "zum Programm",  "CheckBox1", "Achsen",
                                  "CheckBox2", "Einsteinradius"};
    for (qsizetype i = 0; i < captions.size(); i += 2) {
        const auto& button = Control<QAbstractButton>(*form_, captions[i].toLatin1());
        QCOMPARE(button.text(), captions[i + 1]);
    }
    for (const char* name : {"Button1", "Button3", "Button2", "Button4", "Button7"}) {
        const auto& button = Control<QPushButton>(*form_, name);
        QVERIFY(button.isEnabled());
        // A default or auto-default button in a dialog can be clicked by Enter without having the
        // focus, so both properties must be off for Enter to act on the focused button alone.
        QVERIFY2(!button.isDefault() && !button.autoDefault(), name);
    }
    for (const char* name : {"CheckBox1", "CheckBox2"}) {
        const auto& box = Control<QCheckBox>(*form_, name);
        QVERIFY2(!box.isEnabled(), name);
        QVERIFY2(!box.isChecked(), name);
    }

    const auto& progress = Control<QProgressBar>(*form_, "ProgressBar1");
    QCOMPARE(progress.minimum(), 0);
    // The position at which a completed "Start" leaves the bar.
    QCOMPARE(progress.maximum(), 780);
    QCOMPARE(progress.value(), 0);
    QCOMPARE(progress.orientation(), Qt::Horizontal);

    const auto& edit1 = Control<QLineEdit>(*form_, "Edit1");
    const auto& edit2 = Control<QLineEdit>(*form_, "Edit2");
    QVERIFY(edit1.isEnabled());
    QVERIFY(edit1.isReadOnly());
    QVERIFY(!edit2.isEnabled());
    QVERIFY(edit2.isReadOnly());
    // Written when the window first became active.
    QCOMPARE(edit1.text(), QStringLiteral("-0.70"));
    // Both sliders stand at -70 and the read-outs show hundredths. The horizontal one keeps the
    // sign, the vertical one turns it round: -70 is shown as 0.70.
    QCOMPARE(edit2.text(), QStringLiteral("0.70"));

    const auto& credit = Control<QLabel>(*form_, "Label1");
    QVERIFY(!credit.text().isEmpty());
    QCOMPARE(credit.palette().color(QPalette::WindowText), QColor(Qt::white));
}

void LayoutTest::picturesFillTheirControls() {
    for (const char* name : {"Image1", "Image2", "Image3"}) {
        const auto& image = Control<ImageLabel>(*form_, name);
        // Equal sizes and no scaling mean that each pixel of the picture falls on one pixel of the
        // control.
        QCOMPARE(image.Picture().size(), image.size());
        QVERIFY(!image.hasScaledContents());
    }
}

void LayoutTest::coloursOnScreen_data() {
    QTest::addColumn<bool>("infoPanelShown");
    QTest::addColumn<QPoint>("clientPoint");
    QTest::addColumn<QColor>("colour");  // invalid: the desktop's button face

    // The points lie within the 800 × 600 headless screen that the window is maximised to.

    const QColor formColour(65, 65, 65);
    const QColor light = Qt::white;
    // Taken from the style's standard palette and not written as a number, because the bevel's
    // dark edge depends on the style.
    const QColor dark = QApplication::style()->standardPalette().color(QPalette::Dark);
    QTest::newRow("form") << false << QPoint(780, 300) << formColour;
    QTest::newRow("view panel") << false << QPoint(12, 440) << QColor(102, 102, 102);
    // The bevel is a raised one, light at the top and left, dark at the bottom and right. Panel1
    // starts at (8, 8) and measures 761 by 449, so its corners are (8, 8) and (768, 456), the
    // points of this row and the next.
    QTest::newRow("view panel's bevel, top left") << false << QPoint(8, 8) << light;
    QTest::newRow("view panel's bevel, bottom right") << false << QPoint(768, 456) << dark;
    QTest::newRow("control panel") << false << QPoint(20, 530) << QColor(87, 87, 87);
    QTest::newRow("control panel's bevel, top") << false << QPoint(400, 464) << light;
    QTest::newRow("check box frame") << false << QPoint(437, 475) << QColor();
    // Panel7 starts at row 472 and is 57 high, so its bottom edge is row 472 + 56 = 528.
    QTest::newRow("check box frame's bevel, bottom") << false << QPoint(350, 528) << dark;
    QTest::newRow("info panel") << true << QPoint(20, 600) << formColour;
    QTest::newRow("info panel's bevel, left") << true << QPoint(8, 300) << light;
    QTest::newRow("info panel's bevel, top") << true << QPoint(400, 8) << light;
}

void LayoutTest::coloursOnScreen() {
    QFETCH(bool, infoPanelShown);
    QFETCH(QPoint, clientPoint);
    QFETCH(QColor, colour);

    QWidget& infoPanel = Control(*form_, "Panel3");
    infoPanel.setVisible(infoPanelShown);
    // Lets the repaint caused by showing or hiding the panel happen before the screen is read.
    QCoreApplication::processEvents();
    if (!colour.isValid())
        colour = QApplication::style()->standardPalette().color(QPalette::Button);
    QCOMPARE(windowtest::ScreenPixels(*form_).pixelColor(clientPoint), colour);
}

void LayoutTest::captionsAreBoldAndTextRegular_data() {
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("pointSize");

    for (const char* caption :
         {"Button1", "Button3", "Button2", "Button4", "CheckBox1", "CheckBox2", "Button7"})
        QTest::newRow(caption) << true << 10;
    for (const char* text : {"Edit1", "Edit2", "Label1"})
        QTest::newRow(text) << false << 8;
}

void LayoutTest::captionsAreBoldAndTextRegular() {
    QFETCH(bool, bold);
    QFETCH(int, pointSize);

    // font() is the font in effect for the control, including whatever it inherits from its
    // parents.
    const QFont font = Control(*form_, QTest::currentDataTag()).font();
    QCOMPARE(font.bold(), bold);
    // pointSize() is -1 for a font that was sized in pixels, so this also requires a size given in
    // points.
    QCOMPARE(font.pointSize(), pointSize);
    // QFontInfo describes the font that was really found for the request, so a missing bold face
    // shows up here although font() still says bold.
    QCOMPARE(QFontInfo(font).bold(), bold);
}

// Selected, the read-out's text turns white on the highlight: every pixel of its strokes, the
// last "0"'s right stroke included, must stand against the highlight, not the white field.
void LayoutTest::selectedReadOutShowsEveryStroke() {
    // Edit1 lies under the info panel at the start, and the pixels are read from the screen, so
    // the panel has to go first.
    Control<QPushButton>(*form_, "Button7").click();  // "zum Programm"
    auto& edit = Control<QLineEdit>(*form_, "Edit1");
    const QRect field(edit.mapTo(form_.get(), QPoint(0, 0)), edit.size());
    // The 33 by 19 field shrinks to 31 by 17, columns 669 to 699 and rows 429 to 445.
    const QRect inside = field.adjusted(1, 1, -1, -1);  // within the black border
    // Runs the event loop for a moment, so that the window is repainted before the picture is
    // taken. The wait after selecting serves the same purpose.
    QTest::qWait(20);
    const QImage plain = windowtest::ScreenPixels(*form_);

    edit.setFocus();
    edit.selectAll();
    QTest::qWait(20);
    const QImage selected = windowtest::ScreenPixels(*form_);
    const QRgb highlight = edit.palette().color(QPalette::Highlight).rgb();
    const QRgb highlightedText = edit.palette().color(QPalette::HighlightedText).rgb();

    int strokes = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            // Dark pixels of the unselected text mark the strokes. The selected picture is
            // compared at the same places, so selecting must not shift the text.
            if (qGray(plain.pixel(x, y)) >= 128)
                continue;
            ++strokes;
            // The colour must match exactly, which holds only for text drawn without smoothed
            // edges.
            QCOMPARE(selected.pixel(x, y), highlightedText);
            // Beside a stroke lies either more of the stroke or the highlight.
            const bool strokeRight = qGray(plain.pixel(x + 1, y)) < 128;
            // In the last column, x + 1 is the field's black border. It counts as dark, so it is
            // taken for more of the stroke and not compared with the highlight.
            if (!strokeRight)
                QVERIFY2(selected.pixel(x + 1, y) == highlight,
                         qPrintable(
                             QStringLiteral("(%1, %2) is not on the highlight").arg(x + 1).arg(y)));
        }
    }
    // Without this, a blank field would pass, as no pixel would have been compared.
    QVERIFY(strokes > 0);
}

QTEST_MAIN(LayoutTest)
#include "LayoutTest.moc"
