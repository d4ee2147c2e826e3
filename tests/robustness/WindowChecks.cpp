/*
 * Compares the window with what it should show and returns an empty string on agreement, otherwise
 * a message about the first mismatch found. The control checks read widgets against ExpectedState.
 * The picture checks compare pixels: the view with ResultBitmap or with a redrawn overlay, and
 * ResultBitmap with a picture that LensedPictures computes separately for the same lens position.
 */
#include "WindowChecks.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QWidget>
#include <cstring>

#include "WindowFixture.h"
#include "lens/LensOffsets.h"
#include "render/Canvas.h"
#include "render/PixelViews.h"
#include "render/QImagePixels.h"
#include "render/ViewOverlays.h"
#include "resources/BuiltInPictures.h"
#include "ui/Unit1.h"
#include "ui/ViewSurface.h"

namespace robustness {

namespace {

using windowtest::Control;

// Lensed pictures kept to compare later "Start"s at the same lens position with.
constexpr std::size_t kKeptPictures = 48;
// The outermost disc of the lens marker, around the lens: columns and rows −33 … 32.
constexpr int kMarkerReach = 33;

// A read-out as the window must show it: hundredths with exactly two decimals.
QString ReadOut(int hundredths) {
    // Dividing by 100.0 keeps the fraction: -5 gives "-0.05". asprintf writes a decimal point
    // whatever the locale.
    return QString::asprintf("%.2f", hundredths / 100.0);
}

const QImage& View(const TForm1& form) {
    return Control<ViewSurface>(form, "PaintBox1").Surface();
}

QString Pixel(const QImage& image, int x, int y) {
    // Drops the alpha byte and pads to six hex digits, so qRgb(86, 86, 0) reads "565600".
    return QStringLiteral("%1").arg(image.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

}  // namespace

QString CheckControls(const TForm1& form, const ExpectedState& expected) {
    // Hidden and shown are opposites, so equal values mean a mismatch.
    if (Control(form, "Panel3").isHidden() == expected.infoPanelShown)
        return expected.infoPanelShown ? "the info panel is hidden" : "the info panel is shown";
    const auto& achsen = Control<QCheckBox>(form, "CheckBox1");
    const auto& einsteinradius = Control<QCheckBox>(form, "CheckBox2");
    if (achsen.isEnabled() != expected.boxesEnabled ||
        einsteinradius.isEnabled() != expected.boxesEnabled)
        return QStringLiteral("the overlay boxes should be %1")
            .arg(expected.boxesEnabled ? "enabled" : "disabled");
    if (achsen.isChecked() != expected.achsen)
        return QStringLiteral("\"Achsen\" should be %1").arg(expected.achsen ? "ticked" : "clear");
    if (einsteinradius.isChecked() != expected.einsteinradius)
        return QStringLiteral("\"Einsteinradius\" should be %1")
            .arg(expected.einsteinradius ? "ticked" : "clear");
    const int progress = Control<QProgressBar>(form, "ProgressBar1").value();
    if (progress != expected.progress)
        return QStringLiteral("progress bar at %1 instead of %2")
            .arg(progress)
            .arg(expected.progress);
    const int slider1 = Control<QScrollBar>(form, "ScrollBar1").value();
    const int slider2 = Control<QScrollBar>(form, "ScrollBar2").value();
    if (slider1 != expected.slider1 || slider2 != expected.slider2)
        return QStringLiteral("sliders at (%1, %2) instead of (%3, %4)")
            .arg(slider1)
            .arg(slider2)
            .arg(expected.slider1)
            .arg(expected.slider2);
    const QString edit1 = Control<QLineEdit>(form, "Edit1").text();
    const QString edit2 = Control<QLineEdit>(form, "Edit2").text();
    if (edit1 != ReadOut(slider1))
        return QStringLiteral("Edit1 reads %1 for position %2").arg(edit1).arg(slider1);
    // Edit2 shows the position with its sign reversed: -150 reads "1.50". Negating the integer
    // also keeps position 0 at "0.00", without a minus sign.
    if (edit2 != ReadOut(-slider2))
        return QStringLiteral("Edit2 reads %1 for position %2").arg(edit2).arg(slider2);
    return {};
}

// Expects the view to equal ResultBitmap outside the square around the lens marker. Axes or a ring
// in the view would count as differences, so this holds just after a "Start", before an overlay is
// ticked. Both images must have the same size and pixel layout, as rows are compared by the view's
// byte count.
QString CheckViewAfterStart(const TForm1& form, const ExpectedState& expected) {
    const QImage& view = View(form);
    const QImage& result = form.Result();
    const lens::LensOffsets lens = lens::LensOffsetsAt(expected.slider1, expected.slider2);
    const int cx = render::kViewCentreX + lens.LensOffsetX;
    const int cy = render::kViewCentreY + lens.LensOffsetY;
    // QRect built from two points includes both corners, hence the - 1. With cx at 100 the square
    // spans columns 67 to 132.
    const QRect marker(QPoint(cx - kMarkerReach, cy - kMarkerReach),
                       QPoint(cx + kMarkerReach - 1, cy + kMarkerReach - 1));
    for (int y = 0; y < view.height(); ++y) {
        // Whole rows at once; a row that differs is searched pixel by pixel.
        if (std::memcmp(view.constScanLine(y), result.constScanLine(y),
                        std::size_t(view.bytesPerLine())) == 0)
            continue;
        for (int x = 0; x < view.width(); ++x) {
            // Inside the square, differences are expected and passed over; the marker itself is
            // tested at one pixel below.
            if (!marker.contains(x, y) && view.pixel(x, y) != result.pixel(x, y))
                return QStringLiteral(
                           "after \"Start\" the view shows %1 at (%2, %3), "
                           "ResultBitmap %4")
                    .arg(Pixel(view, x, y))
                    .arg(x)
                    .arg(y)
                    .arg(Pixel(result, x, y));
        }
    }
    // The outermost disc's leftmost pixel on the lens's row: its outline, or its fill where a
    // dotted outline leaves a gap.
    const QRgb outline = qRgb(86, 86, 0);
    const QRgb fill = qRgb(133, 86, 0);
    // Near the edge the marker's left end can fall outside the view: with cx at 20 it would be
    // column -13. There is then no pixel to test, and the marker test is skipped.
    const bool seen = view.rect().contains(marker.left(), cy);
    if (seen && view.pixel(marker.left(), cy) != outline && view.pixel(marker.left(), cy) != fill)
        return QStringLiteral("after \"Start\" no lens marker at (%1, %2)").arg(cx).arg(cy);
    return {};
}

// Repeats the tick on a copy of the earlier view with the renderer's own drawing functions, then
// expects the same pixels. Any toggle other than ToggleAchsen is taken as the ring.
QString CheckOverlayTicked(const TForm1& form, const ExpectedState& expected,
                           const QImage& viewBefore, Command toggle) {
    // A deep copy, so that drawing on it leaves the caller's snapshot alone.
    QImage wanted = viewBefore.copy();
    render::Canvas canvas(wanted);
    if (toggle == Command::ToggleAchsen)
        render::DrawAxes(canvas);
    else
        render::DrawEinsteinRing(canvas, lens::LensOffsetsAt(expected.slider1, expected.slider2));
    const QImage& view = View(form);
    if (view == wanted)
        return {};
    const QString difference = windowtest::FirstDifference(view, wanted, view.rect());
    return QStringLiteral("after ticking %1 the view differs at %2")
        .arg(toggle == Command::ToggleAchsen ? "\"Achsen\"" : "\"Einsteinradius\"", difference);
}

// Compares the window's picture with the renderer's for the position, which is computed once and
// then reused while it is kept.
QString LensedPictures::Check(const QImage& result, std::pair<int, int> position) {
    const auto kept = kept_.find(position);
    const QImage wanted = kept != kept_.end() ? kept->second : RendererPicture(position);
    // The first 48 positions stay for good and nothing is evicted; further ones are rendered at
    // each check. What is kept is the renderer's picture, not the window's, so a wrong result
    // cannot become the standard for later checks.
    if (kept == kept_.end() && kept_.size() < kKeptPictures)
        kept_.emplace(position, wanted);
    if (result == wanted)
        return {};
    return QStringLiteral("ResultBitmap is not the renderer's picture for (%1, %2): %3")
        .arg(position.first)
        .arg(position.second)
        .arg(windowtest::FirstDifference(result, wanted, result.rect()));
}

// As gravitationslinsen-render makes it: the source picture, lensed at the position.
QImage LensedPictures::RendererPicture(std::pair<int, int> position) {
    const QImage source = resources::SourcePicture();
    QImage picture(render::kViewWidth, render::kViewHeight, QImage::Format_RGB32);
    lens::LensModel model;
    render::InitLensModel(model, render::SourceOf(source), render::SinkOf(picture), nullptr);
    // The offsets belong to this position and must be in the model before the pass runs;
    // InitLensModel is not given the position.
    model.offsets = lens::LensOffsetsAt(position.first, position.second);
    pass_.RenderLensedImage(model, render::SourceOf(source), render::SinkOf(picture), nullptr);
    return picture;
}

}  // namespace robustness
