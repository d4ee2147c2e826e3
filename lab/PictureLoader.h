#pragma once

#include <QImage>
#include <QString>

namespace lab {

// Reads a picture of the user's own. Returns an empty string and sets `picture`, or returns a
// message for the user and leaves `picture` as it was: for an unreadable or damaged file, an
// unknown format, or a picture too large to decode safely.
QString LoadUserPicture(const QString& path, QImage& picture);

// The file dialog's filter: every format the reader knows.
QString PictureFileFilter();

}  // namespace lab
