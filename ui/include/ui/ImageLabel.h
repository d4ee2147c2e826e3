#pragma once

#include <QImage>
#include <QLabel>

// A picture control: shows its picture at one picture pixel per screen pixel from its
// top-left corner and keeps it for reading.
class ImageLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }

private:
    QImage picture_;
};
