#pragma once

#include <QByteArray>
#include <QIODevice>

namespace imageio {

// A file's bytes as a device that notices when a reader asks for bytes past the end: a
// decoder that does so wanted more than the file holds, so the file is cut short.
class PictureBytes : public QIODevice {
public:
    explicit PictureBytes(const QByteArray& bytes);

    bool isSequential() const override { return false; }
    qint64 size() const override { return bytes_.size(); }

    bool ReadPastEnd() const { return readPastEnd_; }
    void ForgetReadPastEnd() { readPastEnd_ = false; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    const QByteArray bytes_;
    bool readPastEnd_ = false;
};

}  // namespace imageio
