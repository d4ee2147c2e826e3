// gravitationslinsen-render --animate and --frames, end to end: the files are decoded again and
// their first and last frames compared with the renderer's own pictures.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "WebPDecoding.h"

namespace {

struct Result {
    int exitCode = -1;
    QString errors;
};

Result Render(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(RENDERER_PATH), arguments);
    process.waitForFinished(300000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// A picture with detail everywhere, so that a shifted or wrongly placed frame shows.
QString WriteTestSource(const QTemporaryDir& folder) {
    QImage picture(700, 400, QImage::Format_RGB32);
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 700; ++x) {
            picture.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, ((x ^ y) * 3) % 256));
        }
    }
    const QString path = folder.filePath(QStringLiteral("source.png"));
    picture.save(path);
    return path;
}

// The largest channel difference between `frame` at column i and `picture` at column i + shift,
// over the columns both have.
int LargestDifferenceShifted(const QImage& frame, const QImage& picture, int shift) {
    const int from = std::max(0, -shift);
    const int to = std::min(frame.width(), picture.width() - shift);
    return LargestChannelDifference(frame.copy(from, 0, to - from, frame.height()),
                                    picture.copy(from + shift, 0, to - from, frame.height()));
}

TEST(RenderAnimation, FramesAreTheRenderersPicturesAlongTheTrack) {
    QTemporaryDir folder;
    const QString source = WriteTestSource(folder);
    const QString webp = folder.filePath(QStringLiteral("track.webp"));
    const QString frames = folder.filePath(QStringLiteral("frames"));
    // The track runs along x through the lens, from β = (−95, 0) to (95, 0) in 5 steps. With
    // the picture's centre at β = s, a frame is the picture of a lens at −s, seen shifted by s.
    const QStringList common = {QStringLiteral("--model"),    QStringLiteral("point"),
                                QStringLiteral("--source"),   source,
                                QStringLiteral("--sampling"), QStringLiteral("bilinear")};
    ASSERT_EQ(Render(common + QStringList{"--light-curve", "0", "--track-length", "1", "--steps",
                                          "5", "--animate", webp, "--frames", frames,
                                          "--frame-duration", "70"})
                  .exitCode,
              0);
    const QString first = folder.filePath(QStringLiteral("first.png"));
    const QString last = folder.filePath(QStringLiteral("last.png"));
    ASSERT_EQ(Render(common + QStringList{"--lens-at", "95", "0", "-o", first}).exitCode, 0);
    ASSERT_EQ(Render(common + QStringList{"--lens-at", "-95", "0", "-o", last}).exitCode, 0);

    const DecodedAnimation decoded = DecodeWebPAnimation(webp);
    ASSERT_EQ(decoded.frames.size(), 5u);
    EXPECT_EQ(decoded.width, 700);
    EXPECT_EQ(decoded.height, 400);
    EXPECT_EQ(decoded.endTimesMs.back(), 5 * 70);
    // Bilinear weights may differ in their last bit between the two ways of placing the
    // picture; a channel may then round one level apart.
    EXPECT_LE(LargestDifferenceShifted(decoded.frames.front(), QImage(first), 95), 1);
    EXPECT_LE(LargestDifferenceShifted(decoded.frames.back(), QImage(last), -95), 1);
    EXPECT_GT(LargestChannelDifference(decoded.frames.front(), decoded.frames.back()), 100);

    ASSERT_EQ(Entries(frames), (QStringList{"frame0001.png", "frame0002.png", "frame0003.png",
                                            "frame0004.png", "frame0005.png"}));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(LargestChannelDifference(QImage(QDir(frames).filePath(Entries(frames)[i])),
                                           decoded.frames[i]),
                  0)
            << i;
    }
}

TEST(RenderAnimation, StarRidesTheTrackInALossyAnimation) {
    QTemporaryDir folder;
    const QString webp = folder.filePath(QStringLiteral("star.webp"));
    ASSERT_EQ(Render({"--model", "point", "--light-curve", "0.3", "--source-radius", "0.1",
                      "--steps", "12", "--animate", webp, "--quality", "60"})
                  .exitCode,
              0);
    const DecodedAnimation decoded = DecodeWebPAnimation(webp);
    ASSERT_EQ(decoded.frames.size(), 12u);
    // The star starts at β = (−190, 28.5), left of the lens: its bright outer image, about as
    // large as the star (π·9.5² ≈ 280 pixels), lies on the left; at the end it lies on the right.
    const auto litPixels = [](const QImage& frame, int fromX, int toX) {
        int lit = 0;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = fromX; x < toX; ++x) {
                lit += qGray(frame.pixel(x, y)) > 128 ? 1 : 0;
            }
        }
        return lit;
    };
    EXPECT_GT(litPixels(decoded.frames.front(), 0, 200), 200);
    EXPECT_EQ(litPixels(decoded.frames.front(), 400, 700), 0);
    EXPECT_GT(litPixels(decoded.frames.back(), 500, 700), 200);
    EXPECT_EQ(litPixels(decoded.frames.back(), 0, 300), 0);
    EXPECT_LT(qGray(decoded.frames.front().pixel(350, 200)), 10) << "the lens's own pixel";
}

TEST(RenderAnimation, BadRequestsSayWhyAndWriteNothing) {
    QTemporaryDir folder;
    const QString webp = folder.filePath(QStringLiteral("out.webp"));
    const QString full = folder.filePath(QStringLiteral("full"));
    QDir().mkdir(full);
    QFile keep(QDir(full).filePath(QStringLiteral("mine.txt")));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    const struct {
        QStringList arguments;
        const char* says;
        int status = 2;  // 2 for a wrong command line, 1 for a file that cannot be used
    } cases[] = {
        {{"--model", "point", "--animate", webp}, "--light-curve"},
        {{"--model", "point", "--light-curve", "0", "--animate", "out.gif"}, ".webp"},
        {{"--model", "point", "--light-curve", "0", "--frames", full}, "already holds files", 1},
        {{"--model", "point", "--light-curve", "0", "--frames", full + "/a/b"},
         "does not exist",
         1},
        {{"--model", "point", "--light-curve", "0", "--animate", webp, "--quality", "120"},
         "--quality"},
        {{"--model", "point", "--light-curve", "0", "--frames", webp + ".d", "--quality", "50"},
         "--quality belongs to --animate"},
        {{"--model", "point", "--light-curve", "0", "--animate", webp, "--sampling", "cubic"},
         "sampling"},
        {{"--model", "point", "--light-curve", "0", "--steps", "1", "--animate", webp}, "--steps"},
        {{"--model", "sis", "--mass-ratio", "0.5", "--light-curve", "0", "--animate", webp},
         "mass-ratio"},
        {{"--model", "point", "--light-curve", "0", "--animate", webp, "--source",
          folder.filePath("missing.png")},
         "missing.png",
         1},
    };
    for (const auto& c : cases) {
        const Result result = Render(c.arguments);
        EXPECT_EQ(result.exitCode, c.status) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(result.errors.contains(QString::fromUtf8(c.says)))
            << c.arguments.join(' ').toStdString() << ": " << result.errors.toStdString();
    }
    EXPECT_EQ(Entries(folder.path()), QStringList{QStringLiteral("full")});
    EXPECT_EQ(Entries(full), QStringList{QStringLiteral("mine.txt")});
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
