/*
 * Holds one batch and compares each reported position with the moment the batch waits for. A batch
 * is handed out at most once, and arming another replaces it and forgets any reset seen.
 */
#include "ArmedBatch.h"

#include <utility>

namespace robustness {

void ArmedBatch::Arm(QueuedBatch batch) {
    batch_ = std::move(batch);
    progressWasReset_ = false;
}

std::optional<QueuedBatch> ArmedBatch::Due(int position) {
    if (!batch_)
        return std::nullopt;
    bool due = false;
    switch (batch_->phase) {
        case Phase::Table:
            due = position == batch_->trigger;
            break;
        case Phase::LoeschenTurn:
            due = position == 0;
            break;
        case Phase::Pass:
            // The test comes before the flag is updated, so the reset itself does not release a
            // batch with trigger 0; the next position 0 does.
            due = progressWasReset_ && position == batch_->trigger;
            progressWasReset_ = progressWasReset_ || position == 0;
            break;
        case Phase::BeforeStart:
            break;
    }
    return due ? Disarm() : std::nullopt;
}

std::optional<QueuedBatch> ArmedBatch::Disarm() {
    std::optional<QueuedBatch> batch = std::move(batch_);
    // A moved-from optional still holds a value, so without the reset Armed() would stay true.
    batch_.reset();
    return batch;
}

}  // namespace robustness
