/*
 * Works out the source offset of each pixel in the pass window from its angle and its deflection,
 * and compares it with what SourceOffsetMap returns. Both sides read the same deflection table, so
 * a difference points to direction or rounding. The angle is narrowed to double before the cosine
 * and sine are taken in extended precision.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "lens/Rounding.h"
#include "oracle/LiteralLensModel.h"
#include "render/SourceOffsetMap.h"

namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

// Every pixel of the pass window, against the direction and rounding of the literal
// computation in extended precision.
TEST(SourceOffsetMap, EveryOffsetIsTheLiteralOne) {
    const lens::DeflectionTable table = oracle::LiteralDeflectionTable();
    const render::SourceOffsetMap map(table);
    int differing = 0;
    for (int f = -render::kPassHalfHeight; f <= render::kPassHalfHeight; ++f) {
        for (int i = -render::kPassHalfWidth; i <= render::kPassHalfWidth; ++i) {
            // Column 0 divides by 1, so its angle is atan(f), just short of a right angle: f = 100
            // gives about 1.5608, and with t = 100 dx rounds to 1, not 0.
            const long double along = i == 0 ? 1.0L : static_cast<long double>(i);
            const double phi = std::atan(static_cast<long double>(f) / along) + (i < 0 ? kPi : 0);
            const int t = table.Lookup(
                lens::RoundToInt32(std::sqrt(static_cast<long double>(i * i + f * f))));
            render::SourceOffsetMap::Offset expected = render::SourceOffsetMap::kNoSource;
            if (t != lens::NoValue) {
                expected.dx = static_cast<std::int16_t>(
                    lens::RoundToInt32(std::cos(static_cast<long double>(phi)) * t));
                expected.dy = static_cast<std::int16_t>(
                    lens::RoundToInt32(std::sin(static_cast<long double>(phi)) * t));
            }
            const render::SourceOffsetMap::Offset actual = map.At(i, f);
            // The counter goes up on a difference only; the first five are printed.
            if ((actual.dx != expected.dx || actual.dy != expected.dy) && ++differing <= 5) {
                ADD_FAILURE() << "(" << i << ", " << f << "): (" << actual.dx << ", " << actual.dy
                              << ") instead of (" << expected.dx << ", " << expected.dy << ")";
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
