// θE, masses, the critical density and Einstein times from the distances and the constants.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "sky/Constants.h"
#include "sky/Scale.h"

namespace {

using optics::LensModel;
using optics::ModelKind;
using sky::SizeKind;

sky::SkySettings Galactic(double dLens, double dSource, sky::LensSize size) {
    sky::SkySettings s;
    s.placement.regime = sky::Regime::Galactic;
    s.placement.dLensKpc = dLens;
    s.placement.dSourceKpc = dSource;
    s.size = size;
    return s;
}

sky::SkySettings Cosmological(double zLens, double zSource, sky::LensSize size) {
    sky::SkySettings s;
    s.placement.zLens = zLens;
    s.placement.zSource = zSource;
    s.size = size;
    return s;
}

LensModel LensOf(ModelKind kind, double axisRatio = 0.7) {
    LensModel m;
    m.kind = kind;
    m.axisRatio = axisRatio;
    return m;
}

TEST(SkyScale, ASolarMassHalfwayToTheBulge) {
    // θE = √(4 (GM)☉/c² · D_ls/(D_l D_s)) with D_l = D_ls = 4 kpc, D_s = 8 kpc, worked out
    // by hand from (GM)☉ = 1.3271244e20 m³/s², c = 299792458 m/s and 1 kpc = 1000 · 648000/π
    // · 149597870700 m: 1.00895077163918 mas.
    const auto scale = sky::ScaleOf(Galactic(4, 8, {SizeKind::Mass, 1}), LensOf(ModelKind::Point));
    EXPECT_NEAR(scale.thetaE / sky::constants::kMilliarcsecond / 1.00895077163918, 1, 1e-6);
    EXPECT_NEAR(scale.ArcsecPerPixel() * 95 / 1.00895077163918e-3, 1, 1e-6);
    EXPECT_NEAR(scale.distances.lensSource / sky::constants::kKiloparsec, 4, 1e-12);
}

TEST(SkyScale, EinsteinTimeFromProperMotionOrVelocity) {
    // The same crossing: v⊥ = 200 km/s at 4 kpc is μ = v⊥/D_l; t_E = D_l θE / v⊥ = 34.939 d.
    auto bySpeed = Galactic(4, 8, {SizeKind::Mass, 1});
    bySpeed.motion = {sky::MotionKind::Velocity, 200};
    auto byAngle = bySpeed;
    const double radiansPerSecond = 200e3 / (4 * sky::constants::kKiloparsec);
    byAngle.motion = {
        sky::MotionKind::ProperMotion,
        radiansPerSecond * sky::constants::kJulianYear / sky::constants::kMilliarcsecond};
    const auto a = sky::ScaleOf(bySpeed, LensOf(ModelKind::Point));
    const auto b = sky::ScaleOf(byAngle, LensOf(ModelKind::Point));
    ASSERT_TRUE(a.einsteinTimeDays && b.einsteinTimeDays);
    EXPECT_NEAR(*a.einsteinTimeDays / 34.939094231, 1, 1e-8);
    EXPECT_NEAR(*b.einsteinTimeDays / *a.einsteinTimeDays, 1, 1e-12);
    EXPECT_FALSE(sky::ScaleOf(Galactic(4, 8, {SizeKind::Mass, 1}), LensOf(ModelKind::Point))
                     .einsteinTimeDays);
}

TEST(SkyScale, MassInsideThetaEIsTheLensMassAndThetaEInvertsIt) {
    // Inside θE a point lens's mean convergence is 1: Σ_cr π (D_l θE)² = M, in either regime;
    // given that θE in arcseconds, the same mass comes back.
    for (const auto& placed :
         {Galactic(2, 9, {SizeKind::Mass, 0.3}), Cosmological(0.5, 2, {SizeKind::Mass, 0.3})}) {
        for (const double mass : {1e-6, 0.3, 1e12}) {
            auto settings = placed;
            settings.size.value = mass;
            for (const ModelKind kind : {ModelKind::Point, ModelKind::Binary}) {
                const auto scale = sky::ScaleOf(settings, LensOf(kind));
                EXPECT_NEAR(scale.massInThetaE / mass, 1, 1e-12);
                auto given = settings;
                given.size = {SizeKind::ThetaE, scale.thetaE / sky::constants::kArcsecond};
                EXPECT_NEAR(sky::ScaleOf(given, LensOf(kind)).massInThetaE / mass, 1, 1e-12);
            }
        }
    }
}

TEST(SkyScale, IsothermalLensesFromTheirVelocityDispersion) {
    const auto settings = Cosmological(0.3, 2, {SizeKind::VelocityDispersion, 250});
    const auto sis = sky::ScaleOf(settings, LensOf(ModelKind::Sis));
    const auto d = sis.distances;
    const double beta = 250e3 / sky::constants::kSpeedOfLight;
    EXPECT_NEAR(sis.thetaE / (4 * std::numbers::pi * beta * beta * d.lensSource / d.source), 1,
                1e-14);
    // A round SIE is the SIS; a flattened one keeps the SIS's mass inside its critical ellipse
    // and stretches the ellipse's semi-major axis by 1/√q.
    const auto round = sky::ScaleOf(settings, LensOf(ModelKind::Sie, 1));
    EXPECT_NEAR(round.thetaE / sis.thetaE, 1, 1e-14);
    for (const double q : {0.2, 0.7}) {
        const auto sie = sky::ScaleOf(settings, LensOf(ModelKind::Sie, q));
        EXPECT_NEAR(sie.thetaE * std::sqrt(q) / sis.thetaE, 1, 1e-14);
        EXPECT_NEAR(sie.massInThetaE / sis.massInThetaE, 1, 1e-12);
    }
    // The time-delay distance and the critical density follow from the three distances.
    EXPECT_NEAR(sis.timeDelayDistance / (1.3 * d.lens * d.source / d.lensSource), 1, 1e-14);
    const double sigmaCritSi =
        sky::constants::kSpeedOfLight * sky::constants::kSpeedOfLight * d.source /
        (4 * std::numbers::pi * sky::constants::kGravitation * d.lens * d.lensSource);
    EXPECT_NEAR(sis.criticalDensity / (sigmaCritSi * sky::constants::kParsec *
                                       sky::constants::kParsec / sky::constants::kSolarMass),
                1, 1e-12);
}

TEST(SkyScale, ValidationNamesTheBadValue) {
    const struct {
        sky::SkySettings settings;
        ModelKind kind;
        const char* named;
    } cases[] = {
        {Cosmological(0.5, 0.5, {SizeKind::VelocityDispersion, 250}), ModelKind::Sis,
         "source's redshift 0.5 must be greater than the lens's 0.5"},
        {Cosmological(1, 0.5, {SizeKind::VelocityDispersion, 250}), ModelKind::Sis,
         "source's redshift"},
        {Cosmological(0, 0.5, {SizeKind::VelocityDispersion, 250}), ModelKind::Sis,
         "lens's redshift must be from 0.0001 to 20"},
        {Galactic(8, 4, {SizeKind::Mass, 1}), ModelKind::Point,
         "source's distance 4 kpc must be greater than the lens's 8 kpc"},
        {Galactic(4, 8, {SizeKind::Mass, -1}), ModelKind::Point, "mass must be from 1e-09"},
        {Galactic(4, 8, {SizeKind::Mass, 1}), ModelKind::Sie, "velocity dispersion, not a mass"},
        {Galactic(4, 8, {SizeKind::VelocityDispersion, 200}), ModelKind::Binary, "by their mass"},
        {Galactic(4, 8, {SizeKind::ThetaE, std::nan("")}), ModelKind::Point,
         "Einstein radius on the sky"},
    };
    for (const auto& c : cases) {
        const auto error = sky::ValidationError(c.settings, c.kind);
        ASSERT_TRUE(error) << c.named;
        EXPECT_NE(error->find(c.named), std::string::npos) << *error;
    }
    EXPECT_FALSE(sky::ValidationError(Cosmological(0.3, 2, {SizeKind::ThetaE, 1}), ModelKind::Sie));
}

}  // namespace
