// The committed pictures are exactly what the generator makes: running it again reproduces every
// file byte for byte.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// A file that cannot be opened and an empty file both give an empty array, so callers must check
// for emptiness before they compare.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(GeneratorTest, ReproducesTheCommittedFiles) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess generator;
    generator.setProcessChannelMode(QProcess::ForwardedChannels);
    generator.start(QString::fromUtf8(GL_PICTUREGEN_PATH), {out.path()});
    // The limit is 300000 ms, five minutes. The wait also returns false when the generator could
    // not be started.
    ASSERT_TRUE(generator.waitForFinished(300000));
    // The exit code means something only after a normal exit, so the status is checked first.
    ASSERT_EQ(generator.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(generator.exitCode(), 0);

    const QString committed = QString::fromUtf8(GL_RESOURCES_DIR);
    for (const char* name : {"source.bmp", "display.bmp", "info.bmp", "gravitationslinsen.ico",
                             "gravitationslinsen-128.png"}) {
        const QByteArray made = ReadFile(out.filePath(QString::fromLatin1(name)));
        const QByteArray kept = ReadFile(committed + QLatin1Char('/') + QLatin1String(name));
        // Without this check two unreadable files would count as equal.
        ASSERT_FALSE(made.isEmpty()) << name;
        // Equal sizes keep the index into both arrays valid in the loop below, which is bounded by
        // the new file's size alone.
        ASSERT_EQ(made.size(), kept.size()) << name;
        qsizetype first = 0;
        while (first < made.size() && made[first] == kept[first]) {
            ++first;
        }
        EXPECT_EQ(first, made.size()) << name << " differs from the committed file first at byte "
                                      << first << "; run `make pictures` and look at the result";
    }
}

}  // namespace
