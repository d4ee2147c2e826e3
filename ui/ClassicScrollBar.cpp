#include "ui/ClassicScrollBar.h"

#include <QKeyEvent>

void ClassicScrollBar::keyPressEvent(QKeyEvent* event) {
    SliderAction action;
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            action = SliderSingleStepSub;
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            action = SliderSingleStepAdd;
            break;
        case Qt::Key_PageUp:
            action = SliderPageStepSub;
            break;
        case Qt::Key_PageDown:
            action = SliderPageStepAdd;
            break;
        case Qt::Key_Home:
            action = SliderToMinimum;
            break;
        case Qt::Key_End:
            action = SliderToMaximum;
            break;
        default:
            QScrollBar::keyPressEvent(event);
            return;
    }
    // Clamps to the range; valueChanged fires only when the position moves.
    triggerAction(action);
    event->accept();
}
