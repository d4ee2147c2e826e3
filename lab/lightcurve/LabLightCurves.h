#pragma once

namespace lab {

class LabWindow;

namespace lightcurve {
class LightCurvePanel;
}

// Puts the light curves into the lab window: the panel beside the source view, the track over
// the source view, and the source riding on the track as it plays. The panel follows the
// window's scene; it moves the source only when the user plays, steps or changes the track.
lightcurve::LightCurvePanel* AddLightCurves(LabWindow& window);

}  // namespace lab
