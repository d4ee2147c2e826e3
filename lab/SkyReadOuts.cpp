#include "lab/SkyReadOuts.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <cmath>

#include "SkySettings.h"
#include "Translations.h"
#include "sky/Constants.h"
#include "sky/Delays.h"
#include "sky/Scale.h"

namespace lab {

namespace {

// Three significant digits in the locale's form; very large and small numbers as 1,23·10¹¹.
QString Significant(double value, int digits = 3) {
    if (value == 0)
        return QStringLiteral("0");
    const int exponent = int(std::floor(std::log10(std::abs(value))));
    // No group separator: "1.727 Mpc" would read as a decimal in English.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text;
    if (exponent >= -3 && exponent < 6) {
        const int decimals = std::max(0, digits - 1 - exponent);
        text = locale.toString(value, 'f', decimals);
    } else {
        static const QString superscripts = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
        QString power = QString::number(std::abs(exponent));
        for (QChar& c : power)
            c = superscripts.at(c.digitValue());
        if (exponent < 0)
            power.prepend(QChar(0x207B));
        text = locale.toString(value / std::pow(10.0, exponent), 'f', digits - 1) +
               QStringLiteral("·10") + power;
    }
    return text.replace(QLatin1Char('-'), QChar(0x2212));
}

// An angle in arcseconds, or in milliarcseconds for the Milky Way's small ones.
QString Angle(double arcsec, bool galactic) {
    return galactic ? tr("%1 mas").arg(Significant(arcsec * 1e3))
                    : tr("%1″").arg(Significant(arcsec));
}

// A delay in days, or in seconds where it is shorter than an hour (microlensing's are
// microseconds).
QString Delay(double days) {
    const double seconds = days * sky::constants::kDay;
    if (days > 0 && seconds < 3600)
        return tr("%1 s").arg(Significant(seconds));
    return tr("%1 Tage").arg(Significant(days));
}

}  // namespace

std::optional<double> SkyArcsecPerPixel(const Scene& scene) {
    const std::optional<sky::SkySettings> settings = SkySettingsOf(scene);
    if (!settings || sky::ValidationError(*settings, scene.model.kind))
        return std::nullopt;
    return sky::ScaleOf(*settings, scene.model).ArcsecPerPixel();
}

SkyReading ReadSky(const Scene& scene, const LensSystem& lens) {
    SkyReading reading;
    const std::optional<sky::SkySettings> settings = SkySettingsOf(scene);
    if (!settings)
        return reading;
    reading.error = SkyValuesError(scene);
    if (!reading.error.isEmpty())
        return reading;

    const optics::LensModel model = scene.model;
    const sky::SkyScale scale = sky::ScaleOf(*settings, model);
    const bool galactic = scale.regime == sky::Regime::Galactic;
    const double unit = galactic ? sky::constants::kKiloparsec : sky::constants::kMegaparsec;
    SkyNumbers n;
    n.galactic = galactic;
    n.thetaEArcsec = scale.thetaE / sky::constants::kArcsecond;
    n.arcsecPerPixel = scale.ArcsecPerPixel();
    n.dLens = scale.distances.lens / unit;
    n.dSource = scale.distances.source / unit;
    n.dLensSource = scale.distances.lensSource / unit;
    n.criticalDensity = scale.criticalDensity;
    n.massInThetaE = scale.massInThetaE;
    n.timeDelayDistanceMpc = scale.timeDelayDistance / sky::constants::kMegaparsec;
    n.einsteinTimeDays = scale.einsteinTimeDays;

    const optics::Vec2 source{scene.sourceX, scene.sourceY};
    optics::PointImages found;
    for (const PointImage& image : lens.images({source.x, source.y}))
        found.images.push_back({{image.position.x(), image.position.y()}, image.magnification});
    const std::vector<double> delays = sky::ImageDelaysDays(scale, model, source, found);
    const double s = n.arcsecPerPixel;
    for (std::size_t i = 0; i < found.images.size(); ++i) {
        const optics::PointImage& image = found.images[i];
        // + 0.0 turns −0 into 0, as the renderer does.
        n.images.push_back({{image.position.x, image.position.y},
                            image.magnification,
                            -image.position.x * s + 0.0,
                            -image.position.y * s + 0.0,
                            delays[i]});
    }
    reading.numbers = n;
    return reading;
}

QString SkyReadOutText(const SkyReading& reading) {
    if (!reading.numbers)
        return {};
    const SkyNumbers& n = *reading.numbers;
    const QString distance = n.galactic ? tr("kpc") : tr("Mpc");
    QStringList lines;
    lines << tr("θE = %1 (%2 je px)")
                 .arg(Angle(n.thetaEArcsec, n.galactic), Angle(n.arcsecPerPixel, n.galactic));
    lines << tr("Masse in θE: %1 M☉").arg(Significant(n.massInThetaE));
    lines << tr("D_l = %1 %4, D_s = %2 %4, D_ls = %3 %4")
                 .arg(Significant(n.dLens), Significant(n.dSource), Significant(n.dLensSource),
                      distance);
    if (n.einsteinTimeDays)
        lines << tr("t_E = %1 Tage").arg(Significant(*n.einsteinTimeDays));
    int number = 1;
    for (const SkyImage& image : n.images) {
        lines << tr("Bild %1: %2 O, %3 N, Δt = %4")
                     .arg(number++)
                     .arg(Angle(image.eastArcsec, n.galactic), Angle(image.northArcsec, n.galactic),
                          Delay(image.delayDays));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace lab
