#include <gtest/gtest.h>

#include "SurfaceTestUtils.h"
#include "lens/LensOffsets.h"
#include "render/ViewOverlays.h"

namespace {

using namespace canvastest;
using render::Canvas;
using render::ColorValue;
using render::RGB;

constexpr ColorValue kSilver = RGB(192, 192, 192);
constexpr ColorValue kWhite = RGB(255, 255, 255);

// Telling discs of the marker, disc i with the box from (−(34 − i), −(34 − i)) to
// (34 − i, 34 − i) around the lens: from dark olive outside, fills 47 redder than their
// outlines, to pale yellow inside.
struct Disc {
    int i;
    ColorValue fill;
    ColorValue outline;
};
constexpr Disc kDiscs[] = {
    {1, RGB(133, 86, 0), RGB(86, 86, 0)},         {2, RGB(139, 92, 0), RGB(92, 92, 0)},
    {17, RGB(229, 182, 0), RGB(182, 182, 0)},     {18, RGB(255, 255, 0), RGB(255, 255, 0)},
    {19, RGB(255, 255, 13), RGB(255, 255, 13)},   {33, RGB(255, 255, 195), RGB(255, 255, 195)},
    {34, RGB(255, 255, 208), RGB(255, 255, 208)},
};
constexpr const Disc& kOutermost = kDiscs[0];
// The discs whose fill differs from their outline.
constexpr Disc kOuterDiscs[] = {kDiscs[0], kDiscs[1], kDiscs[2]};

// The colours of column `x` from row `top` to row `bottom`, counted: outline and fill of one
// disc.
struct ColumnColours {
    int outline = 0;
    int fill = 0;
    int other = 0;
};

ColumnColours CountColumn(const QImage& s, int x, int top, int bottom, const Disc& disc) {
    ColumnColours counts;
    for (int y = top; y <= bottom; ++y) {
        const ColorValue c = ColorAt(s, x, y);
        if (c == disc.outline) {
            ++counts.outline;
        } else if (c == disc.fill) {
            ++counts.fill;
        } else {
            ++counts.other;
        }
    }
    return counts;
}

TEST(LensMarker, CentredDiscsFromOliveToPaleYellow) {
    QImage surface = Surface();
    Canvas canvas(surface);
    render::DrawLensMarker(canvas, 350, 200);

    EXPECT_EQ(BoundingBox(Changed(surface)), QRect(QPoint(317, 167), QPoint(382, 232)));
    // The last disc's box has no size and paints nothing; the one before covers the centre.
    EXPECT_EQ(ColorAt(surface, 350, 200), kDiscs[5].fill);
    // Each disc's leftmost and rightmost pixels on the middle rows are its outline, which no
    // smaller disc covers.
    for (const Disc& disc : kDiscs) {
        if (disc.i == 34)
            continue;
        for (const int y : {199, 200}) {
            EXPECT_EQ(ColorAt(surface, 350 + disc.i - 34, y), disc.outline) << "disc " << disc.i;
            EXPECT_EQ(ColorAt(surface, 350 + 33 - disc.i, y), disc.outline) << "disc " << disc.i;
        }
    }
    // Disc 1's fill shows where disc 2's outline leaves a gap.
    int fill1 = 0;
    for (const auto& [x, y] : Changed(surface))
        fill1 += ColorAt(surface, x, y) == kOutermost.fill;
    EXPECT_GT(fill1, 0);
}

TEST(EinsteinRing, DottedWhiteCircleLeavesThePictureBetween) {
    QImage surface = Surface();
    Canvas canvas(surface);
    render::DrawLensMarker(canvas, 350, 200);  // leaves a solid yellow brush behind
    const QImage withMarker = surface.copy();
    render::DrawEinsteinRing(canvas, lens::LensOffsets{});

    PixelSet ring;
    for (const auto& [x, y] : Changed(surface))
        if (ColorAt(withMarker, x, y) != ColorAt(surface, x, y))
            ring.emplace(x, y);
    EXPECT_EQ(BoundingBox(ring), QRect(QPoint(255, 105), QPoint(444, 294)));
    for (const auto& [x, y] : ring)
        ASSERT_EQ(ColorAt(surface, x, y), kWhite) << x << ", " << y;
    // Along its flat top the dots alternate with untouched grey.
    int dots = 0;
    for (int x = 340; x < 360; ++x) {
        const bool dot = ColorAt(surface, x, 105) == kWhite;
        const bool next = ColorAt(surface, x + 1, 105) == kWhite;
        EXPECT_NE(dot, next) << x;
        dots += dot;
    }
    EXPECT_EQ(dots, 10);
    EXPECT_EQ(ColorAt(surface, 350, 200), ColorAt(withMarker, 350, 200));  // nothing filled
}

TEST(Axes, SilverThroughTheViewCentre) {
    QImage surface = Surface();
    Canvas canvas(surface);
    render::DrawEinsteinRing(canvas, lens::LensOffsets{});  // leaves the pen dotted
    surface.fill(ToRgb32(kGrey));
    render::DrawAxes(canvas);

    PixelSet expected;
    for (int y = 1; y < 400; ++y)
        expected.emplace(350, y);
    for (int x = 1; x < 700; ++x)
        expected.emplace(x, 200);
    EXPECT_EQ(Changed(surface), expected);
    for (const auto& [x, y] : expected)
        ASSERT_EQ(ColorAt(surface, x, y), kSilver) << x << ", " << y;
}

// With the lens at the ends of its range the marker and ring are cut at the view's edges:
// the view shows exactly what lies inside it, nothing wraps round to the opposite edge.
TEST(Overlays, CutAtTheViewEdges) {
    const lens::LensOffsets extremes[] = {{-323, 0}, {323, 0},     {0, -114},
                                          {0, 114},  {-323, -114}, {323, 114}};
    const QPoint shift(100, 100);
    for (const lens::LensOffsets& o : extremes) {
        SCOPED_TRACE(testing::Message() << "offsets " << o.LensOffsetX << ", " << o.LensOffsetY);
        QImage view = Surface();
        Canvas canvas(view);
        render::DrawLensMarker(canvas, 350 + o.LensOffsetX, 200 + o.LensOffsetY);

        QImage large = Surface(kGrey, QSize(900, 600));
        Canvas reference(large);
        render::DrawLensMarker(reference, 450 + o.LensOffsetX, 300 + o.LensOffsetY);
        EXPECT_EQ(FirstDifference(view, large, shift), "");

        // The dots of a cut ring are counted along its visible part, so only where they may
        // lie is compared: on the uncut ring's outline.
        QImage ringOnly = Surface();
        Canvas ringCanvas(ringOnly);
        render::DrawEinsteinRing(ringCanvas, o);
        QImage largeRing = Surface(kGrey, QSize(900, 600));
        Canvas largeRingCanvas(largeRing);
        largeRingCanvas.SetPenColor(kWhite);
        largeRingCanvas.SetBrushStyle(render::BrushStyle::Clear);
        const int cx = 450 + o.LensOffsetX, cy = 300 + o.LensOffsetY, r = 95;
        largeRingCanvas.Ellipse(cx - r, cy - r, cx + r, cy + r);
        const PixelSet visible = Changed(ringOnly);
        EXPECT_FALSE(visible.empty());
        for (const auto& [x, y] : visible) {
            ASSERT_EQ(ColorAt(largeRing, x + shift.x(), y + shift.y()), kWhite) << x << ", " << y;
        }
    }
}

// After the ring, the pen stays dotted: every outer disc's outline alternates between its
// outline and fill colours, until the axes make the pen solid again.
TEST(Overlays, MarkerOutlinesDottedFromRingToAxes) {
    QImage surface = Surface();
    Canvas canvas(surface);
    render::DrawEinsteinRing(canvas, lens::LensOffsets{});
    render::DrawLensMarker(canvas, 350, 200);
    for (const Disc& disc : kOuterDiscs) {
        const ColumnColours dotted = CountColumn(surface, 350 + disc.i - 34, 180, 219, disc);
        EXPECT_GT(dotted.outline, 0) << "disc " << disc.i;
        EXPECT_GT(dotted.fill, 0) << "disc " << disc.i;
    }

    render::DrawAxes(canvas);
    render::DrawLensMarker(canvas, 350, 200);
    for (const Disc& disc : kOuterDiscs) {
        const ColumnColours solid = CountColumn(surface, 350 + disc.i - 34, 180, 219, disc);
        EXPECT_GT(solid.outline, 0) << "disc " << disc.i;
        EXPECT_EQ(solid.fill, 0) << "disc " << disc.i;
    }
}

// The picture comes back whole, the marker goes where the offsets put the lens.
TEST(RedrawView, PictureThenMarkerAtTheLens) {
    QImage picture(700, 400, QImage::Format_RGB32);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 700; ++x)
            picture.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, 9));

    QImage view = Surface();
    Canvas canvas(view);
    render::RedrawView(canvas, picture, lens::LensOffsets{95, -47});

    const QRect marker(QPoint(445 - 33, 153 - 33), QPoint(445 + 32, 153 + 32));
    EXPECT_EQ(ColorAt(view, marker.left(), 153), kOutermost.outline);
    EXPECT_EQ(ColorAt(view, 445, 153), kDiscs[5].fill);
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 700; ++x) {
            if (!marker.contains(x, y)) {
                ASSERT_EQ(view.pixel(x, y), picture.pixel(x, y)) << x << ", " << y;
            }
        }
    }
}

}  // namespace
