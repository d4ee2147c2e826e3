#include "SkySceneKeys.h"
#include "Translations.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace lab {

namespace {

struct NumberKey {
    const char* name;
    double SkyValues::*field;
};
constexpr NumberKey kNumberKeys[] = {
    {"z-lens", &SkyValues::zLens},
    {"z-source", &SkyValues::zSource},
    {"h0", &SkyValues::h0},
    {"omega-m", &SkyValues::omegaM},
    {"d-lens", &SkyValues::dLensKpc},
    {"d-source", &SkyValues::dSourceKpc},
    {"mass", &SkyValues::massMsun},
    {"velocity-dispersion", &SkyValues::sigmaKms},
    {"proper-motion", &SkyValues::properMotionMasYr},
    {"velocity", &SkyValues::velocityKms},
};
constexpr const char* kRegimeKey = "sky";

bool Cosmological(const QString& key) {
    return key == QLatin1String("z-lens") || key == QLatin1String("z-source") ||
           key == QLatin1String("h0") || key == QLatin1String("omega-m");
}
bool Galactic(const QString& key) {
    return key == QLatin1String("d-lens") || key == QLatin1String("d-source");
}

QString RegimeName(SkyRegime regime) {
    switch (regime) {
        case SkyRegime::Off:
            return QStringLiteral("off");
        case SkyRegime::Cosmological:
            return QStringLiteral("cosmological");
        case SkyRegime::Galactic:
            return QStringLiteral("galactic");
    }
    return {};
}

}  // namespace

QString SkySceneLines(const SkyValues& sky) {
    if (sky.regime == SkyRegime::Off)
        return {};
    QString text = QString::fromLatin1(kRegimeKey) + QStringLiteral(" = ") +
                   RegimeName(sky.regime) + QLatin1Char('\n');
    for (const NumberKey& key : kNumberKeys) {
        text += QString::fromLatin1(key.name) + QStringLiteral(" = ") +
                QString::number(sky.*key.field, 'g', 12) + QLatin1Char('\n');
    }
    return text;
}

bool IsSkySceneKey(const QString& key) {
    if (key == QLatin1String(kRegimeKey))
        return true;
    return std::any_of(std::begin(kNumberKeys), std::end(kNumberKeys),
                       [&key](const NumberKey& k) { return key == QLatin1String(k.name); });
}

bool ReadSkySceneKey(const QString& key, const QString& value, SkyValues& sky) {
    if (key == QLatin1String(kRegimeKey)) {
        for (SkyRegime regime : {SkyRegime::Off, SkyRegime::Cosmological, SkyRegime::Galactic}) {
            if (value == RegimeName(regime)) {
                sky.regime = regime;
                return true;
            }
        }
        return false;
    }
    for (const NumberKey& k : kNumberKeys) {
        if (key != QLatin1String(k.name))
            continue;
        // A full stop or, as teachers write it, a lone comma, as the other keys take them.
        QString text = value;
        if (text.count(QLatin1Char(',')) == 1 && !text.contains(QLatin1Char('.')))
            text.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (!ok || !std::isfinite(number))
            return false;
        sky.*k.field = number;
        return true;
    }
    return false;
}

bool IsSkyOption(const QString& option) {
    return option.startsWith(QLatin1String("--")) && option != QLatin1String("--sky") &&
           IsSkySceneKey(option.mid(2));
}

QString ReadSkyOption(const QString& option, const QString& value, SkyValues& sky) {
    const QString key = option.mid(2);
    if (!ReadSkySceneKey(key, value, sky))
        return tr("%1 braucht eine Zahl, nicht „%2“.").arg(option, value);
    if (Cosmological(key))
        sky.regime = SkyRegime::Cosmological;
    else if (Galactic(key))
        sky.regime = SkyRegime::Galactic;
    return {};
}

QString SkyOptionsError(const QSet<QString>& given, const Scene& scene) {
    bool cosmological = false, galactic = false, other = false;
    for (const QString& option : given) {
        if (!IsSkyOption(option))
            continue;
        cosmological = cosmological || Cosmological(option.mid(2));
        galactic = galactic || Galactic(option.mid(2));
        other = true;
    }
    if (cosmological && galactic)
        return tr(
            "Rotverschiebungen und Entfernungen in kpc zusammen gehen nicht: Die Linse "
            "steht entweder bei den Galaxien oder in der Milchstraße.");
    if (other && !cosmological && !galactic)
        return tr(
            "Für den Maßstab am Himmel fehlen --z-lens und --z-source oder --d-lens und "
            "--d-source.");
    const bool isothermal = optics::IsIsothermal(scene.model.kind);
    if (isothermal && given.contains(QStringLiteral("--mass")))
        return tr(
            "Eine isotherme Linse wird mit --velocity-dispersion bemessen, nicht mit "
            "--mass.");
    if (given.contains(QStringLiteral("--proper-motion")) &&
        given.contains(QStringLiteral("--velocity")))
        return tr(
            "--proper-motion und --velocity zusammen gehen nicht: Beide geben, wie schnell die "
            "Linse vor der Quelle vorbeizieht.");
    if (!isothermal && given.contains(QStringLiteral("--velocity-dispersion")))
        return tr("Punktmassen werden mit --mass bemessen, nicht mit --velocity-dispersion.");
    return {};
}

}  // namespace lab
