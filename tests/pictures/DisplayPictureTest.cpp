// The display picture: the source picture with two near-white axis lines through the centre.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "PictureTestSupport.h"
#include "resources/BuiltInPictures.h"

namespace {

constexpr QRgb kLine = 0xFFFEFEFE;  // (254, 254, 254)

// Both ranges are inclusive. In the 700 by 400 picture the vertical line leaves rows 0 to 2 and
// 397 to 399 untouched, the horizontal one columns 0 to 2 and column 699.
bool OnAxisLine(int x, int y) {
    return (x == 350 && y >= 3 && y <= 396) || (y == 200 && x >= 3 && x <= 698);
}

TEST(DisplayPictureTest, DiffersFromTheSourceInExactlyTheTwoLines) {
    const QImage source = resources::SourcePicture();
    const QImage display = resources::DisplayPicture();
    // The loops index both images with the display picture's width and height, so a size mismatch
    // has to end the test here.
    ASSERT_EQ(display.size(), source.size());
    int differing = 0;
    for (int y = 0; y < display.height(); ++y) {
        for (int x = 0; x < display.width(); ++x) {
            if (OnAxisLine(x, y)) {
                ASSERT_EQ(display.pixel(x, y), kLine) << "line pixel (" << x << ", " << y << ")";
            } else {
                ASSERT_EQ(display.pixel(x, y), source.pixel(x, y))
                    << "pixel (" << x << ", " << y << ") off the lines differs";
            }
            differing += display.pixel(x, y) != source.pixel(x, y) ? 1 : 0;
        }
    }
    // The vertical line has 394 pixels and the horizontal one 696; the crossing at (350, 200)
    // belongs to both, so 394 + 696 - 1 = 1089. The count holds only while no source pixel under
    // the lines already has the line colour.
    EXPECT_EQ(differing, 1089);
}

struct EndCase {
    int x;
    int y;
    QRgb colour;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << "(" << c.x << ", " << c.y << ")";
}

// GoogleTest accepts only letters, digits and underscores in a parameter name, hence x350y2 for
// (350, 2); the names must also be unique within the suite.
std::string EndName(const testing::TestParamInfo<EndCase>& info) {
    return "x" + std::to_string(info.param.x) + "y" + std::to_string(info.param.y);
}

class DisplayLineEndTest : public testing::TestWithParam<EndCase> {};

TEST_P(DisplayLineEndTest, LinesStopShortOfTheEdges) {
    const EndCase& c = GetParam();
    EXPECT_EQ(resources::DisplayPicture().pixel(c.x, c.y), c.colour);
}

INSTANTIATE_TEST_SUITE_P(Ends, DisplayLineEndTest,
                         testing::Values(EndCase{350, 2, picturetest::kSky}, EndCase{350, 3, kLine},
                                         EndCase{350, 396, kLine},
                                         EndCase{350, 397, picturetest::kSky},
                                         EndCase{2, 200, picturetest::kSky}, EndCase{3, 200, kLine},
                                         EndCase{698, 200, kLine},
                                         EndCase{699, 200, picturetest::kSky},
                                         EndCase{350, 200, kLine}),
                         EndName);

}  // namespace
