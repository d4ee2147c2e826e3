// The info picture: a white page with black text, a coloured sketch and two formulas.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "PictureTestSupport.h"
#include "resources/BuiltInPictures.h"

namespace {

// The page is made once for the whole suite and shared by its tests, which only read it through a
// const reference. It exists only between the suite's set-up and tear-down, so Page() must not be
// called outside a running test.
class InfoPictureTest : public testing::Test {
protected:
    static void SetUpTestSuite() { page_ = new QImage(resources::InfoPicture()); }
    static void TearDownTestSuite() {
        delete page_;
        page_ = nullptr;
    }
    static const QImage& Page() { return *page_; }

private:
    static inline QImage* page_ = nullptr;
};

TEST_F(InfoPictureTest, HasThePanelsSize) {
    EXPECT_EQ(Page().size(), QSize(784, 558));
}

struct KeyColour {
    const char* what;
    QPoint where;
    QRgb colour;
};

TEST_F(InfoPictureTest, KeyColoursAreInPlace) {
    const KeyColour keys[] = {
        {"white page, top left", {0, 0}, qRgb(255, 255, 255)},
        {"white page, bottom right", {783, 557}, qRgb(255, 255, 255)},
        {"white page beside the sketch", {8, 280}, qRgb(255, 255, 255)},
        {"grey sketch, top left", {16, 201}, qRgb(108, 108, 108)},
        {"grey sketch, bottom right", {769, 368}, qRgb(108, 108, 108)},
        {"grey sketch, middle", {600, 350}, qRgb(108, 108, 108)},
        {"white page right of the sketch", {770, 280}, qRgb(255, 255, 255)},
        {"white page below the sketch", {400, 369}, qRgb(255, 255, 255)},
        {"red lens, upper left", {366, 304}, qRgb(255, 0, 0)},
        {"red lens, lower right", {384, 318}, qRgb(255, 0, 0)},
        {"yellow background star", {727, 308}, qRgb(255, 255, 0)},
        {"yellow background star", {733, 315}, qRgb(255, 255, 0)},
        {"white arrow on the lens plane", {375, 290}, qRgb(255, 255, 255)},
        {"text cursor, top", {524, 522}, qRgb(128, 128, 128)},
        {"text cursor, bottom", {524, 544}, qRgb(128, 128, 128)},
    };
    for (const KeyColour& key : keys) {
        EXPECT_EQ(Page().pixel(key.where), key.colour) << key.what;
    }
}

TEST_F(InfoPictureTest, AxisAndLensPlaneAreDark) {
    for (const QPoint p : {QPoint(100, 311), QPoint(100, 312), QPoint(600, 312), QPoint(375, 205),
                           QPoint(375, 360)}) {
        // qGray weighs the three channels into one brightness from 0 to 255. The limit of 60 lies
        // well below the sketch's grey of 108, so a missing line fails while a smoothed dark one
        // passes.
        const QRgb c = Page().pixel(p);
        EXPECT_LT(qGray(c), 60) << p.x() << ", " << p.y();
    }
}

// Text is smoothed with grey levels only: outside the sketch and in the sketch's labels, every
// pixel is a grey.
TEST_F(InfoPictureTest, TextHasNoColouredPixels) {
    // Each rectangle is built from its two corner points, and both corners belong to it: the "b"
    // label covers columns 384 to 390 and rows 286 to 296.
    const QRect labels[] = {
        QRect(QPoint(325, 219), QPoint(430, 241)),  // "Vordergrundstern ( Gravitationslinse )"
        QRect(QPoint(678, 222), QPoint(765, 232)),  // "Hintergrundstern"
        QRect(QPoint(40, 320), QPoint(76, 332)),    // "Erde"
        QRect(QPoint(190, 316), QPoint(201, 329)),  // "d1"
        QRect(QPoint(490, 316), QPoint(502, 329)),  // "d2"
        QRect(QPoint(384, 286), QPoint(390, 296)),  // "b"
    };
    for (int y = 0; y < Page().height(); ++y) {
        for (int x = 0; x < Page().width(); ++x) {
            const bool inSketch = y >= 201 && y <= 368;
            const bool inLabel = std::any_of(std::begin(labels), std::end(labels),
                                             [&](const QRect& r) { return r.contains(x, y); });
            // Within the sketch's rows only the label rectangles are checked, because the lens,
            // the star and other parts of the drawing are coloured on purpose.
            if (inSketch && !inLabel) {
                continue;
            }
            const QRgb c = Page().pixel(x, y);
            ASSERT_TRUE(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c))
                << "pixel (" << x << ", " << y << ") is coloured";
        }
    }
}

// Each block of text begins and ends in its band of rows (give or take two rows for the
// typeface's own metrics), with white between the blocks.
TEST_F(InfoPictureTest, TextBlocksKeepToTheirRows) {
    constexpr int kSlack = 2;
    struct Band {
        const char* what;
        int top;
        int bottom;
    };
    const Band bands[] = {
        {"title", 23, 35},           {"paragraph", 69, 172},       {"sketch", 201, 368},
        {"first formula", 397, 434}, {"second formula", 443, 495}, {"closing", 504, 544}};
    // A row counts as inked as soon as one pixel is not pure white, so even the palest smoothing
    // grey at the edge of a letter counts.
    auto inked = [&](int y) {
        for (int x = 0; x < Page().width(); ++x) {
            if (Page().pixel(x, y) != qRgb(255, 255, 255)) {
                return true;
            }
        }
        return false;
    };
    // Looks for ink within the slack on either side of a row: for the title's top row 23 it
    // accepts ink in any of rows 21 to 25.
    auto inkedNear = [&](int row) {
        for (int y = row - kSlack; y <= row + kSlack; ++y) {
            if (inked(y)) {
                return true;
            }
        }
        return false;
    };
    // One flag per row of the page. The bands with their slack reach from row 21 to row 546,
    // inside the page's 558 rows, so the writes below need no range check; a new band near an edge
    // would need one.
    std::vector<bool> allowed(Page().height(), false);
    for (const Band& band : bands) {
        // These two checks only prove that there is ink near both ends of the band. That the block
        // does not run past them follows from the loop over the rows not allowed.
        EXPECT_TRUE(inkedNear(band.top)) << band.what << " does not start near row " << band.top;
        EXPECT_TRUE(inkedNear(band.bottom))
            << band.what << " does not end near row " << band.bottom;
        for (int y = band.top - kSlack; y <= band.bottom + kSlack; ++y) {
            allowed[y] = true;
        }
    }
    // The rows left over must be white. Between the title, allowed to row 37, and the paragraph,
    // allowed from row 67, these are rows 38 to 66.
    for (int y = 0; y < Page().height(); ++y) {
        if (!allowed[y]) {
            EXPECT_FALSE(inked(y)) << "row " << y << " holds ink outside the text blocks";
        }
    }
}

}  // namespace
