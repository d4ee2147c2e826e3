#pragma once

#include <QImage>
#include <QLabel>

// A picture control: shows its picture at its own size from its top-left corner and keeps it
// for reading. On a screen with a fractional device pixel ratio the picture is drawn smoothly.
class ImageLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};
