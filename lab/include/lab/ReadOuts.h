#pragma once

#include <QPointF>
#include <QString>
#include <optional>

#include "lab/LensSystem.h"
#include "lab/SidePanel.h"

namespace lab {

// "(40, −10) px = (0,42, −0,11) θE", with the locale's decimal separator.
QString PositionText(QPointF position, double thetaE);

// The read-outs for the source centre of `scene`.
ReadOutTexts MakeReadOuts(const Scene& scene, const LensSystem& lens);

// The status bar's ray probe for the angle under the mouse: θ, where the ray meets the source
// and the magnification there.
QString ProbeText(QPointF angle, const Scene& scene, const LensSystem& lens);

}  // namespace lab
