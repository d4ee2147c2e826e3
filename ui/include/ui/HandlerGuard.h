#pragma once

#include <functional>

class QWidget;

// Runs an event handler. An exception that escapes it is shown in a message box over
// `parent`, and the program goes on; what the handler did before it stays done.
void RunHandler(QWidget* parent, const std::function<void()>& handler);
