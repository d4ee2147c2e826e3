#pragma once

#include <QString>
#include <Qt>
#include <utility>
#include <vector>

namespace robustness {

// When input queued around a "Start" is posted: before it, while it computes the table (at
// a progress position from 1 to 540), at the progress reset before the turn of "Löschen",
// or during the pass (at a position from 300 to 780).
enum class Phase { BeforeStart, Table, LoeschenTurn, Pass };

// The progress bar's position when the pass has drawn its last row.
inline constexpr int kFullProgress = 780;

inline const char* PhaseName(Phase phase) {
    switch (phase) {
        case Phase::BeforeStart:
            return "before";
        case Phase::Table:
            return "table";
        case Phase::LoeschenTurn:
            return "loeschen-turn";
        case Phase::Pass:
            return "pass";
    }
    return "?";
}

struct QueuedInput {
    enum Kind { Click, SliderKey, SliderSet, CloseBox } kind = Click;
    QString control;  // Click: the control whose centre is clicked
    int slider = 0;
    Qt::Key key = Qt::Key_unknown;
    int position = 0;

    static QueuedInput Of(Kind kind, QString control = {}, int slider = 0) {
        QueuedInput input;
        input.kind = kind;
        input.control = std::move(control);
        input.slider = slider;
        return input;
    }
};

struct QueuedBatch {
    Phase phase = Phase::BeforeStart;
    int trigger = 0;  // the progress position at which it is posted
    std::vector<QueuedInput> inputs;
};

}  // namespace robustness
