#pragma once

#include <QImage>
#include <QString>

namespace lab {

// Reads a picture of the user's own with the same checks as the renderer. Returns an empty
// string and sets `picture`, or returns a message for the user and leaves `picture` as it
// was: for a missing, unreadable or damaged file, an unknown format, or a picture too large to
// decode safely.
QString LoadUserPicture(const QString& path, QImage& picture);

// Writes `picture` as a PNG, whole or not at all. Returns an empty string or a message.
QString SavePicture(const QString& path, const QImage& picture);

// The file dialog's filter: every format the reader knows.
QString PictureFileFilter();

}  // namespace lab
