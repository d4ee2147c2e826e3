// The keyboard: sliders answer the arrows, the page keys, Home and End; Enter clicks the
// focused button and Esc clicks nothing; Tab follows the stored order past what cannot take
// the focus.
#include <QAbstractButton>
#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <map>

#include "WindowFixture.h"
#include "ui/Unit1.h"

using windowtest::Control;

// Sends key presses to the real window and checks what they change: a slider's value, the buttons'
// click signals or the focus. Each test slot reads its row from the matching _data slot, looks a
// control up by object name, gives it the focus and then presses the key. The key goes to whatever
// holds the focus, so the focus has to be set before the press. QTest runs init() and cleanup()
// around every row, so each row gets a form of its own and no slider position or hidden panel
// carries over.
class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void init() { form_ = windowtest::StartWindow(); }
    void cleanup() { form_.reset(); }

    void slidersAnswerTheKeys_data();
    void slidersAnswerTheKeys();
    void enterClicksOnlyTheFocusedButton_data();
    void enterClicksOnlyTheFocusedButton();
    void tabFollowsTheStoredOrder_data();
    void tabFollowsTheStoredOrder();

private:
    // The target is looked up at each call, so a second Tab starts from where the first one led.
    // Some widget must have the focus, since focusWidget() is null otherwise.
    static void Press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    std::unique_ptr<TForm1> form_;
};

void KeyboardTest::slidersAnswerTheKeys_data() {
    QTest::addColumn<QString>("slider");
    QTest::addColumn<int>("start");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("expected");

    // Both orientations alike: up and left towards the minimum, down and right towards the
    // maximum.
    for (const char* slider : {"ScrollBar2", "ScrollBar1"}) {
        // The arrows move by the single step of 1 and the page keys by the page step of 10: -70
        // becomes -69 or -71, and -60 or -80.
        QTest::addRow("%s Down", slider) << slider << -70 << Qt::Key_Down << -69;
        QTest::addRow("%s Right", slider) << slider << -70 << Qt::Key_Right << -69;
        QTest::addRow("%s Up", slider) << slider << -70 << Qt::Key_Up << -71;
        QTest::addRow("%s Left", slider) << slider << -70 << Qt::Key_Left << -71;
        QTest::addRow("%s Page Down", slider) << slider << -70 << Qt::Key_PageDown << -60;
        QTest::addRow("%s Page Up", slider) << slider << -70 << Qt::Key_PageUp << -80;
    }
    // Starting from 5, between the two ends, both Home and End have to move the slider.
    QTest::newRow("ScrollBar2 Home") << "ScrollBar2" << 5 << Qt::Key_Home << -120;
    QTest::newRow("ScrollBar2 End") << "ScrollBar2" << 5 << Qt::Key_End << 120;
    QTest::newRow("ScrollBar1 Home") << "ScrollBar1" << 5 << Qt::Key_Home << -340;
    QTest::newRow("ScrollBar1 End") << "ScrollBar1" << 5 << Qt::Key_End << 340;
    // 115 + 10 would be 125, past the maximum of 120, so the slider moves by 5 only and still
    // reports one change.
    QTest::newRow("Page Down clamped to Max") << "ScrollBar2" << 115 << Qt::Key_PageDown << 120;
    QTest::newRow("Page Up clamped to Min") << "ScrollBar1" << -335 << Qt::Key_PageUp << -340;
    QTest::newRow("Down at Max") << "ScrollBar2" << 120 << Qt::Key_Down << 120;
    QTest::newRow("Left at Min") << "ScrollBar1" << -340 << Qt::Key_Left << -340;
    QTest::newRow("End at Max") << "ScrollBar1" << 340 << Qt::Key_End << 340;
}

void KeyboardTest::slidersAnswerTheKeys() {
    QFETCH(QString, slider);
    QFETCH(int, start);
    QFETCH(Qt::Key, key);
    QFETCH(int, expected);

    auto& bar = Control<QScrollBar>(*form_, slider.toLatin1());
    bar.setValue(start);
    bar.setFocus();
    // Attached only after setValue(), so that moving the slider to its start position is not
    // counted.
    QSignalSpy changes(&bar, &QScrollBar::valueChanged);

    Press(key);

    QCOMPARE(bar.value(), expected);
    // A key that leaves the position where it was reports no change.
    QCOMPARE(changes.count(), expected == start ? 0 : 1);
}

void KeyboardTest::enterClicksOnlyTheFocusedButton_data() {
    QTest::addColumn<QString>("focused");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("clicked");  // empty: none

    // Qt has separate codes for the main Return key and the keypad's Enter; the rows press both.
    QTest::newRow("Return on Info") << "Button4" << Qt::Key_Return << "Button4";
    QTest::newRow("Enter on Löschen") << "Button3" << Qt::Key_Enter << "Button3";
    QTest::newRow("Return on zum Programm") << "Button7" << Qt::Key_Return << "Button7";
    QTest::newRow("Space on Löschen") << "Button3" << Qt::Key_Space << "Button3";
    QTest::newRow("Esc on Ende") << "Button2" << Qt::Key_Escape << "";
    QTest::newRow("Esc on a slider") << "ScrollBar1" << Qt::Key_Escape << "";
    QTest::newRow("Return on a slider") << "ScrollBar2" << Qt::Key_Return << "";
    QTest::newRow("Return on a read-out") << "Edit1" << Qt::Key_Return << "";
}

void KeyboardTest::enterClicksOnlyTheFocusedButton() {
    QFETCH(QString, focused);
    QFETCH(Qt::Key, key);
    QFETCH(QString, clicked);

    std::map<QString, std::unique_ptr<QSignalSpy>> clicks;
    // Every button is watched, check boxes included, so a click that lands on the wrong one is
    // noticed too. The map is keyed by object name, which must therefore be unique among the
    // buttons.
    for (QAbstractButton* button : form_->findChildren<QAbstractButton*>())
        clicks[button->objectName()] =
            std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked);
    Control(*form_, focused.toLatin1()).setFocus();

    Press(key);

    for (const auto& [button, spy] : clicks)
        QCOMPARE(spy->count(), button == clicked ? 1 : 0);
}

void KeyboardTest::tabFollowsTheStoredOrder_data() {
    QTest::addColumn<bool>("infoPanelShown");
    QTest::addColumn<bool>("checkBoxesEnabled");
    // Where Tab leads from ScrollBar2, round to ScrollBar2.
    QTest::addColumn<QStringList>("order");

    // Edit2 is disabled and the progress bar is no tab stop.
    QTest::newRow("at start") << true << false
                              << QStringList{"ScrollBar1", "Edit1",   "Button1", "Button3",
                                             "Button2",    "Button4", "Button7", "ScrollBar2"};
    QTest::newRow("check boxes enabled")
        << true << true
        << QStringList{"ScrollBar1", "Edit1",     "Button1",   "Button3", "Button2",
                       "Button4",    "CheckBox1", "CheckBox2", "Button7", "ScrollBar2"};
    // Button7 is a child of Panel3, so hiding the panel takes it out of the round.
    QTest::newRow("info panel hidden")
        << false << true
        << QStringList{"ScrollBar1", "Edit1",     "Button1",   "Button3",   "Button2",
                       "Button4",    "CheckBox1", "CheckBox2", "ScrollBar2"};
}

void KeyboardTest::tabFollowsTheStoredOrder() {
    QFETCH(bool, infoPanelShown);
    QFETCH(bool, checkBoxesEnabled);
    QFETCH(QStringList, order);

    Control(*form_, "Panel3").setVisible(infoPanelShown);
    Control(*form_, "CheckBox1").setEnabled(checkBoxesEnabled);
    Control(*form_, "CheckBox2").setEnabled(checkBoxesEnabled);
    Control(*form_, "ScrollBar2").setFocus();

    QStringList forwards;
    // One press per entry closes the circle: with the eight entries of "at start", the eighth Tab
    // must be back on ScrollBar2.
    for (qsizetype i = 0; i < order.size(); ++i) {
        Press(Qt::Key_Tab);
        forwards << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(forwards, order);

    QStringList backwards;
    for (qsizetype i = 0; i < order.size(); ++i) {
        Press(Qt::Key_Backtab);
        // Prepending turns the backward walk round, so that it reads in the forward order.
        backwards.prepend(QApplication::focusWidget()->objectName());
    }
    // Shift+Tab retraces the same steps: from ScrollBar2 back round to ScrollBar2.
    QStringList expectedBackwards = order;
    // Going backwards, ScrollBar2 is reached last and so ends up in front: a forward order of A,
    // B, ScrollBar2 is expected here as ScrollBar2, A, B.
    expectedBackwards.prepend(expectedBackwards.takeLast());
    QCOMPARE(backwards, expectedBackwards);
}

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
