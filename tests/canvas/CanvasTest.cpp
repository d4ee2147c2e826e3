#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "SurfaceTestUtils.h"
#include "render/Canvas.h"

namespace {

using namespace canvastest;
using render::BrushStyle;
using render::Canvas;
using render::ColorValue;
using render::PenStyle;
using render::RGB;

constexpr ColorValue kPen = RGB(200, 30, 10);
constexpr ColorValue kBrush = RGB(20, 60, 220);
constexpr ColorValue kOtherBrush = RGB(10, 180, 40);

// A canvas over its own view-sized surface that records what it reports as drawn.
struct Fixture {
    QImage surface = Surface();
    Canvas canvas{surface};
    std::vector<QRect> drawn;

    Fixture() {
        canvas.SetOnDrawn([this](const QRect& r) { drawn.push_back(r); });
    }
};

struct BoxCase {
    int x1, y1, x2, y2;
    QRect covered;  // empty: nothing painted
};

void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << "Ellipse(" << c.x1 << ", " << c.y1 << ", " << c.x2 << ", " << c.y2 << ")";
}

class EllipseBox : public testing::TestWithParam<BoxCase> {};

// The ellipse covers columns x1 … x2 − 1 and rows y1 … y2 − 1: each row of the box runs from
// outline to outline with the fill only between, mirrored left to right and top to bottom.
TEST_P(EllipseBox, CoversItsBoxOutlinedAndFilled) {
    const BoxCase c = GetParam();
    Fixture f;
    f.canvas.SetPenColor(kPen);
    f.canvas.SetBrushColor(kBrush);
    f.canvas.Ellipse(c.x1, c.y1, c.x2, c.y2);

    const PixelSet changed = Changed(f.surface);
    ASSERT_EQ(BoundingBox(changed), c.covered);
    if (c.covered.isEmpty()) {
        EXPECT_TRUE(f.drawn.empty());
        return;
    }
    ASSERT_EQ(f.drawn.size(), 1u);
    EXPECT_EQ(f.drawn[0], c.covered);

    const QRect& box = c.covered;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        int left = box.right() + 1, right = box.left() - 1;
        for (int x = box.left(); x <= box.right(); ++x) {
            if (changed.count({x, y})) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        ASSERT_LE(left, right) << "row " << y << " is empty";
        EXPECT_EQ(ColorAt(f.surface, left, y), kPen) << "row " << y;
        EXPECT_EQ(ColorAt(f.surface, right, y), kPen) << "row " << y;
        for (int x = box.left(); x <= box.right(); ++x) {
            const ColorValue here = ColorAt(f.surface, x, y);
            if (x < left || x > right) {
                EXPECT_EQ(here, kGrey) << x << ", " << y;
            }
            EXPECT_TRUE(here == kGrey || here == kPen || here == kBrush) << x << ", " << y;
            const int mirroredX = box.left() + box.right() - x;
            const int mirroredY = box.top() + box.bottom() - y;
            EXPECT_EQ(here, ColorAt(f.surface, mirroredX, y)) << x << ", " << y;
            EXPECT_EQ(here, ColorAt(f.surface, x, mirroredY)) << x << ", " << y;
        }
    }
    if (box.width() > 4 && box.height() > 4) {
        EXPECT_EQ(ColorAt(f.surface, box.center().x(), box.center().y()), kBrush);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, EllipseBox,
    testing::Values(BoxCase{317, 167, 383, 233,
                            QRect(317, 167, 66, 66)},  // the marker's first disc
                    BoxCase{255, 105, 445, 295, QRect(255, 105, 190, 190)},  // the ring's box
                    BoxCase{10, 20, 201, 31, QRect(10, 20, 191, 11)},        // wide and flat
                    BoxCase{40, 30, 45, 37, QRect(40, 30, 5, 7)},            // odd sizes
                    BoxCase{383, 233, 317, 167, QRect(317, 167, 66, 66)},  // corners given reversed
                    BoxCase{349, 199, 351, 201, QRect(349, 199, 2, 2)},    // all outline
                    BoxCase{60, 60, 63, 62, QRect(60, 60, 3, 2)},          // all outline
                    BoxCase{350, 200, 351, 201, QRect(350, 200, 1, 1)},    // the single pixel
                    BoxCase{350, 200, 350, 200, QRect()},                  // zero size
                    BoxCase{350, 200, 350, 240, QRect()}));                // zero width

enum class Gap { Pen, Brush, Untouched };

struct PenBrushCase {
    PenStyle pen;
    BrushStyle brush;
    Gap gap;
};

void PrintTo(const PenBrushCase& c, std::ostream* os) {
    *os << (c.pen == PenStyle::Solid ? "solid pen, " : "dotted pen, ")
        << (c.brush == BrushStyle::Solid ? "solid brush" : "clear brush");
}

class PenAndBrush : public testing::TestWithParam<PenBrushCase> {};

// Every second pixel of a dotted outline or line is a gap: brush-coloured when the brush is
// solid, left as it was when it is clear. A clear brush fills nothing.
TEST_P(PenAndBrush, GapsAndInside) {
    const PenBrushCase c = GetParam();
    const ColorValue gapColor = c.gap == Gap::Pen ? kPen : c.gap == Gap::Brush ? kBrush : kGrey;

    // Where the outline lies: a solid outline with nothing inside.
    Fixture outlineOnly;
    outlineOnly.canvas.SetPenColor(kPen);
    outlineOnly.canvas.SetBrushStyle(BrushStyle::Clear);
    outlineOnly.canvas.Ellipse(255, 105, 445, 295);
    const PixelSet outline = Changed(outlineOnly.surface);

    Fixture f;
    f.canvas.SetPenColor(kPen);
    f.canvas.SetBrushColor(kBrush);
    f.canvas.SetPenStyle(c.pen);
    f.canvas.SetBrushStyle(c.brush);
    f.canvas.Ellipse(255, 105, 445, 295);
    f.canvas.MoveTo(10, 10);
    f.canvas.LineTo(30, 10);

    int penPixels = 0;
    for (const auto& [x, y] : outline) {
        const ColorValue here = ColorAt(f.surface, x, y);
        ASSERT_TRUE(here == kPen || here == gapColor) << x << ", " << y << ": " << ColorName(here);
        penPixels += here == kPen;
    }
    const int expectedPen =
        c.pen == PenStyle::Solid ? int(outline.size()) : int(outline.size() + 1) / 2;
    EXPECT_EQ(penPixels, expectedPen);
    EXPECT_EQ(ColorAt(f.surface, 350, 200), c.brush == BrushStyle::Solid ? kBrush : kGrey);

    for (int step = 0; step < 20; ++step) {
        const ColorValue expected = step % 2 == 0 ? kPen : gapColor;
        EXPECT_EQ(ColorAt(f.surface, 10 + step, 10), expected) << "step " << step;
    }
    EXPECT_EQ(ColorAt(f.surface, 30, 10), kGrey);
}

INSTANTIATE_TEST_SUITE_P(Styles, PenAndBrush,
                         testing::Values(PenBrushCase{PenStyle::Solid, BrushStyle::Solid, Gap::Pen},
                                         PenBrushCase{PenStyle::Solid, BrushStyle::Clear, Gap::Pen},
                                         PenBrushCase{PenStyle::Dot, BrushStyle::Solid, Gap::Brush},
                                         PenBrushCase{PenStyle::Dot, BrushStyle::Clear,
                                                      Gap::Untouched}));

// Pen and brush keep what was last set from one call to the next; setting a brush colour makes
// a clear brush solid but leaves the pen alone.
TEST(Canvas, PenAndBrushCarryOverBetweenCalls) {
    Fixture f;
    f.canvas.SetPenColor(kPen);
    f.canvas.SetPenStyle(PenStyle::Dot);
    f.canvas.SetBrushColor(kBrush);
    f.canvas.SetBrushStyle(BrushStyle::Clear);

    f.canvas.MoveTo(10, 10);
    f.canvas.LineTo(14, 10);
    f.canvas.Ellipse(100, 100, 140, 140);
    EXPECT_EQ(ColorAt(f.surface, 11, 10), kGrey);
    EXPECT_EQ(ColorAt(f.surface, 120, 120), kGrey);

    f.canvas.SetBrushColor(kOtherBrush);
    EXPECT_EQ(f.canvas.GetBrushStyle(), BrushStyle::Solid);
    f.canvas.MoveTo(10, 20);
    f.canvas.LineTo(14, 20);
    f.canvas.Ellipse(200, 100, 240, 140);
    EXPECT_EQ(ColorAt(f.surface, 10, 20), kPen);
    EXPECT_EQ(ColorAt(f.surface, 11, 20), kOtherBrush);  // still dotted
    EXPECT_EQ(ColorAt(f.surface, 220, 120), kOtherBrush);

    f.canvas.SetPenStyle(PenStyle::Solid);
    f.canvas.MoveTo(10, 30);
    f.canvas.LineTo(14, 30);
    EXPECT_EQ(ColorAt(f.surface, 11, 30), kPen);
}

// The colour value keeps red in its low byte; the surface keeps it in the third.
TEST(Canvas, ColorValueBytesReachTheRightChannels) {
    Fixture f;
    f.canvas.SetPenColor(RGB(1, 2, 3));
    f.canvas.MoveTo(5, 5);
    f.canvas.LineTo(6, 5);
    EXPECT_EQ(f.surface.pixel(5, 5), 0xff010203u);
}

struct LineCase {
    QPoint from, to;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << "(" << c.from.x() << ", " << c.from.y() << ") to (" << c.to.x() << ", " << c.to.y()
        << ")";
}

class Line : public testing::TestWithParam<LineCase> {};

// One pixel per step along the longer axis, from the start up to but not including the end,
// each within half a pixel of the ideal line.
TEST_P(Line, LeavesOutItsEndPoint) {
    const LineCase c = GetParam();
    Fixture f;
    f.canvas.SetPenColor(kPen);
    f.canvas.MoveTo(c.from.x(), c.from.y());
    f.canvas.LineTo(c.to.x(), c.to.y());

    const PixelSet changed = Changed(f.surface);
    const int dx = c.to.x() - c.from.x(), dy = c.to.y() - c.from.y();
    const int steps = std::max(std::abs(dx), std::abs(dy));
    ASSERT_EQ(int(changed.size()), steps);
    if (steps == 0) {
        EXPECT_TRUE(f.drawn.empty());
        return;
    }
    EXPECT_TRUE(changed.count({c.from.x(), c.from.y()}));
    EXPECT_FALSE(changed.count({c.to.x(), c.to.y()}));
    for (const auto& [x, y] : changed) {
        // Distance from the ideal line, measured along the shorter axis.
        const double cross = double(x - c.from.x()) * dy - double(y - c.from.y()) * dx;
        EXPECT_LE(std::abs(cross) / steps, 0.5) << x << ", " << y;
    }
    ASSERT_EQ(f.drawn.size(), 1u);
    EXPECT_EQ(f.drawn[0], BoundingBox(changed));
}

INSTANTIATE_TEST_SUITE_P(
    Directions, Line,
    testing::Values(LineCase{{100, 100}, {130, 100}}, LineCase{{130, 100}, {100, 100}},
                    LineCase{{100, 100}, {100, 140}}, LineCase{{100, 140}, {100, 100}},
                    LineCase{{100, 100}, {120, 120}}, LineCase{{120, 120}, {100, 100}},
                    LineCase{{100, 100}, {137, 111}}, LineCase{{137, 111}, {100, 100}},
                    LineCase{{100, 100}, {89, 63}}, LineCase{{100, 100}, {63, 111}},
                    LineCase{{100, 100}, {111, 63}}, LineCase{{100, 100}, {101, 100}},
                    LineCase{{100, 100}, {100, 100}}));

// MoveTo paints nothing; LineTo goes on from where the last line ended.
TEST(Canvas, LinesContinueFromTheCurrentPosition) {
    Fixture f;
    f.canvas.SetPenColor(kPen);
    f.canvas.MoveTo(10, 10);
    f.canvas.LineTo(20, 10);
    f.canvas.LineTo(20, 20);
    f.canvas.MoveTo(50, 50);

    PixelSet expected;
    for (int x = 10; x < 20; ++x)
        expected.emplace(x, 10);
    for (int y = 10; y < 20; ++y)
        expected.emplace(20, y);
    EXPECT_EQ(Changed(f.surface), expected);
    EXPECT_EQ(f.drawn, (std::vector<QRect>{QRect(10, 10, 10, 1), QRect(20, 10, 1, 10)}));
}

// Lines whose ends lie as far out as coordinates go still show their part inside.
TEST(Canvas, LinesFromFarOutside) {
    Fixture f;
    f.canvas.SetPenColor(kPen);
    f.canvas.MoveTo(-2'000'000'000, -2'000'000'000);
    f.canvas.LineTo(2'000'000'000, 2'000'000'000);
    PixelSet diagonal;
    for (int k = 0; k < 400; ++k)
        diagonal.emplace(k, k);
    EXPECT_EQ(Changed(f.surface), diagonal);

    Fixture g;
    g.canvas.SetPenColor(kPen);
    g.canvas.MoveTo(INT_MIN, 100);
    g.canvas.LineTo(INT_MAX, 300);
    const PixelSet changed = Changed(g.surface);
    EXPECT_EQ(changed.size(), 700u);
    EXPECT_EQ(BoundingBox(changed), QRect(0, 200, 700, 1));
}

// A bitmap is copied pixel for pixel at its own size, the part outside the surface left off.
TEST(Canvas, DrawCopiesTheBitmapClipped) {
    QImage bitmap(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            bitmap.setPixel(x, y, qRgb(x, y, 7));

    for (const QPoint at : {QPoint(100, 50), QPoint(-10, -5), QPoint(680, 390)}) {
        Fixture f;
        f.canvas.Draw(at.x(), at.y(), bitmap);
        const QRect target = QRect(at, bitmap.size()) & f.surface.rect();
        for (int y = 0; y < f.surface.height(); ++y) {
            for (int x = 0; x < f.surface.width(); ++x) {
                const QRgb expected =
                    target.contains(x, y) ? bitmap.pixel(x - at.x(), y - at.y()) : ToRgb32(kGrey);
                ASSERT_EQ(f.surface.pixel(x, y), expected) << x << ", " << y;
            }
        }
        EXPECT_EQ(f.drawn, std::vector<QRect>{target});
    }
}

struct ClipCase {
    const char* name;
    void (*draw)(Canvas&, QPoint shift);
};

// Shapes across the surface's edges: what shows is exactly the part inside, as the same shape
// on a larger surface shows it, and nothing lands anywhere else.
TEST(Canvas, ClipsToTheSurface) {
    const ClipCase cases[] = {
        {"ellipse over the left edge",
         [](Canvas& c, QPoint s) { c.Ellipse(-30 + s.x(), 170 + s.y(), 36 + s.x(), 236 + s.y()); }},
        {"ellipse over the right edge",
         [](Canvas& c, QPoint s) {
             c.Ellipse(660 + s.x(), 170 + s.y(), 726 + s.x(), 236 + s.y());
         }},
        {"ellipse over the top left corner",
         [](Canvas& c, QPoint s) { c.Ellipse(-40 + s.x(), -50 + s.y(), 50 + s.x(), 40 + s.y()); }},
        {"ellipse over the bottom edge",
         [](Canvas& c, QPoint s) {
             c.Ellipse(250 + s.x(), 320 + s.y(), 440 + s.x(), 510 + s.y());
         }},
        {"ellipse around the whole surface",
         [](Canvas& c, QPoint s) {
             c.Ellipse(-90 + s.x(), -90 + s.y(), 790 + s.x(), 490 + s.y());
         }},
        {"lines far beyond every edge",
         [](Canvas& c, QPoint s) {
             c.MoveTo(-100000 + s.x(), 123 + s.y());
             c.LineTo(100000 + s.x(), 123 + s.y());
             c.MoveTo(456 + s.x(), -100000 + s.y());
             c.LineTo(456 + s.x(), 100000 + s.y());
             c.MoveTo(-300 + s.x(), -17 + s.y());
             c.LineTo(1000 + s.x(), 450 + s.y());
         }},
    };
    const QPoint shift(100, 100);
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.canvas.SetPenColor(kPen);
        f.canvas.SetBrushColor(kBrush);
        c.draw(f.canvas, QPoint(0, 0));

        QImage large = Surface(kGrey, QSize(900, 600));
        Canvas reference(large);
        reference.SetPenColor(kPen);
        reference.SetBrushColor(kBrush);
        c.draw(reference, shift);

        EXPECT_EQ(FirstDifference(f.surface, large, shift), "");
        for (const QRect& r : f.drawn)
            EXPECT_TRUE(f.surface.rect().contains(r));
    }
}

}  // namespace
