#pragma once

#include <Qt>

#include "lens/LensOffsets.h"

namespace robustness {

// The user commands, as the window's handlers receive them.
enum class Command {
    Start,
    Loeschen,
    Ende,  // "Ende" or the close box
    Info,
    ZumProgramm,
    ToggleAchsen,
    ToggleEinsteinradius,
};

// What each event leaves behind in the window, as the state table of the program's events
// says: the info panel, the overlay boxes, the progress bar, the slider positions behind the
// read-outs, and how many "Start"s have changed ResultBitmap.
struct ExpectedState {
    static constexpr int kSlider1Min = -lens::kPositionLimitX, kSlider1Max = lens::kPositionLimitX;
    static constexpr int kSlider2Min = -lens::kPositionLimitY, kSlider2Max = lens::kPositionLimitY;

    bool open = true;
    bool infoPanelShown = true;
    bool boxesEnabled = false;
    bool achsen = false;
    bool einsteinradius = false;
    int progress = 0;
    int slider1 = lens::kStartPositionX;
    int slider2 = lens::kStartPositionY;
    int starts = 0;

    void Apply(Command command);
    // A slider set to `position` (clamped to its range); the bar drops to 0 only if it moved.
    void MoveSlider(int slider, int position);
    // Where a key pressed on the slider leaves it; keys that do not move sliders leave it.
    int SliderAfterKey(int slider, Qt::Key key) const;
    int SliderPosition(int slider) const { return slider == 1 ? slider1 : slider2; }
};

}  // namespace robustness
