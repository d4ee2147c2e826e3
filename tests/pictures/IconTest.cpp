// The application icon: one 32 × 32 image, 4 bits per pixel, the standard 16-colour palette,
// an all-clear transparency mask.
#include <gtest/gtest.h>

#include <array>

#include "PictureTestSupport.h"
#include "resources/BuiltInPictures.h"

namespace {

using picturetest::ResourceBytes;
using picturetest::U16At;
using picturetest::U32At;

constexpr int kDirectory = 6 + 16;  // icon directory and its one entry
constexpr int kPalette = kDirectory + 40;
constexpr int kColourRows = kPalette + 16 * 4;
constexpr int kMaskRows = kColourRows + 32 * 16;
constexpr int kFileSize = kMaskRows + 32 * 4;

constexpr std::array<QRgb, 16> kStandardPalette{
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

class IconTest : public testing::Test {
protected:
    void SetUp() override {
        bytes_ = ResourceBytes(resources::kApplicationIconPath);
        ASSERT_EQ(bytes_.size(), kFileSize);
    }

    // The palette index of pixel (x, y), counted from the top.
    int Index(int x, int y) const {
        const auto byte = static_cast<unsigned char>(bytes_[kColourRows + (31 - y) * 16 + x / 2]);
        return x % 2 == 0 ? byte >> 4 : byte & 0x0F;
    }

    QByteArray bytes_;
};

TEST_F(IconTest, HoldsOne32By32ImageOf16Colours) {
    EXPECT_EQ(U16At(bytes_, 0), 0u);  // reserved
    EXPECT_EQ(U16At(bytes_, 2), 1u);  // an icon
    EXPECT_EQ(U16At(bytes_, 4), 1u);  // one image
    const auto* entry = reinterpret_cast<const unsigned char*>(bytes_.constData()) + 6;
    EXPECT_EQ(entry[0], 32);  // width
    EXPECT_EQ(entry[1], 32);  // height
    EXPECT_EQ(entry[2], 16);  // colours
    EXPECT_EQ(U16At(bytes_, 6 + 4), 1u);
    EXPECT_EQ(U16At(bytes_, 6 + 6), 4u);  // bits per pixel
    EXPECT_EQ(U32At(bytes_, 6 + 8), static_cast<std::uint32_t>(kFileSize - kDirectory));
    EXPECT_EQ(U32At(bytes_, 6 + 12), static_cast<std::uint32_t>(kDirectory));
    // The bitmap header: twice the height for the colour rows and the mask rows.
    EXPECT_EQ(U32At(bytes_, kDirectory), 40u);
    EXPECT_EQ(U32At(bytes_, kDirectory + 4), 32u);
    EXPECT_EQ(U32At(bytes_, kDirectory + 8), 64u);
    EXPECT_EQ(U16At(bytes_, kDirectory + 12), 1u);
    EXPECT_EQ(U16At(bytes_, kDirectory + 14), 4u);
    EXPECT_EQ(U32At(bytes_, kDirectory + 16), 0u);  // no compression
}

TEST_F(IconTest, UsesTheStandardPaletteAndAnAllClearMask) {
    for (int i = 0; i < 16; ++i) {
        const auto* entry =
            reinterpret_cast<const unsigned char*>(bytes_.constData()) + kPalette + 4 * i;
        EXPECT_EQ(qRgb(entry[2], entry[1], entry[0]), kStandardPalette[i]) << "colour " << i;
    }
    for (int i = kMaskRows; i < kFileSize; ++i) {
        ASSERT_EQ(bytes_[i], 0) << "mask byte " << i - kMaskRows << " makes a pixel transparent";
    }
}

// A black square with a white border, and white "GL" with coloured fringes in the middle.
TEST_F(IconTest, ShowsGlOnBlackInsideAWhiteBorder) {
    constexpr int kBlack = 0;
    constexpr int kWhite = 15;
    int white = 0;
    int coloured = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int index = Index(x, y);
            const bool border = x == 0 || y == 0 || x == 31 || y == 31;
            const bool letters = x >= 8 && x <= 22 && y >= 10 && y <= 19;
            if (border) {
                EXPECT_EQ(index, kWhite) << "border pixel (" << x << ", " << y << ")";
            } else if (!letters) {
                EXPECT_EQ(index, kBlack) << "pixel (" << x << ", " << y << ")";
            } else {
                const QRgb c = kStandardPalette[index];
                white += index == kWhite ? 1 : 0;
                coloured += qRed(c) != qGreen(c) || qGreen(c) != qBlue(c) ? 1 : 0;
            }
        }
    }
    EXPECT_GT(white, 30);
    EXPECT_GT(coloured, 0);
    // The letters fill their box: ink in its first and last row and column.
    auto inkInRow = [&](int y) {
        for (int x = 8; x <= 22; ++x) {
            if (Index(x, y) != kBlack) {
                return true;
            }
        }
        return false;
    };
    auto inkInColumn = [&](int x) {
        for (int y = 10; y <= 19; ++y) {
            if (Index(x, y) != kBlack) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(inkInRow(10) && inkInRow(19));
    EXPECT_TRUE(inkInColumn(8) && inkInColumn(22));
}

TEST(ApplicationIconTest, LoadsAsA32By32Icon) {
    const QImage image(QString::fromLatin1(resources::kApplicationIconPath));
    EXPECT_EQ(image.size(), QSize(32, 32));
    const QIcon icon = resources::ApplicationIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
}

// The program's icon comes from pixels decoded at build time; it shows what the file shows.
TEST(ApplicationIconTest, IsTheFileDecoded) {
    const QIcon fromFile(QString::fromLatin1(resources::kApplicationIconPath));
    const QImage expected = fromFile.pixmap(32).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage actual =
        resources::ApplicationIcon().pixmap(32).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(actual.size(), expected.size());
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            ASSERT_EQ(actual.pixel(x, y), expected.pixel(x, y)) << x << ", " << y;
        }
    }
}

}  // namespace
