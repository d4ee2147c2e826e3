#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "lightcurve/CurveTable.h"
#include "lightcurve/MeasuredMagnification.h"
#include "lightcurve/StarPicture.h"

namespace {

constexpr optics::Pixel kWhite = 0xffffffffu;

double Light(const lightcurve::OwnedPicture& picture) {
    return lightcurve::TotalLight(picture.pixels.data(), picture.width, picture.height,
                                  picture.width);
}

TEST(StarPicture, HoldsTheDiscsLightAndNothingOutsideIt) {
    for (double radius : {0.7, 4.75, 19.0, 60.3}) {
        const lightcurve::OwnedPicture star = lightcurve::StarPicture(radius, 300, 200, kWhite);
        const double area = std::numbers::pi * radius * radius;
        // Each pixel's covered share is found to 1/1024 and rounded to 1/255: a small error
        // per rim pixel, of either sign.
        const double rimPixels = 2 * std::numbers::pi * radius + 4;
        EXPECT_NEAR(Light(star) / (3 * 255), area, 0.003 * rimPixels) << radius;
        for (int v = 0; v < star.height; ++v) {
            for (int u = 0; u < star.width; ++u) {
                const double distance = std::hypot(u - 150.0, v - 100.0);
                const optics::Pixel p = star.pixels[v * star.width + u];
                if (distance > radius + 0.71) {
                    ASSERT_EQ(p, optics::kBlack) << u << "," << v;
                } else if (distance < radius - 0.71) {
                    ASSERT_EQ(p, kWhite) << u << "," << v;
                }
            }
        }
    }
}

TEST(UnlensedLight, CountsWhatTheViewSeesAtItsZoom) {
    lightcurve::OwnedPicture picture;
    picture.width = 40;
    picture.height = 20;
    picture.pixels.assign(40 * 20, 0xff010101u);  // light 3 per pixel
    struct Case {
        const char* what;
        optics::Vec2 offset;
        double scale;
        int frameWidth;
        int frameHeight;
        double zoom;
        double light;
    };
    const Case cases[] = {
        {"whole picture in a larger view", {0, 0}, 1, 100, 50, 1, 3 * 800},
        {"view as large as the picture", {0, 0}, 1, 40, 20, 1, 3 * 800},
        {"moved half out to the right", {20, 0}, 1, 40, 20, 1, 3 * 400},
        {"moved out by one row upwards", {0, -1}, 1, 40, 20, 1, 3 * 760},
        {"moved wholly out", {0, 30}, 1, 40, 20, 1, 0},
        {"zoom 2 sees the middle quarter, four frame pixels each",
         {0, 0},
         1,
         40,
         20,
         2,
         3 * 200 * 4},
        {"a picture of twice the pixels covers the same sky", {0, 0}, 2, 100, 50, 1, 3 * 800 / 4.0},
    };
    for (const Case& c : cases) {
        optics::SourcePlacement placement;
        placement.offset = c.offset;
        placement.scale = c.scale;
        EXPECT_DOUBLE_EQ(lightcurve::UnlensedLight(picture.View(), placement, c.frameWidth,
                                                   c.frameHeight, c.zoom),
                         c.light)
            << c.what;
    }
}

TEST(CurveCsv, WritesOneLinePerRowAndLeavesUnmeasuredValuesEmpty) {
    std::vector<lightcurve::CurveRow> rows(2);
    rows[0] = {-2, 2.0024984, 1.0909091, 1.0909325, 1.0911};
    rows[1] = {0.5, 0.5099, 2.1828, 2.1821, std::nan("")};
    EXPECT_EQ(lightcurve::CurveCsv(rows),
              "t,u,point,finite,measured\n"
              "-2,2.0025,1.09091,1.09093,1.0911\n"
              "0.5,0.5099,2.1828,2.1821,\n");
}

}  // namespace
