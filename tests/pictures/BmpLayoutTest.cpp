// The picture files are 24-bit BMPs laid out exactly: a 14-byte file header, a 40-byte
// information header, then the rows bottom-up, three bytes a pixel, no padding.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "PictureTestSupport.h"
#include "resources/BuiltInPictures.h"

namespace {

using picturetest::ResourceBytes;
using picturetest::U16At;
using picturetest::U32At;

struct BmpCase {
    const char* path;
    QImage (*load)();
    int width;
    int height;
    std::vector<std::pair<QPoint, QRgb>> landmarks;
};

void PrintTo(const BmpCase& c, std::ostream* os) {
    *os << c.path;
}

class BmpLayoutTest : public testing::TestWithParam<BmpCase> {};

std::string CaseName(const testing::TestParamInfo<BmpCase>& info) {
    const char* names[] = {"Source", "Display", "Info"};
    return names[info.index];
}

TEST_P(BmpLayoutTest, HeaderFieldsAreAsTabulated) {
    const BmpCase& c = GetParam();
    const QByteArray bytes = ResourceBytes(c.path);
    const std::uint32_t pixelBytes = 3u * c.width * c.height;
    ASSERT_EQ(bytes.size(), 54 + static_cast<qsizetype>(pixelBytes));
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    struct Field {
        int offset;
        int width;
        std::uint32_t value;
    };
    const Field fields[] = {
        {2, 4, 54 + pixelBytes},  // file size
        {6, 2, 0},
        {8, 2, 0},
        {10, 4, 54},  // offset of the pixel data
        {14, 4, 40},  // information header size
        {18, 4, static_cast<std::uint32_t>(c.width)},
        {22, 4, static_cast<std::uint32_t>(c.height)},  // positive: bottom-up
        {26, 2, 1},                                     // planes
        {28, 2, 24},                                    // bits per pixel
        {30, 4, 0},                                     // no compression
        {34, 4, pixelBytes},
        {38, 4, 0},
        {42, 4, 0},
        {46, 4, 0},
        {50, 4, 0},
    };
    for (const Field& f : fields) {
        const std::uint32_t actual = f.width == 2 ? U16At(bytes, f.offset) : U32At(bytes, f.offset);
        EXPECT_EQ(actual, f.value) << "field at offset " << f.offset;
    }
}

// Pixels that tell the row order and the byte order apart: each is looked up in the raw file
// (row y is stored as row height − 1 − y) and in the loaded picture.
TEST_P(BmpLayoutTest, RowsRunBottomUpInBlueGreenRedOrder) {
    const BmpCase& c = GetParam();
    const QByteArray bytes = ResourceBytes(c.path);
    const QImage image = c.load();
    ASSERT_EQ(image.size(), QSize(c.width, c.height));
    ASSERT_EQ(image.format(), QImage::Format_RGB32);
    for (const auto& [point, colour] : c.landmarks) {
        const std::size_t offset =
            54 + (static_cast<std::size_t>(c.height - 1 - point.y()) * c.width + point.x()) * 3;
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + offset;
        EXPECT_EQ(qRgb(p[2], p[1], p[0]), colour)
            << "stored pixel (" << point.x() << ", " << point.y() << ")";
        EXPECT_EQ(image.pixel(point), colour)
            << "loaded pixel (" << point.x() << ", " << point.y() << ")";
    }
}

// The program takes each picture as pixels decoded at build time; they are the file's, every
// byte of every row, alpha included.
TEST_P(BmpLayoutTest, PictureIsTheFileDecoded) {
    const BmpCase& c = GetParam();
    const QImage decoded =
        QImage::fromData(ResourceBytes(c.path), "BMP").convertToFormat(QImage::Format_RGB32);
    const QImage image = c.load();
    ASSERT_EQ(image.size(), decoded.size());
    ASSERT_EQ(image.format(), QImage::Format_RGB32);
    const qsizetype rowBytes = qsizetype(c.width) * 4;
    for (int y = 0; y < c.height; ++y) {
        ASSERT_EQ(std::memcmp(image.constScanLine(y), decoded.constScanLine(y), rowBytes), 0)
            << "row " << y;
    }
}

// A caller that draws on its copy of a picture changes neither the picture nor other copies.
TEST_P(BmpLayoutTest, CopiesAreIndependent) {
    const BmpCase& c = GetParam();
    QImage drawnOn = c.load();
    const QImage other = c.load();
    const QRgb before = other.pixel(0, 0);
    drawnOn.setPixel(0, 0, qRgb(1, 2, 3) == before ? qRgb(4, 5, 6) : qRgb(1, 2, 3));
    EXPECT_NE(drawnOn.pixel(0, 0), before);
    EXPECT_EQ(other.pixel(0, 0), before);
    EXPECT_EQ(c.load().pixel(0, 0), before);
}

INSTANTIATE_TEST_SUITE_P(Pictures, BmpLayoutTest,
                         testing::Values(
                             // The dim pixel in the top row, the core, the darker patch.
                             BmpCase{":/pictures/source.bmp",
                                     &resources::SourcePicture,
                                     700,
                                     400,
                                     {{QPoint(658, 0), qRgb(46, 32, 32)},
                                      {QPoint(350, 200), qRgb(252, 252, 247)},
                                      {QPoint(0, 399), qRgb(26, 11, 11)}}},
                             // The ends of the vertical axis line and the sky beyond them.
                             BmpCase{":/pictures/display.bmp",
                                     &resources::DisplayPicture,
                                     700,
                                     400,
                                     {{QPoint(350, 2), qRgb(26, 11, 11)},
                                      {QPoint(350, 3), qRgb(254, 254, 254)},
                                      {QPoint(658, 0), qRgb(46, 32, 32)}}},
                             // The red lens, the yellow star, the text cursor near the bottom.
                             BmpCase{":/pictures/info.bmp",
                                     &resources::InfoPicture,
                                     784,
                                     558,
                                     {{QPoint(366, 304), qRgb(255, 0, 0)},
                                      {QPoint(727, 308), qRgb(255, 255, 0)},
                                      {QPoint(524, 540), qRgb(128, 128, 128)}}}),
                         CaseName);

}  // namespace
