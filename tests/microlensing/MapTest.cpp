#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "microlensing/MagnificationMap.h"
#include "optics/Curves.h"

namespace microlensing {
namespace {

double Mean(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

// The mean of a map is the macro magnification. A map of 10 θE is not large: the stars in the
// rectangle it draws rays from fluctuate in number and place (√N of about a thousand), and near
// a critical line the magnification follows them closely; so the mean is taken over eight star
// fields. Its statistical error is the standard error of the eight maps' means, which holds each
// map's ray-count noise (Poisson, 1/√rays: 0.3 to 0.6 % for its 10⁴·|μ| rays) and the fields'
// own scatter. Rays that stars would deflect into the map from beyond the shot rectangle are
// missing: on average at most κ*/S · (1/m − 1/(m + S)) (StarField.h), under 0.3 % for these
// κ* ≤ 0.55, allowed for on top.
TEST(MeanMagnification, IsTheMacroMagnification) {
    const struct {
        double kappa, gamma, kappaSmooth;
    } cases[] = {
        {0.45, 0.45, 0},   // minimum, every mass in stars
        {0.55, 0.55, 0},   // saddle
        {0.4, 0.1, 0.2},   // minimum, half smooth
        {0.7, 0.5, 0.35},  // saddle, half smooth
    };
    constexpr int kFields = 8;
    for (const auto& c : cases) {
        FieldSettings field;
        field.kappa = c.kappa;
        field.gamma = c.gamma;
        field.kappaSmooth = c.kappaSmooth;
        MapSettings settings;
        settings.size = 10;
        settings.pixels = 50;
        settings.raysPerPixel = 4;
        ASSERT_EQ(ValidationError(field, settings), std::nullopt);
        std::vector<double> means;
        for (int seed = 1; seed <= kFields; ++seed) {
            field.seed = std::uint64_t(seed);
            means.push_back(Mean(ComputeMap(field, settings).map.values));
        }
        const double macro = std::abs(MacroMagnification(c.kappa, c.gamma));
        const double mean = Mean(means);
        double variance = 0;
        for (double m : means) {
            variance += (m - mean) * (m - mean);
        }
        const double standardError = std::sqrt(variance / (kFields - 1) / kFields);
        SCOPED_TRACE(testing::Message()
                     << "kappa " << c.kappa << " gamma " << c.gamma << " smooth " << c.kappaSmooth
                     << ": mean " << mean << " macro " << macro << " error " << standardError);
        EXPECT_LE(std::abs(mean - macro), 3 * standardError + 0.003 * macro);
        EXPECT_GT(standardError, 0);
        EXPECT_LT(standardError, 0.1 * macro);
    }
}

// Without stars the lens is linear: every pixel holds the rays of its preimage, a rectangle
// between ⌊⌋ and ⌈⌉ of the grid lines that cross it.
TEST(Map, WithoutStarsIsFlatAtTheMacroMagnification) {
    const struct { double kappa, gamma; } cases[] = {{0.45, 0.45}, {0.55, 0.55}, {0.3, 0.1}};
    for (const auto& c : cases) {
        FieldSettings field;
        field.kappa = c.kappa;
        field.kappaSmooth = c.kappa;
        field.gamma = c.gamma;
        MapSettings settings;
        settings.size = 4;
        settings.pixels = 40;
        settings.raysPerPixel = 30;
        ASSERT_EQ(ValidationError(field, settings), std::nullopt);
        const MapResult result = ComputeMap(field, settings);
        ASSERT_TRUE(result.field.stars.empty());
        const double pixel = settings.size / settings.pixels;
        const double spacing = pixel / std::sqrt(settings.raysPerPixel);
        const double acrossX = pixel / (spacing * std::abs(1 - c.kappa - c.gamma));
        const double acrossY = pixel / (spacing * std::abs(1 - c.kappa + c.gamma));
        const double perPixel = settings.raysPerPixel;
        const double macro = std::abs(MacroMagnification(c.kappa, c.gamma));
        for (double value : result.map.values) {
            EXPECT_GE(value * perPixel, std::floor(acrossX) * std::floor(acrossY) - 1e-9);
            EXPECT_LE(value * perPixel, std::ceil(acrossX) * std::ceil(acrossY) + 1e-9);
        }
        EXPECT_NEAR(Mean(result.map.values), macro, 0.01 * macro);
    }
}

// One star of unit mass with shear γ: the brightest pixels lie on the caustic that optics finds
// for the point lens with shear, and the caustic runs through bright pixels all along.
TEST(Map, OfOneStarWithShearShowsThePointLensCaustic) {
    constexpr double kGamma = 0.3;
    StarField field;
    field.gamma = kGamma;
    field.starRadius = 1;
    field.stars = {{{0, 0}, 1}};
    MapSettings settings;
    settings.size = 3;
    settings.pixels = 150;
    settings.raysPerPixel = 16;
    const CellDeflection deflection(field, 5, 5);
    const RayGrid grid = RayGridFor({5, 5, 1}, settings);
    RayCounts counts(std::size_t(settings.pixels) * settings.pixels, 0);
    ShootRows(deflection, grid, settings, 0, grid.rows, counts);
    const MagnificationMap map = MapOf(counts, settings);

    // optics works in view pixels (y down); 100 px to the Einstein radius. The shear along x is
    // symmetric in y, so the flip does not matter.
    optics::LensModel model;
    model.kind = optics::ModelKind::Point;
    model.thetaE = 100;
    model.shear = kGamma;
    std::vector<Vec2> caustic;
    for (const optics::Curve& curve : optics::FindCurves(model)) {
        if (curve.kind == optics::CurveKind::Caustic) {
            for (const optics::Vec2 p : curve.points) {
                caustic.push_back({p.x / 100, p.y / 100});
            }
        }
    }
    ASSERT_GT(caustic.size(), 100u);
    const double pixel = settings.size / settings.pixels;
    auto centreOf = [&](int i, int j) {
        return Vec2{(i + 0.5) * pixel - settings.size / 2, (j + 0.5) * pixel - settings.size / 2};
    };
    auto distanceToCaustic = [&](Vec2 p) {
        double best = HUGE_VAL;
        for (const Vec2 q : caustic) {
            best = std::min(best, std::hypot(p.x - q.x, p.y - q.y));
        }
        return best;
    };
    std::vector<double> sorted = map.values;
    std::sort(sorted.begin(), sorted.end());
    const double bright = sorted[sorted.size() * 995 / 1000];
    const double median = sorted[sorted.size() / 2];
    ASSERT_GT(bright, 3 * median);
    for (int j = 0; j < settings.pixels; ++j) {
        for (int i = 0; i < settings.pixels; ++i) {
            if (map.At(i, j) >= bright) {
                EXPECT_LE(distanceToCaustic(centreOf(i, j)), 2 * pixel) << i << ", " << j;
            }
        }
    }
    // Every caustic point has a pixel within two that is brighter than three times the median.
    for (const Vec2 q : caustic) {
        const int ci = int((q.x + settings.size / 2) / pixel);
        const int cj = int((q.y + settings.size / 2) / pixel);
        double best = 0;
        for (int j = std::max(0, cj - 2); j <= std::min(settings.pixels - 1, cj + 2); ++j) {
            for (int i = std::max(0, ci - 2); i <= std::min(settings.pixels - 1, ci + 2); ++i) {
                best = std::max(best, map.At(i, j));
            }
        }
        EXPECT_GT(best, 3 * median) << q.x << ", " << q.y;
    }
}

// The ray grid split into 1, 2 and 4 parts, as processes would shoot it, and on 1 or 2
// threads: the summed counts are identical.
TEST(Map, SplitIntoPartsSumsToTheSameCounts) {
    FieldSettings field;
    field.kappa = 0.6;
    field.kappaSmooth = 0.1;
    field.gamma = 0.25;
    field.seed = 11;
    MapSettings settings;
    settings.size = 4;
    settings.pixels = 64;
    settings.raysPerPixel = 1;
    const StarField stars = GenerateStarField(field, settings);
    const Regions regions = RegionsFor(field, settings);
    const CellDeflection deflection(stars, regions.shootHalfWidthX, regions.shootHalfWidthY);
    const RayGrid grid = RayGridFor(regions, settings);
    const std::size_t size = std::size_t(settings.pixels) * settings.pixels;
    RayCounts whole(size, 0);
    ShootRows(deflection, grid, settings, 0, grid.rows, whole);
    ASSERT_GT(std::accumulate(whole.begin(), whole.end(), std::uint64_t{0}), 0u);
    const int threadsBefore = omp_get_max_threads();
    for (const int threads : {1, 2}) {
        omp_set_num_threads(threads);
        for (const int parts : {1, 2, 4}) {
            RayCounts sum(size, 0);
            for (int part = 0; part < parts; ++part) {
                RayCounts own(size, 0);
                ShootRows(deflection, grid, settings, grid.rows * part / parts,
                          grid.rows * (part + 1) / parts, own);
                for (std::size_t k = 0; k < size; ++k) {
                    sum[k] += own[k];
                }
            }
            EXPECT_EQ(sum, whole) << parts << " parts on " << threads << " threads";
        }
    }
    omp_set_num_threads(threadsBefore);
}

}  // namespace
}  // namespace microlensing

namespace microlensing {
namespace {

// A map built up pass by pass ends exactly as the map made at once; its first pass already
// covers the whole map evenly (each quarter's mean near the final one's); a cancelled pass
// leaves the map as it was, and a map cancelled while it is made shoots nothing.
TEST(Map, BuiltUpInPassesEndsAsTheWholeMap) {
    FieldSettings field;
    field.kappa = 0.45;
    field.gamma = 0.45;
    field.seed = 5;
    MapSettings settings;
    settings.size = 6;
    settings.pixels = 60;
    settings.raysPerPixel = 16;
    const MapResult whole = ComputeMap(field, settings);

    MapInProgress building(field, settings, 8);
    ASSERT_TRUE(building.ShootNextPass());
    const MagnificationMap first = building.Map();
    const auto quarterMean = [&](const MagnificationMap& map, int quarter) {
        double sum = 0;
        const int half = settings.pixels / 2;
        for (int row = 0; row < half; ++row)
            for (int column = 0; column < half; ++column)
                sum += map.At(column + half * (quarter % 2), row + half * (quarter / 2));
        return sum / (half * half);
    };
    for (int quarter = 0; quarter < 4; ++quarter)
        EXPECT_NEAR(quarterMean(first, quarter) / quarterMean(whole.map, quarter), 1, 0.1)
            << "quarter " << quarter;

    EXPECT_FALSE(building.ShootNextPass([] { return true; }));
    EXPECT_EQ(building.PassesDone(), 1);
    EXPECT_EQ(building.Map().values, first.values);

    while (!building.Finished())
        ASSERT_TRUE(building.ShootNextPass());
    EXPECT_EQ(building.Map().values, whole.map.values);
    EXPECT_EQ(building.Rays(), whole.rays);

    // Cancelled while its cells are made, a map shoots nothing.
    MapInProgress stopped(field, settings, 8, [] { return true; });
    EXPECT_TRUE(stopped.Cancelled());
    EXPECT_FALSE(stopped.ShootNextPass());
    EXPECT_EQ(stopped.Rays(), 0);
}

}  // namespace
}  // namespace microlensing
