// Pictures read and written on several threads while another thread logs: each reader still
// hears its own decoder's complaints, every message logged elsewhere reaches the handler that
// was in force, and standard error stays where it was.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>
#include <atomic>
#include <thread>
#include <vector>

#include "imageio/OutputFile.h"
#include "imageio/PictureFile.h"

namespace {

std::atomic<int> messagesHeard{0};

void CountMessage(QtMsgType, const QMessageLogContext&, const QString&) {
    ++messagesHeard;
}

QImage GradientPicture() {
    QImage picture(120, 90, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.setPixel(x, y, qRgb(x * 2, y * 2, (x ^ y) & 0xFF));
        }
    }
    return picture;
}

// A JPEG whose entropy-coded data libjpeg complains about (and then decodes something).
QByteArray CorruptJpeg(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "jpg").write(picture);
    for (qsizetype at = bytes.size() / 2; at < bytes.size() / 2 + 40; ++at) {
        bytes[at] = char(0xFF);
    }
    return bytes;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

TEST(ConcurrentUseTest, ReadsWritesAndLoggingKeepTheirMessagesApart) {
    constexpr int kRounds = 40;
    constexpr int kWarnings = 400;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QImage picture = GradientPicture();
    const QByteArray corrupt = CorruptJpeg(picture);
    struct stat standardErrorBefore {};
    ASSERT_EQ(::fstat(STDERR_FILENO, &standardErrorBefore), 0);
    messagesHeard = 0;
    const QtMessageHandler previous = qInstallMessageHandler(&CountMessage);

    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int writer = 0; writer < 2; ++writer) {
        threads.emplace_back([&, writer] {
            const QString path = folder.filePath(QStringLiteral("picture-%1.png").arg(writer));
            for (int round = 0; round < kRounds; ++round) {
                if (!imageio::WritePicture(path, picture, "png") ||
                    imageio::ReadPicture(path).picture != picture) {
                    ++failures;
                }
            }
        });
    }
    threads.emplace_back([&] {
        for (int round = 0; round < kRounds; ++round) {
            if (imageio::ReadPictureBytes(corrupt).error != imageio::ReadError::Damaged) {
                ++failures;
            }
        }
    });
    threads.emplace_back([] {
        for (int i = 0; i < kWarnings; ++i) {
            qWarning("a warning of the program's own");
        }
    });
    for (std::thread& thread : threads) {
        thread.join();
    }

    EXPECT_EQ(qInstallMessageHandler(previous), &CountMessage) << "the handler was replaced";
    EXPECT_EQ(failures.load(), 0) << "a picture was written or read wrongly";
    EXPECT_EQ(messagesHeard.load(), kWarnings) << "warnings were swallowed or decoders heard";
    struct stat standardErrorAfter {};
    ASSERT_EQ(::fstat(STDERR_FILENO, &standardErrorAfter), 0);
    EXPECT_TRUE(SameFile(standardErrorBefore, standardErrorAfter)) << "stderr was redirected";
}

}  // namespace
