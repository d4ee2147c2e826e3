#include "ui/ReadOutEdit.h"

#include <QPainter>

void ReadOutEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!hasSelectedText())
        return;
    // The line edit places its cursor rectangle 5 pixels left of the cursor; from the cursor,
    // the advances give where the text starts and where the selection ends.
    const QFontMetrics metrics = fontMetrics();
    const QRect cursor = cursorRect();
    const QString shown = displayText();
    const int textLeft = cursor.x() + 5 - metrics.horizontalAdvance(shown.left(cursorPosition()));
    const int selectionEnd = selectionStart() + selectedText().size();
    const int column = textLeft + metrics.horizontalAdvance(shown.left(selectionEnd));
    const QRect extra(column, cursor.y(), 1, metrics.height());

    QPainter painter(this);
    painter.setClipRect(extra & contentsRect());
    painter.fillRect(extra, palette().brush(QPalette::Highlight));
    painter.setPen(palette().color(QPalette::HighlightedText));
    painter.setFont(font());
    painter.drawText(QPoint(textLeft, cursor.y() + metrics.ascent()), shown);
}
