#pragma once

#include <optional>

#include "QueuedInput.h"

namespace robustness {

// Input held back until a running "Start" reaches the moment its batch names, told by the
// progress positions the "Start" sets: a table entry, the reset before the turn of "Löschen",
// or a row of the pass (after that reset).
class ArmedBatch {
public:
    void Arm(QueuedBatch batch);
    bool Armed() const { return batch_.has_value(); }
    // The batch, when `position` is its moment; it is disarmed then.
    std::optional<QueuedBatch> Due(int position);
    // The batch whose moment never came.
    std::optional<QueuedBatch> Disarm();

private:
    std::optional<QueuedBatch> batch_;
    bool progressWasReset_ = false;
};

}  // namespace robustness
