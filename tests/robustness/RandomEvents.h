#pragma once

#include <Qt>
#include <cstdint>
#include <random>

#include "QueuedInput.h"

namespace robustness {

// What a session does next.
enum class EventKind {
    ClickControl,
    ClickPoint,
    ClickSlider,
    Key,
    SetSlider,
    Start,
    Loeschen,
    Info,
    ZumProgramm,
    CheckBox,
    StartWithQueuedInput,
    Ende,
    CloseBox,
};

struct NamedKey {
    Qt::Key key;
    const char* name;
};
// The keys a session presses; the first kSliderKeys move a slider.
inline constexpr NamedKey kKeys[] = {
    {Qt::Key_Left, "Left"},       {Qt::Key_Right, "Right"},   {Qt::Key_Up, "Up"},
    {Qt::Key_Down, "Down"},       {Qt::Key_PageUp, "PgUp"},   {Qt::Key_PageDown, "PgDn"},
    {Qt::Key_Home, "Home"},       {Qt::Key_End, "End"},       {Qt::Key_Tab, "Tab"},
    {Qt::Key_Backtab, "Backtab"}, {Qt::Key_Return, "Return"}, {Qt::Key_Enter, "Enter"},
    {Qt::Key_Space, "Space"},     {Qt::Key_Escape, "Esc"},
};
inline constexpr int kSliderKeys = 8;

const char* KeyName(Qt::Key key);
// Return, Enter and Space click a focused button.
bool ActivatesButton(Qt::Key key);

// Every random choice of a session, drawn from one seeded generator, so that the seed and the
// number of events replay a run.
class RandomEvents {
public:
    explicit RandomEvents(std::uint64_t seed) : random_(seed) {}

    int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
    bool OneIn(int n) { return Below(n) == 0; }

    EventKind NextKind();
    Qt::Key AnyKey() { return kKeys[Below(std::size(kKeys))].key; }
    // Input to queue around a "Start", and when.
    QueuedBatch Batch();

private:
    QueuedInput QueuedOne();

    std::mt19937_64 random_;
};

}  // namespace robustness
