/*
 * Keeps a plain-value model of what the window should show after each input. Commands and slider
 * moves change the model, while the key function only computes a new position and leaves it to the
 * caller to apply. Start fills the progress and enables the boxes; Loeschen and a real slider move
 * set the progress back to zero.
 */
#include "ExpectedState.h"

#include "QueuedInput.h"

#include <algorithm>

namespace robustness {

namespace {

constexpr int kPageStep = 10;

}  // namespace

void ExpectedState::Apply(Command command) {
    switch (command) {
        case Command::Start:
            boxesEnabled = true;
            achsen = einsteinradius = false;
            progress = kFullProgress;
            ++starts;
            break;
        case Command::Loeschen:
            boxesEnabled = false;
            achsen = einsteinradius = false;
            progress = 0;
            break;
        case Command::Ende:
            open = false;
            break;
        case Command::Info:
            infoPanelShown = true;
            break;
        case Command::ZumProgramm:
            infoPanelShown = false;
            break;
        case Command::ToggleAchsen:
            // While the boxes are disabled a toggle changes nothing, so after Loeschen it has no
            // effect until the next Start.
            achsen = boxesEnabled ? !achsen : achsen;
            break;
        case Command::ToggleEinsteinradius:
            einsteinradius = boxesEnabled ? !einsteinradius : einsteinradius;
            break;
    }
}

void ExpectedState::MoveSlider(int slider, int position) {
    int& current = slider == 1 ? slider1 : slider2;
    const int clamped = slider == 1 ? std::clamp(position, kSlider1Min, kSlider1Max)
                                    : std::clamp(position, kSlider2Min, kSlider2Max);
    // The comparison uses the clamped value: a move beyond the maximum while the slider is already
    // there changes nothing and keeps the progress.
    if (clamped != current) {
        current = clamped;
        progress = 0;
    }
}

int ExpectedState::SliderAfterKey(int slider, Qt::Key key) const {
    const int position = SliderPosition(slider);
    const int min = slider == 1 ? kSlider1Min : kSlider2Min;
    const int max = slider == 1 ? kSlider1Max : kSlider2Max;
    // Up and Left lower the position, Down and Right raise it. A page step near an end stops at
    // the limit: from three above the minimum, PageUp gives the minimum.
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            return std::max(min, position - 1);
        case Qt::Key_Down:
        case Qt::Key_Right:
            return std::min(max, position + 1);
        case Qt::Key_PageUp:
            return std::max(min, position - kPageStep);
        case Qt::Key_PageDown:
            return std::min(max, position + kPageStep);
        case Qt::Key_Home:
            return min;
        case Qt::Key_End:
            return max;
        default:
            return position;
    }
}

}  // namespace robustness
