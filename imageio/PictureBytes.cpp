#include "PictureBytes.h"

#include <algorithm>
#include <cstring>

namespace imageio {

PictureBytes::PictureBytes(const QByteArray& bytes) : bytes_(bytes) {
    // Unbuffered, so that every read the decoder makes reaches readData as it was made.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 PictureBytes::readData(char* data, qint64 maxSize) {
    const qint64 at = pos();
    if (at >= bytes_.size()) {
        if (maxSize > 0) {
            readPastEnd_ = true;
        }
        return 0;
    }
    const qint64 count = std::min(maxSize, bytes_.size() - at);
    std::memcpy(data, bytes_.constData() + at, static_cast<size_t>(count));
    return count;
}

qint64 PictureBytes::writeData(const char*, qint64) {
    return -1;
}

}  // namespace imageio
