#pragma once

#include <QLineEdit>

// A read-out field. Its selection highlight also covers the column just right of the last
// selected character: the classic face draws the right stroke of a "0" there, which a
// highlight that ends at the character's advance would leave white on white.
class ReadOutEdit : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

protected:
    void paintEvent(QPaintEvent* event) override;
};
