#include "SkySettings.h"
#include "Translations.h"

#include <QCoreApplication>
#include <QLocale>

namespace lab {

std::optional<sky::SkySettings> SkySettingsOf(const Scene& scene) {
    const SkyValues& v = scene.sky;
    if (v.regime == SkyRegime::Off)
        return std::nullopt;
    sky::SkySettings settings;
    sky::Placement& where = settings.placement;
    where.regime =
        v.regime == SkyRegime::Galactic ? sky::Regime::Galactic : sky::Regime::Cosmological;
    where.zLens = v.zLens;
    where.zSource = v.zSource;
    where.cosmology = {v.h0, v.omegaM};
    where.dLensKpc = v.dLensKpc;
    where.dSourceKpc = v.dSourceKpc;
    settings.size = optics::IsIsothermal(scene.model.kind)
                        ? sky::LensSize{sky::SizeKind::VelocityDispersion, v.sigmaKms}
                        : sky::LensSize{sky::SizeKind::Mass, v.massMsun};
    if (v.arcsecPerPixel > 0)
        settings.size = {sky::SizeKind::ThetaE, scene.model.thetaE * v.arcsecPerPixel};
    if (v.properMotionMasYr > 0)
        settings.motion = {sky::MotionKind::ProperMotion, v.properMotionMasYr};
    else if (v.velocityKms > 0)
        settings.motion = {sky::MotionKind::Velocity, v.velocityKms};
    return settings;
}

QString SkyValuesError(const Scene& scene) {
    const std::optional<sky::SkySettings> settings = SkySettingsOf(scene);
    if (!settings)
        return {};
    const SkyValues& v = scene.sky;
    const QLocale locale;
    // The contradictions a user makes with the controls, named in German; a value out of range
    // can only come from a hand-made scene, and the sky library names it.
    if (v.regime == SkyRegime::Cosmological && v.zSource <= v.zLens)
        return tr("Die Quelle muss hinter der Linse stehen: z_s = %1 ist nicht größer als "
                  "z_l = %2.")
            .arg(locale.toString(v.zSource, 'g', 6), locale.toString(v.zLens, 'g', 6));
    if (v.regime == SkyRegime::Galactic && v.dSourceKpc <= v.dLensKpc)
        return tr("Die Quelle muss hinter der Linse stehen: D_s = %1 kpc ist nicht größer als "
                  "D_l = %2 kpc.")
            .arg(locale.toString(v.dSourceKpc, 'g', 6), locale.toString(v.dLensKpc, 'g', 6));
    if (const auto error = sky::ValidationError(*settings, scene.model.kind))
        return tr("Die Himmelswerte passen nicht zusammen (%1).")
            .arg(QString::fromStdString(*error));
    return {};
}

}  // namespace lab
