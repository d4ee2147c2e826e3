#pragma once

#include <QByteArray>
#include <cstdint>

namespace picturegen {

// Appends little-endian integers to a byte array: the file formats we write are all
// little-endian.
class ByteWriter {
public:
    explicit ByteWriter(QByteArray& bytes) : bytes_(bytes) {}

    void U8(std::uint8_t value) { bytes_.append(static_cast<char>(value)); }
    void U16(std::uint16_t value) {
        U8(value & 0xFF);
        U8(value >> 8);
    }
    void U32(std::uint32_t value) {
        U16(value & 0xFFFF);
        U16(value >> 16);
    }
    void Ascii(const char* text) { bytes_.append(text); }

private:
    QByteArray& bytes_;
};

}  // namespace picturegen
