#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>
#include <string>

#include "ExpectedState.h"
#include "QueuedInput.h"

class QCheckBox;
class QWidget;

namespace robustness {

// The command a click on a control gives, if it gives one.
std::optional<Command> CommandOf(const QString& control);

// 1 for ScrollBar1, 2 for ScrollBar2, otherwise 0.
int SliderNumber(const QWidget* widget);

// Where within a check box a click ticks or clears it: its box and its caption.
QRect CheckBoxClickArea(const QCheckBox& box);

// Where a click on the control lands, in the window's coordinates.
QPoint ClickPoint(const QWidget& form, const QString& control);

// Posts the batch's input to the window's event queue, as the platform queues input that
// arrives while the program is busy.
void PostBatch(QWidget& form, const QueuedBatch& batch);

// One line for the event log.
std::string Describe(const QueuedBatch& batch);

}  // namespace robustness
