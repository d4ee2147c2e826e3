#include "imageio/NativePath.h"

namespace imageio {

namespace {

constexpr char16_t kEscapedByteBase = 0xDC00;

// The length of the valid UTF-8 sequence at `at`, or 0 when the byte there starts none.
qsizetype ValidSequenceLength(const QByteArray& bytes, qsizetype at) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        return 1;
    }
    qsizetype length = 0;
    char32_t codePoint = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > bytes.size()) {
        return 0;
    }
    for (qsizetype i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are not valid UTF-8.
    const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (codePoint < smallest || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

}  // namespace

QString PathFromNative(const QByteArray& native) {
    QString path;
    path.reserve(native.size());
    for (qsizetype at = 0; at < native.size();) {
        const qsizetype length = ValidSequenceLength(native, at);
        if (length == 0) {
            path += QChar(kEscapedByteBase + static_cast<unsigned char>(native[at]));
            ++at;
        } else {
            path += QString::fromUtf8(native.constData() + at, length);
            at += length;
        }
    }
    return path;
}

QByteArray NativeFromPath(const QString& path) {
    QByteArray native;
    native.reserve(path.size());
    for (qsizetype at = 0; at < path.size(); ++at) {
        const char16_t unit = path[at].unicode();
        if (unit >= kEscapedByteBase + 0x80 && unit <= kEscapedByteBase + 0xFF) {
            native += static_cast<char>(unit - kEscapedByteBase);
        } else if (QChar::isHighSurrogate(unit) && at + 1 < path.size() &&
                   path[at + 1].isLowSurrogate()) {
            native += QStringView(path).mid(at, 2).toUtf8();
            ++at;
        } else {
            native += QStringView(path).mid(at, 1).toUtf8();
        }
    }
    return native;
}

}  // namespace imageio
