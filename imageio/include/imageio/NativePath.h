#pragma once

#include <QByteArray>
#include <QString>

namespace imageio {

// File names on Linux are bytes, not text. A name that is not valid UTF-8 still round-trips
// through QString: each byte that does not decode becomes the lone surrogate U+DC80 + byte
// (as in Python's "surrogateescape"), and NativeFromPath turns it back into that byte.

// The name as a QString; valid UTF-8 decodes as usual.
QString PathFromNative(const QByteArray& native);

// The bytes to hand to the system for `path`.
QByteArray NativeFromPath(const QString& path);

}  // namespace imageio
