// The frame against a plain per-pixel loop over the models' formulas, on every pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <hwy/targets.h>

#include "optics/Frame.h"
#include "optics/RayShooting.h"
#include "oracle/PlainLensFrame.h"
#include "oracle/SampleLenses.h"

namespace {

using optics::FrameSettings;
using optics::LensModel;
using optics::ModelKind;
using optics::Pixel;
using optics::Sampling;
using optics::Vec2;

struct Picture {
    int width, height;
    std::vector<Pixel> pixels;
    Picture(int w, int h, Pixel fill = 0) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
    optics::SourcePixels Source() const { return {pixels.data(), width, height, width}; }
    optics::FramePixels Frame() { return {pixels.data(), width, height, width}; }
};

// Every pixel different from its neighbours, so that a ray landing one pixel off shows.
Picture Noise(int width, int height) {
    Picture p(width, height);
    for (std::size_t n = 0; n < p.pixels.size(); ++n) {
        p.pixels[n] = optics::kBlack | static_cast<Pixel>((n * 2654435761u) >> 8);
    }
    return p;
}

std::vector<LensModel> Models() {
    LensModel shape;
    shape.thetaE = 87.5;
    shape.axisRatio = 0.55;
    shape.angleDeg = 30;
    shape.shear = 0.1;
    shape.shearAngleDeg = 60;
    shape.massRatio = 0.4;
    shape.separation = 1.2;
    shape.lens = {-40, 15};  // whole pixels: rays fall right onto a mass
    std::vector<LensModel> models = oracle::OneOfEachKind(shape);
    LensModel round;
    round.kind = ModelKind::Point;  // the default point lens without shear
    models.push_back(round);
    return models;
}

// Whether the ray's β lies within 1e-6 px of a rounding boundary of the nearest pixel, where
// the two computations may legitimately round differently.
bool NearARoundingBoundary(const LensModel& model, Vec2 theta, const optics::SourcePixels& source,
                           const optics::SourcePlacement& place) {
    const auto beta = oracle::PlainBeta(model, theta);
    if (!beta) {
        return false;
    }
    const Vec2 s = optics::SourcePositionOf(*beta, source, place);
    const double tolerance = 1e-6 * place.scale;
    auto near = [&](double v) { return std::abs(v - std::floor(v) - 0.5) < tolerance; };
    return near(s.x) || near(s.y);
}

struct Setting {
    const char* name;
    int sourceWidth, sourceHeight;
    int frameWidth, frameHeight;
    FrameSettings settings;
};

const Setting kSettings[] = {
    {"classic frame", 700, 400, 700, 400, {Sampling::Nearest, 1, {}}},
    {"zoomed frame, moved and scaled picture",
     350,
     260,
     501,
     303,
     {Sampling::Nearest, 1.5, {{12.25, -30.5}, 0.5}}},
};

// The frame as RenderFrame draws it.
Picture Rendered(const LensModel& model, const Picture& source, int frameWidth, int frameHeight,
                 const FrameSettings& settings) {
    Picture frame(frameWidth, frameHeight, 0x12345678);
    optics::RenderFrame(model, source.Source(), frame.Frame(), settings);
    return frame;
}

// The number of pixels of `fast` that differ from the plain loop's, rounding boundaries aside.
int NearestPixelsOffThePlainLoop(const LensModel& model, const Picture& source, const Picture& fast,
                                 const FrameSettings& settings) {
    const int frameWidth = fast.width;
    const int frameHeight = fast.height;
    Picture plain(frameWidth, frameHeight);
    oracle::PlainRenderFrame(model, source.Source(), plain.Frame(), settings);
    const optics::FrameGeometry geometry{frameWidth, frameHeight, settings.zoom};
    int differing = 0;
    for (int j = 0; j < frameHeight; ++j) {
        for (int i = 0; i < frameWidth; ++i) {
            const std::size_t n = std::size_t(j) * frameWidth + i;
            if (fast.pixels[n] != plain.pixels[n] &&
                !NearARoundingBoundary(model, geometry.ThetaAt(i, j), source.Source(),
                                       settings.placement)) {
                if (++differing <= 3) {
                    ADD_FAILURE() << "pixel (" << i << ", " << j << ") is " << std::hex
                                  << fast.pixels[n] << ", the plain loop gives " << plain.pixels[n];
                }
            }
        }
    }
    return differing;
}

TEST(RenderFrame, NearestMatchesThePlainLoopOnEveryPixel) {
    for (const Setting& setting : kSettings) {
        const Picture source = Noise(setting.sourceWidth, setting.sourceHeight);
        for (const LensModel& model : Models()) {
            SCOPED_TRACE(testing::Message() << setting.name << ", " << optics::NameOf(model.kind));
            const Picture frame =
                Rendered(model, source, setting.frameWidth, setting.frameHeight, setting.settings);
            EXPECT_EQ(NearestPixelsOffThePlainLoop(model, source, frame, setting.settings), 0);
            const auto black = std::count(frame.pixels.begin(), frame.pixels.end(), optics::kBlack);
            EXPECT_LT(black, frame.pixels.size() / 2);  // the picture is mostly in view
        }
    }
}

// Point masses are worked out in floats where that is exact enough, and in doubles where a
// ray lies near a rounding boundary: the frames where floats are weakest must still agree.
TEST(RenderFrame, NearestPointMassesMatchThePlainLoopAtTheExtremes) {
    struct Case {
        const char* name;
        LensModel model;
        FrameSettings settings;
    };
    auto model = [](ModelKind kind, double thetaE, Vec2 lens) {
        LensModel m;
        m.kind = kind;
        m.thetaE = thetaE;
        m.lens = lens;
        return m;
    };
    Case cases[] = {
        {"tiny Einstein radius, zoomed in",
         model(ModelKind::Point, 2.5, {3.3, -1.7}),
         {Sampling::Nearest, 4, {}}},
        {"huge Einstein radius, lens far off",
         model(ModelKind::Point, 900, {-2400.5, 1300.25}),
         {Sampling::Nearest, 1, {}}},
        {"zoomed out over a scaled picture",
         model(ModelKind::Point, 95, {17.1, 9.9}),
         {Sampling::Nearest, 0.3, {{-40.5, 12}, 3}}},
        {"strong shear", model(ModelKind::Point, 60, {-20.2, 30.7}), {Sampling::Nearest, 1, {}}},
        {"binary, masses close and unequal",
         model(ModelKind::Binary, 95, {5.5, -3.25}),
         {Sampling::Nearest, 1.5, {}}},
        {"binary, masses wide apart",
         model(ModelKind::Binary, 70, {0.1, 0.2}),
         {Sampling::Nearest, 1, {{0, 0}, 0.75}}},
    };
    cases[3].model.shear = 0.6;
    cases[3].model.shearAngleDeg = 25;
    cases[4].model.separation = 0.1;
    cases[4].model.massRatio = 0.05;
    cases[5].model.separation = 4.5;
    cases[5].model.massRatio = 0.8;
    cases[5].model.angleDeg = 100;
    const Picture source = Noise(700, 400);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture frame = Rendered(c.model, source, 700, 400, c.settings);
        EXPECT_EQ(NearestPixelsOffThePlainLoop(c.model, source, frame, c.settings), 0);
    }
}

// Blended samples may differ by one step of a channel where a weight's rounding tips over.
// Smooth frames take 4 × 4 rays a pixel, or 2 × 2 as the lab asks at device pixel ratio 2.
TEST(RenderFrame, BilinearAndSmoothMatchThePlainLoop) {
    const Picture source = Noise(700, 400);
    const std::pair<Sampling, int> samplings[] = {
        {Sampling::Bilinear, 4}, {Sampling::Smooth, 4}, {Sampling::Smooth, 2}};
    for (const auto& [sampling, grid] : samplings) {
        for (const LensModel& model : Models()) {
            SCOPED_TRACE(testing::Message() << int(sampling) << ", grid " << grid << ", "
                                            << optics::NameOf(model.kind));
            FrameSettings settings{sampling, 1, {{3.3, -4.1}, 1}, 0};
            settings.smoothGrid = grid;
            Picture fast(320, 200), plain(320, 200);
            optics::RenderFrame(model, source.Source(), fast.Frame(), settings);
            oracle::PlainRenderFrame(model, source.Source(), plain.Frame(), settings);
            int worst = 0;
            for (std::size_t n = 0; n < fast.pixels.size(); ++n) {
                for (const int shift : {0, 8, 16, 24}) {
                    const int a = int(fast.pixels[n] >> shift & 0xff);
                    const int b = int(plain.pixels[n] >> shift & 0xff);
                    worst = std::max(worst, std::abs(a - b));
                }
            }
            EXPECT_LE(worst, 1);
        }
    }
}

// A caller that asks for one thread, beside other work, gets the frame that all threads give.
TEST(RenderFrame, OneThreadRendersWhatAllDo) {
    const Picture source = Noise(300, 200);
    for (const LensModel& model : Models()) {
        SCOPED_TRACE(optics::NameOf(model.kind));
        FrameSettings settings{Sampling::Smooth, 1.5, {{2.5, -1.5}, 1}, 0};
        Picture all(240, 160), one(240, 160);
        optics::RenderFrame(model, source.Source(), all.Frame(), settings);
        settings.threads = 1;
        optics::RenderFrame(model, source.Source(), one.Frame(), settings);
        EXPECT_EQ(one.pixels, all.pixels);
    }
}

// A frame given up part way leaves the rows it had not begun as they were, and the rows it drew
// are those of the whole frame; one never given up is the whole frame.
TEST(RenderFrame, AGivenUpFrameStopsBetweenRows) {
    const Picture source = Noise(300, 200);
    const LensModel model = Models().front();
    constexpr Pixel kUntouched = 0x12345678u;
    FrameSettings settings{Sampling::Smooth, 1.5, {{2.5, -1.5}, 1}, 1};
    Picture whole(240, 160);
    optics::RenderFrame(model, source.Source(), whole.Frame(), settings);

    int asked = 0;
    settings.cancelled = [&asked] { return ++asked > 40; };
    Picture partial(240, 160, kUntouched);
    optics::RenderFrame(model, source.Source(), partial.Frame(), settings);
    const auto row = [](const Picture& p, int j) {
        return std::vector<Pixel>(p.pixels.begin() + j * p.width,
                                  p.pixels.begin() + (j + 1) * p.width);
    };
    for (int j = 0; j < partial.height; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(row(partial, j),
                  j < 40 ? row(whole, j) : std::vector<Pixel>(partial.width, kUntouched));
    }

    settings.cancelled = [] { return false; };
    Picture kept(240, 160);
    optics::RenderFrame(model, source.Source(), kept.Frame(), settings);
    EXPECT_EQ(kept.pixels, whole.pixels);
}

// Every instruction set the library was built for and this CPU has: the vector code takes a
// different path on each (AVX-512, AVX2, SSE4 …), and the program meets whichever the user's
// CPU offers.
TEST(RenderFrame, EveryInstructionSetMatchesThePlainLoop) {
    const Picture source = Noise(700, 400);
    const std::vector<std::int64_t> targets = hwy::SupportedAndGeneratedTargets();
    ASSERT_FALSE(targets.empty());
    for (const std::int64_t target : targets) {
        hwy::SetSupportedTargetsForTest(target);
        for (const LensModel& model : Models()) {
            for (const Sampling sampling : {Sampling::Nearest, Sampling::Smooth}) {
                SCOPED_TRACE(testing::Message()
                             << hwy::TargetName(target) << ", " << optics::NameOf(model.kind)
                             << ", " << int(sampling));
                const FrameSettings settings{sampling, 1, {{0.5, -0.25}, 1}, 0};
                Picture fast(233, 141), plain(233, 141);
                optics::RenderFrame(model, source.Source(), fast.Frame(), settings);
                oracle::PlainRenderFrame(model, source.Source(), plain.Frame(), settings);
                const optics::FrameGeometry geometry{233, 141, 1};
                int differing = 0;
                for (int j = 0; j < fast.height; ++j) {
                    for (int i = 0; i < fast.width; ++i) {
                        const std::size_t n = std::size_t(j) * fast.width + i;
                        const Pixel a = fast.pixels[n], b = plain.pixels[n];
                        if (sampling == Sampling::Nearest) {
                            differing += a != b && !NearARoundingBoundary(
                                                       model, geometry.ThetaAt(i, j),
                                                       source.Source(), settings.placement);
                            continue;
                        }
                        for (const int shift : {0, 8, 16, 24}) {
                            differing +=
                                std::abs(int(a >> shift & 0xff) - int(b >> shift & 0xff)) > 1;
                        }
                    }
                }
                EXPECT_EQ(differing, 0);
            }
        }
    }
    hwy::SetSupportedTargetsForTest(0);
}

// The frame's own pixel stride and the source's: only the frame's pixels are written.
TEST(RenderFrame, KeepsToTheStrides) {
    Picture source = Noise(40, 30);
    const optics::SourcePixels part{source.pixels.data() + 5, 30, 30, 40};
    LensModel model;
    model.thetaE = 5;
    for (const Sampling sampling : {Sampling::Nearest, Sampling::Bilinear}) {
        SCOPED_TRACE(int(sampling));
        std::vector<Pixel> wide(60 * 20, 0xdeadbeef);
        const optics::FramePixels frame{wide.data(), 50, 20, 60};
        const FrameSettings settings{sampling, 2, {{0.3, 0.1}, 1}, 0};
        optics::RenderFrame(model, part, frame, settings);
        Picture plain(50, 20);
        oracle::PlainRenderFrame(model, part, plain.Frame(), settings);
        for (int j = 0; j < 20; ++j) {
            for (int i = 0; i < 60; ++i) {
                const Pixel got = wide[j * 60 + i];
                if (i >= 50) {
                    EXPECT_EQ(got, 0xdeadbeef) << i << ", " << j;
                    continue;
                }
                const Pixel want = plain.pixels[j * 50 + i];
                for (const int shift : {0, 8, 16, 24}) {
                    EXPECT_LE(std::abs(int(got >> shift & 0xff) - int(want >> shift & 0xff)), 1)
                        << i << ", " << j;
                }
            }
        }
    }
}

// The lens's own pixel has no source, and a frame pixel that sees β just outside the picture
// is black.
TEST(RenderFrame, NoSourceAndOutsideAreBlack) {
    const Picture source(700, 400, 0xff336699);
    Picture frame(700, 400);
    LensModel model;
    model.lens = {0, 0};
    optics::RenderFrame(model, source.Source(), frame.Frame());
    EXPECT_EQ(frame.pixels[200 * 700 + 350], optics::kBlack);
    EXPECT_EQ(frame.pixels[200 * 700 + 351], optics::kBlack);  // β = (1 − 9025, 0): far off
    EXPECT_EQ(frame.pixels[0], 0xff336699u);                   // β inside the picture
}

}  // namespace
