// A "Start" that a handler's exception breaks off: the message is shown, and the window goes
// on working as before it, its "Ende", its close box and the next "Start" included.
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <memory>
#include <stdexcept>

#include "WindowFixture.h"
#include "lens/LensModel.h"
#include "render/LensedImagePass.h"
#include "render/QImagePixels.h"
#include "resources/BuiltInPictures.h"
#include "ui/Unit1.h"

using windowtest::Control;
using windowtest::FirstDifference;

class StartFailureTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void endeWorksAfterAFailedStart_data();
    void endeWorksAfterAFailedStart();
    void closeBoxWorksAfterAFailedStart();
    void endeDuringAFailedStartClosesAfterIt();
    void nextStartWorksAfterAFailedStart();

private:
    QPushButton& Button(const char* name) { return Control<QPushButton>(*form_, name); }
    QProgressBar& Progress() { return Control<QProgressBar>(*form_, "ProgressBar1"); }
    // The first time the progress bar is set to `position`, a handler of that change throws,
    // inside the running "Start". The message it causes is accepted once shown.
    void ThrowAtProgress(int position);
    // Clicks "Start", whose handler throws at `position`; returns the message shown.
    QString FailingStart(int position);

    std::unique_ptr<TForm1> form_;
    QString shown_;
};

void StartFailureTest::init() {
    form_ = windowtest::StartWindow();
    Button("Button7").click();
    shown_.clear();
}

void StartFailureTest::cleanup() {
    form_.reset();
}

void StartFailureTest::ThrowAtProgress(int position) {
    auto thrown = std::make_shared<bool>(false);
    connect(&Progress(), &QProgressBar::valueChanged, this, [this, position, thrown](int value) {
        if (value != position || *thrown)
            return;
        *thrown = true;
        QTimer::singleShot(0, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box) {
                shown_ = box->text();
                box->accept();
            }
        });
        throw std::runtime_error("Fehler im Fortschritt");
    });
}

QString StartFailureTest::FailingStart(int position) {
    ThrowAtProgress(position);
    Button("Button1").click();
    return shown_;
}

// Positions 1 to 540 come from the table, 540 to 780 from the pass: the handler throws while
// the table is computed, while the second core works on its rows, and after the last row.
void StartFailureTest::endeWorksAfterAFailedStart_data() {
    QTest::addColumn<int>("position");
    QTest::newRow("table") << 100;
    QTest::newRow("pass") << 400;
    QTest::newRow("last row") << 780;
}

void StartFailureTest::endeWorksAfterAFailedStart() {
    QFETCH(int, position);
    QCOMPARE(FailingStart(position), QStringLiteral("Fehler im Fortschritt"));
    QVERIFY(form_->isVisible());

    Button("Button2").click();
    QVERIFY(!form_->isVisible());
    // The bar, switched off for repainting while its position changed, repaints again.
    QVERIFY(Progress().updatesEnabled());
}

void StartFailureTest::closeBoxWorksAfterAFailedStart() {
    FailingStart(400);
    QVERIFY(form_->close());
    QVERIFY(!form_->isVisible());
}

void StartFailureTest::endeDuringAFailedStartClosesAfterIt() {
    // "Ende" clicked while the table is computed, handled at Start's own turn of the message
    // loop; the Start then fails in its pass.
    bool visibleAfterEnde = false;
    connect(&Progress(), &QProgressBar::valueChanged, this, [&](int value) {
        if (value == 540)
            QMetaObject::invokeMethod(
                this, [&] { Button("Button2").click(); }, Qt::QueuedConnection);
        if (value == 300)
            visibleAfterEnde = form_->isVisible();
    });
    FailingStart(600);
    QVERIFY(visibleAfterEnde);
    QVERIFY(!form_->isVisible());
}

void StartFailureTest::nextStartWorksAfterAFailedStart() {
    Control<QScrollBar>(*form_, "ScrollBar1").setValue(120);
    FailingStart(400);
    QVERIFY(!Control<QCheckBox>(*form_, "CheckBox1").isEnabled());

    Button("Button1").click();
    QVERIFY(Control<QCheckBox>(*form_, "CheckBox1").isEnabled());
    QCOMPARE(Progress().value(), 780);
    const QImage source = resources::SourcePicture();
    QImage expected(700, 400, QImage::Format_RGB32);
    lens::LensModel model;
    render::InitLensModel(model, render::SourceOf(source), render::SinkOf(expected), nullptr);
    model.offsets = lens::LensOffsetsAt(120, -70);
    render::LensedImagePass().RenderLensedImage(model, render::SourceOf(source),
                                                render::SinkOf(expected), nullptr);
    const QString difference = FirstDifference(form_->Result(), expected, QRect(0, 0, 700, 400));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

QTEST_MAIN(StartFailureTest)
#include "StartFailureTest.moc"
