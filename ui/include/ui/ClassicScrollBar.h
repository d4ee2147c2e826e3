#pragma once

#include <QScrollBar>

// A scroll bar that answers the keys as the classic desktop's do, in either orientation: Up
// and Left step towards the minimum, Down and Right towards the maximum, Page Up and Page
// Down move by a page, Home and End go to the minimum and the maximum. QScrollBar alone turns
// Left and Right round.
class ClassicScrollBar : public QScrollBar {
    Q_OBJECT

public:
    using QScrollBar::QScrollBar;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
