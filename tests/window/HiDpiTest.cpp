// The window on a screen with more device pixels than layout pixels (run with QT_SCALE_FACTOR
// at 2 and at 1.5): the read-outs are drawn with a scalable face at the screen's resolution,
// and the view is pixel-doubled at a whole ratio and smooth at a fractional one.
#include <QFontInfo>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <cmath>

#include "WindowFixture.h"
#include "ui/Unit1.h"
#include "ui/ViewSurface.h"

using windowtest::Control;

namespace {

// What `widget` shows, in device pixels. The offscreen screen is smaller than the window, so
// the widget is drawn on its own rather than taken from the screen.
QImage DevicePixels(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The bounding box of the dark pixels, text on a white field, inside `area`.
QRect InkBox(const QImage& image, const QRect& area) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

int LargestChannelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

}  // namespace

class HiDpiTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { form_.reset(); }

    void readOutsUseAScalableFace_data();
    void readOutsUseAScalableFace();
    void viewIsPixelDoubledAtAWholeRatio();
    void viewIsSmoothAtAFractionalRatio();

private:
    qreal Ratio() const { return form_->devicePixelRatioF(); }

    std::unique_ptr<TForm1> form_;
};

void HiDpiTest::init() {
    form_ = windowtest::StartWindow();
    QVERIFY2(Ratio() != 1.0, "run with QT_SCALE_FACTOR set to a ratio other than 1");
    Control<QAbstractButton>(*form_, "Button7").click();  // "zum Programm"
    QTest::qWait(50);
}

void HiDpiTest::readOutsUseAScalableFace_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("Edit1") << "-0.70";
    QTest::newRow("Edit2") << "0.70";
}

// A bitmap strike stays 8 device pixels high whatever the ratio; a scalable face grows with it.
void HiDpiTest::readOutsUseAScalableFace() {
    QFETCH(QString, text);
    auto& edit = Control<QLineEdit>(*form_, QTest::currentDataTag());
    QCOMPARE(edit.text(), text);
    QVERIFY(QFontInfo(edit.font()).family() != QStringLiteral("MS Sans Serif"));

    const QImage field = DevicePixels(edit);
    // Inside the black border.
    const int border = qCeil(Ratio()) + 1;
    const QRect ink = InkBox(field, field.rect().adjusted(border, border, -border, -border));
    QVERIFY2(ink.isValid(), "no text in the read-out");
    // Digits of the 8-point face are about 8 layout pixels high.
    QVERIFY2(ink.height() >= 7 * Ratio(),
             qPrintable(QStringLiteral("the text is %1 device pixels high").arg(ink.height())));
    QVERIFY2(ink.width() >= 3 * 5 * Ratio(),
             qPrintable(QStringLiteral("the text is %1 device pixels wide").arg(ink.width())));
}

void HiDpiTest::viewIsPixelDoubledAtAWholeRatio() {
    const int ratio = qRound(Ratio());
    if (ratio != Ratio())
        QSKIP("a fractional ratio");
    auto& viewSurface = Control<ViewSurface>(*form_, "PaintBox1");
    const QImage view = DevicePixels(viewSurface);
    const QImage& surface = viewSurface.Surface();
    QCOMPARE(view.size(), surface.size() * ratio);
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x)
            if (view.pixel(x, y) != surface.pixel(x / ratio, y / ratio))
                QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2) is not view pixel (%3, %4)")
                                     .arg(x)
                                     .arg(y)
                                     .arg(x / ratio)
                                     .arg(y / ratio)));
}

// Interpolated: no uneven blocks of repeated pixels, and at the display picture's one pixel
// wide vertical line the colour falls off over device pixels between line and background.
void HiDpiTest::viewIsSmoothAtAFractionalRatio() {
    if (qRound(Ratio()) == Ratio())
        QSKIP("a whole ratio");
    auto& viewSurface = Control<ViewSurface>(*form_, "PaintBox1");
    const QImage view = DevicePixels(viewSurface);
    const QImage& surface = viewSurface.Surface();
    QCOMPARE(view.size(), (QSizeF(surface.size()) * Ratio()).toSize());

    QImage smooth(view.size(), QImage::Format_RGB32);
    smooth.setDevicePixelRatio(Ratio());
    {
        QPainter painter(&smooth);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(0, 0, surface);
    }
    int largest = 0;
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x)
            largest =
                std::max(largest, LargestChannelDifference(view.pixel(x, y), smooth.pixel(x, y)));
    QVERIFY2(largest <= 2,
             qPrintable(QStringLiteral("off by %1 from the smooth picture").arg(largest)));

    // Row 300 of the view crosses the line at column 350, far from the marker.
    const int y = qRound(300 * Ratio());
    const QRgb line = surface.pixel(350, 300);
    const QRgb background = surface.pixel(340, 300);
    int between = 0;
    for (int x = qRound(345 * Ratio()); x <= qRound(355 * Ratio()); ++x) {
        const QRgb c = view.pixel(x, y);
        between += c != line && c != background;
    }
    QVERIFY2(between > 0, "the line's edges are not interpolated");
}

QTEST_MAIN(HiDpiTest)
#include "HiDpiTest.moc"
