#pragma once

#include <QString>
#include <QStringList>

namespace imageio {

// While it lives, keeps Qt's and the decoders' messages (libpng, libjpeg) off the console and
// collects them instead; the handler in force before comes back when it ends. libpng prints
// its errors itself, so standard error points to /dev/null meanwhile.
class DecoderMessages {
public:
    DecoderMessages();
    ~DecoderMessages();
    DecoderMessages(const DecoderMessages&) = delete;
    DecoderMessages& operator=(const DecoderMessages&) = delete;

    // Messages by which a decoder says that the data it decoded was corrupt.
    const QStringList& CorruptData() const { return corruptData_; }
    bool AllocationRefused() const { return allocationRefused_; }
    void Clear();

private:
    friend struct DecoderMessagesHandler;
    QStringList corruptData_;
    bool allocationRefused_ = false;
    int savedStandardError_ = -1;
};

}  // namespace imageio
