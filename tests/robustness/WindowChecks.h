#pragma once

#include <QImage>
#include <QString>
#include <map>
#include <utility>

#include "ExpectedState.h"
#include "render/LensedImagePass.h"

class TForm1;

namespace robustness {

// Each check returns the first rule the window breaks, or an empty string.

// The controls: info panel, overlay boxes, progress bar, sliders and read-outs.
QString CheckControls(const TForm1& form, const ExpectedState& expected);

// After a "Start" with the view in sight: the view shows ResultBitmap everywhere but under
// the lens marker, and the marker's outermost disc sits around the lens.
QString CheckViewAfterStart(const TForm1& form, const ExpectedState& expected);

// After ticking an overlay box with the view in sight: the view is what it was before with
// that overlay drawn over it, at the sliders' lens position.
QString CheckOverlayTicked(const TForm1& form, const ExpectedState& expected,
                           const QImage& viewBefore, Command toggle);

// The lensed pictures of the "Start"s of a session: each must be the picture the command-line
// renderer makes for the lens position the pass used.
class LensedPictures {
public:
    QString Check(const QImage& result, std::pair<int, int> position);

private:
    QImage RendererPicture(std::pair<int, int> position);

    render::LensedImagePass pass_;
    std::map<std::pair<int, int>, QImage> kept_;
};

}  // namespace robustness
