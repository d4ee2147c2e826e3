#pragma once

#include <QByteArray>

namespace tools {

// Writes `text` to standard output and closes it, so that a full disk, a closed pipe or
// /dev/full is noticed. Throws FileError naming the reason.
void WriteStandardOutput(const QByteArray& text);

}  // namespace tools
