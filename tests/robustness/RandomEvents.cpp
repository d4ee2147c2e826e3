/*
 * Turns numbers from the session's seeded generator into event kinds and into batches of input to
 * queue around a "Start". NextKind makes a weighted choice; Batch picks a phase, a progress
 * position that suits it and the inputs, which it gets from QueuedOne. All draws come from one
 * sequence, so adding, dropping or reordering a draw changes what a given seed replays.
 */
#include "RandomEvents.h"

#include <utility>

#include "ExpectedState.h"

namespace robustness {

namespace {

constexpr int kLastTableEntry = 540;
constexpr int kFirstPassRow = 300;

}  // namespace

const char* KeyName(Qt::Key key) {
    for (const NamedKey& named : kKeys) {
        if (named.key == key)
            return named.name;
    }
    return "?";
}

bool ActivatesButton(Qt::Key key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

EventKind RandomEvents::NextKind() {
    // Weights in thousandths. "Ende" and the close box are rare: each ends the program, and
    // the window is opened again.
    static const std::pair<EventKind, int> kWeights[] = {
        {EventKind::ClickControl, 150},
        {EventKind::ClickPoint, 80},
        {EventKind::ClickSlider, 100},
        {EventKind::Key, 260},
        {EventKind::SetSlider, 100},
        {EventKind::Start, 60},
        {EventKind::Loeschen, 50},
        {EventKind::Info, 20},
        {EventKind::ZumProgramm, 40},
        {EventKind::CheckBox, 90},
        {EventKind::StartWithQueuedInput, 50},
        {EventKind::Ende, 1},
        {EventKind::CloseBox, 1},
    };
    int total = 0;
    for (const auto& [kind, weight] : kWeights)
        total += weight;
    // The pick runs from 0 to total - 1 and is reduced by each weight it passes. A pick of 200 is
    // not below 150, becomes 50, and 50 is below 80, so it means ClickPoint.
    int pick = Below(total);
    for (const auto& [kind, weight] : kWeights) {
        if (pick < weight)
            return kind;
        pick -= weight;
    }
    return EventKind::Key;
}

QueuedInput RandomEvents::QueuedOne() {
    switch (Below(10)) {
        case 0:
        case 1:
            return QueuedInput::Of(QueuedInput::Click, "Button1");
        case 2:
        case 3:
            return QueuedInput::Of(QueuedInput::Click, "Button3");
        case 4:
            return QueuedInput::Of(QueuedInput::Click, OneIn(2) ? "CheckBox1" : "CheckBox2");
        case 5:
            return QueuedInput::Of(QueuedInput::Click, OneIn(2) ? "Button4" : "Button7");
        case 6:
        case 7: {
            QueuedInput input = QueuedInput::Of(QueuedInput::SliderKey, {}, 1 + Below(2));
            // Relies on the keys that move a slider standing first in kKeys.
            input.key = kKeys[Below(kSliderKeys)].key;
            return input;
        }
        default: {
            QueuedInput input = QueuedInput::Of(QueuedInput::SliderSet, {}, 1 + Below(2));
            // Both ends of the range can come up. The formula needs ranges symmetric about 0: 2 *
            // max + 1 values, shifted down by max.
            input.position =
                input.slider == 1
                    ? Below(2 * ExpectedState::kSlider1Max + 1) + ExpectedState::kSlider1Min
                    : Below(2 * ExpectedState::kSlider2Max + 1) + ExpectedState::kSlider2Min;
            return input;
        }
    }
}

QueuedBatch RandomEvents::Batch() {
    QueuedBatch batch;
    // The 4 is the number of Phase enumerators, which count up from 0.
    batch.phase = static_cast<Phase>(Below(4));
    switch (batch.phase) {
        case Phase::Table:
            batch.trigger = 1 + Below(kLastTableEntry);
            break;
        case Phase::Pass:
            // Below(481) gives 0 to 480, so the trigger lies from 300 to 780 with both ends
            // included.
            batch.trigger = kFirstPassRow + Below(kFullProgress - kFirstPassRow + 1);
            break;
        default:
            break;
    }
    const int count = 1 + Below(4);
    for (int n = 0; n < count; ++n)
        batch.inputs.push_back(QueuedOne());
    // Rarely the program is ended while "Start" runs; it closes only once "Start" is done.
    if (OneIn(60))
        batch.inputs.push_back(QueuedInput::Of(QueuedInput::Click, "Button2"));
    else if (OneIn(60))
        batch.inputs.push_back(QueuedInput::Of(QueuedInput::CloseBox));
    return batch;
}

}  // namespace robustness
