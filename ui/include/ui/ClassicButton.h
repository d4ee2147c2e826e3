#pragma once

#include <QPushButton>

// A push button that Enter and Return click while it has the keyboard focus, as Space does.
// Outside a dialog QPushButton answers Space only; no button here is a default button.
class ClassicButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
