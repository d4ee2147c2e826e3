// The source picture: a galaxy on a uniform dark reddish-brown sky.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "PictureTestSupport.h"
#include "resources/BuiltInPictures.h"

namespace {

using picturetest::kSky;
using picturetest::ObjectAt;
using picturetest::Within;

// The galaxy's centre, which is also where the display picture's axis lines cross. The disc is
// filled from here and the rings are measured around it.
constexpr QPoint kCore(350, 200);

// The source picture is fetched once for the suite and only read by the tests. Disc() is not
// cached: each call runs the flood fill again, so a test that needs it several times should keep
// the result.
class SourcePictureTest : public testing::Test {
protected:
    static void SetUpTestSuite() { source_ = new QImage(resources::SourcePicture()); }
    static void TearDownTestSuite() {
        delete source_;
        source_ = nullptr;
    }
    static const QImage& Source() { return *source_; }

    // The galaxy's disc: everything not of the sky that hangs together with the core.
    static std::vector<std::uint8_t> Disc() { return ObjectAt(Source(), kCore.x(), kCore.y()); }

private:
    static inline QImage* source_ = nullptr;
};

TEST_F(SourcePictureTest, IsTheViewsSizeWithSkyInEveryCorner) {
    ASSERT_EQ(Source().size(), QSize(700, 400));
    for (const QPoint corner : {QPoint(0, 0), QPoint(699, 0), QPoint(0, 399), QPoint(699, 399)}) {
        EXPECT_EQ(Source().pixel(corner), kSky) << corner.x() << ", " << corner.y();
    }
}

// Apart from the galaxy with its neighbours and three faint marks, the sky is one colour.
TEST_F(SourcePictureTest, OnlyTheGalaxyAndThreeMarksDifferFromTheSky) {
    int differing = 0;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 700; ++x) {
            const QPoint p(x, y);
            // The boxes are inclusive. They hold, in order, the galaxy with its neighbours, a
            // smudge, a single pixel in the top row and a faint patch.
            const bool expected = Within(p, 279, 83, 433, 306) || Within(p, 288, 17, 301, 20) ||
                                  p == QPoint(658, 0) || Within(p, 217, 29, 243, 39);
            if (!expected && Source().pixel(p) != kSky) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is not sky";
                // The test gives up at the eleventh stray pixel, so that a picture with a wrong
                // sky does not report hundreds of thousands of failures.
                if (++differing > 10) {
                    return;
                }
            }
        }
    }
}

// Black in a lensed picture must always come from the lensed-image pass.
TEST_F(SourcePictureTest, NoPixelIsBlack) {
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 700; ++x) {
            const QRgb c = Source().pixel(x, y);
            // It is enough that the strongest channel reaches 11. The sky passes through its red
            // of 26, although its green and blue are only 11.
            ASSERT_GE(std::max({qRed(c), qGreen(c), qBlue(c)}), 11)
                << "pixel (" << x << ", " << y << ")";
        }
    }
}

TEST_F(SourcePictureTest, CoreIsTheBrightestPixelInANearlyWhiteMiddle) {
    const QRgb core = Source().pixel(kCore);
    ASSERT_EQ(core, qRgb(252, 252, 247));
    // The sum is 252 + 252 + 247 = 751. Each other pixel must stay strictly below it, so the core
    // is the single brightest pixel and a tie fails.
    const int coreSum = qRed(core) + qGreen(core) + qBlue(core);
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 700; ++x) {
            const QRgb c = Source().pixel(x, y);
            if (QPoint(x, y) != kCore) {
                ASSERT_LT(qRed(c) + qGreen(c) + qBlue(c), coreSum)
                    << "pixel (" << x << ", " << y << ")";
            }
        }
    }
    // The middle is five columns by seven rows around the core. Taking the weakest channel demands
    // that all three are high, which rules out a bright but tinted pixel.
    for (int y = 197; y <= 203; ++y) {
        for (int x = 348; x <= 352; ++x) {
            const QRgb c = Source().pixel(x, y);
            EXPECT_GE(std::min({qRed(c), qGreen(c), qBlue(c)}), 185)
                << "core pixel (" << x << ", " << y << ") is not nearly white";
        }
    }
}

TEST_F(SourcePictureTest, DiscReachesExactlyItsBoxWithOneTopAndOneBottomPixel) {
    const std::vector<std::uint8_t> disc = Disc();
    // The limits start just outside the picture on the opposite side, so the first disc pixel
    // replaces all four. Had the disc no pixels, they would keep these values and fail the checks
    // below.
    int left = 700, right = -1, top = 400, bottom = -1;
    std::vector<int> topRow, bottomRow;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 700; ++x) {
            if (!disc[static_cast<std::size_t>(y) * 700 + x]) {
                continue;
            }
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            // All columns in the expected top and bottom rows are collected, so the comparison
            // with a one-element list checks both the position and that the disc has a single
            // pixel there.
            if (y == 86) {
                topRow.push_back(x);
            }
            if (y == 273) {
                bottomRow.push_back(x);
            }
        }
    }
    EXPECT_EQ(left, 302);
    EXPECT_EQ(right, 396);
    EXPECT_EQ(top, 86);
    EXPECT_EQ(bottom, 273);
    EXPECT_EQ(topRow, std::vector<int>{380});
    EXPECT_EQ(bottomRow, std::vector<int>{340});
}

// The faint stars near the rim stand apart from the disc.
TEST_F(SourcePictureTest, StarsNearTheRimAreSeparateFromTheDisc) {
    const std::vector<std::uint8_t> disc = Disc();
    for (const QPoint star : {QPoint(280, 125), QPoint(414, 188), QPoint(397, 209),
                              QPoint(397, 215), QPoint(401, 247)}) {
        const QRgb c = Source().pixel(star);
        EXPECT_NE(c, kSky) << star.x() << ", " << star.y();
        // The sky itself has more red than blue (26 against 11), so this cannot be met by plain
        // background.
        EXPECT_GT(qBlue(c), qRed(c))
            << "star at " << star.x() << ", " << star.y() << " is not blue-white";
        EXPECT_FALSE(disc[static_cast<std::size_t>(star.y()) * 700 + star.x()])
            << "star at " << star.x() << ", " << star.y() << " touches the disc";
    }
}

TEST_F(SourcePictureTest, DarkBlotIsDarkerThanTheSky) {
    double r = 0, g = 0, b = 0;
    int count = 0;
    for (int y = 241; y <= 269; ++y) {
        for (int x = 402; x <= 430; ++x) {
            const QRgb c = Source().pixel(x, y);
            // The box also holds sky and perhaps brighter pixels; only those with less red than
            // the sky are taken as the blot.
            if (c != kSky && qRed(c) < qRed(kSky)) {
                r += qRed(c);
                g += qGreen(c);
                b += qBlue(c);
                ++count;
            }
        }
    }
    // The box has 29 * 29 = 841 pixels, and integer division gives 420, so at least 421 must be
    // dark. This also keeps the divisions below from dividing by zero.
    ASSERT_GT(count, 29 * 29 / 2);
    std::printf("dark blot: %d pixels, mean (%.1f, %.1f, %.1f), aim (10, 8, 14)\n", count,
                r / count, g / count, b / count);
    // The filter looked at red alone, so the full sum is compared here: the blot's mean must stay
    // below 26 + 11 + 11 = 48, and more green or blue could not make up for the missing red.
    EXPECT_LT((r + g + b) / count, qRed(kSky) + qGreen(kSky) + qBlue(kSky));
}

TEST_F(SourcePictureTest, DistantMarksAreFaint) {
    EXPECT_EQ(Source().pixel(658, 0), qRgb(46, 32, 32));
    int patch = 0;
    int smudge = 0;
    // This window encloses the patch and the smudge but ends above row 83, where the box of the
    // galaxy and its neighbours begins.
    for (int y = 0; y < 60; ++y) {
        for (int x = 200; x < 320; ++x) {
            const QRgb c = Source().pixel(x, y);
            if (c == kSky) {
                continue;
            }
            if (Within(QPoint(x, y), 217, 29, 243, 39)) {
                // The patch is just one step below the sky in each channel, so only an exact
                // comparison can tell the two apart.
                EXPECT_EQ(c, qRgb(25, 10, 10)) << "patch pixel (" << x << ", " << y << ")";
                ++patch;
            } else {
                EXPECT_TRUE(qRed(c) > qGreen(c) && qRed(c) > qBlue(c) && qRed(c) < 80)
                    << "smudge pixel (" << x << ", " << y << ") is not a faint red";
                ++smudge;
            }
        }
    }
    // Without these counts the test would pass on a picture that lacks the marks, since the loop
    // checks only pixels that differ from the sky.
    EXPECT_GT(patch, 0);
    EXPECT_GT(smudge, 0);
}

// Holds running sums while pixels are added and means after the division, which is why the
// channels are doubles.
struct MeanColour {
    double r = 0, g = 0, b = 0;
};

// The mean colour of the pixels whose distance from the core rounds to `radius`.
MeanColour RingMean(const QImage& image, int radius) {
    MeanColour mean;
    int count = 0;
    for (int y = kCore.y() - radius - 1; y <= kCore.y() + radius + 1; ++y) {
        for (int x = kCore.x() - radius - 1; x <= kCore.x() + radius + 1; ++x) {
            // Rounding makes each ring one pixel wide: radius 5 takes distances from 4.5 up to
            // just under 5.5. The square scanned is one pixel larger than the radius on each side,
            // so no such pixel is missed.
            if (std::lround(std::hypot(x - kCore.x(), y - kCore.y())) == radius) {
                const QRgb c = image.pixel(x, y);
                mean.r += qRed(c);
                mean.g += qGreen(c);
                mean.b += qBlue(c);
                ++count;
            }
        }
    }
    // The count is not zero for a radius of 0 or more, because the pixel exactly `radius` columns
    // from the core belongs to the ring. The ring must lie inside the picture, since pixel() is
    // called without a range check.
    return {mean.r / count, mean.g / count, mean.b / count};
}

// The pixel counts and mean colours are aims, not exact figures: this test prints how close
// the picture comes and fails only when it has clearly lost its way.
TEST_F(SourcePictureTest, ReportsHowCloseTheGalaxyComesToItsAims) {
    const std::vector<std::uint8_t> disc = Disc();
    int discPixels = 0;
    int skyPixels = 0;
    MeanColour discMean;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 700; ++x) {
            const QRgb c = Source().pixel(x, y);
            skyPixels += c == kSky ? 1 : 0;
            if (disc[static_cast<std::size_t>(y) * 700 + x]) {
                ++discPixels;
                discMean.r += qRed(c);
                discMean.g += qGreen(c);
                discMean.b += qBlue(c);
            }
        }
    }
    // The figures are printed before the checks, so they appear whether or not the tolerances
    // hold. The disc always contains the core, so the divisions by its pixel count are defined.
    std::printf("disc pixels %d (aim 12259), sky pixels %d (aim 266586)\n", discPixels, skyPixels);
    std::printf("disc mean (%.1f, %.1f, %.1f), aim (31, 36, 96)\n", discMean.r / discPixels,
                discMean.g / discPixels, discMean.b / discPixels);
    EXPECT_NEAR(discPixels, 12259, 600);
    EXPECT_NEAR(skyPixels, 266586, 600);

    struct Aim {
        int radius;
        MeanColour colour;
    };
    const Aim aims[] = {{5, {206, 196, 207}},
                        {10, {141, 121, 161}},
                        {15, {97, 83, 149}},
                        {20, {72, 68, 146}},
                        {30, {33, 40, 120}}};
    for (const Aim& aim : aims) {
        const MeanColour m = RingMean(Source(), aim.radius);
        std::printf("radius %2d: mean (%.1f, %.1f, %.1f), aim (%.0f, %.0f, %.0f)\n", aim.radius,
                    m.r, m.g, m.b, aim.colour.r, aim.colour.g, aim.colour.b);
        // Each channel may be 25 levels off: at radius 30 a mean red between 8 and 58 passes.
        EXPECT_NEAR(m.r, aim.colour.r, 25) << "radius " << aim.radius;
        EXPECT_NEAR(m.g, aim.colour.g, 25) << "radius " << aim.radius;
        EXPECT_NEAR(m.b, aim.colour.b, 25) << "radius " << aim.radius;
    }
}

}  // namespace
