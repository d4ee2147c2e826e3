#include "MicrolensingOptions.h"

#include <QSet>
#include <cmath>

#include "OptionValues.h"
#include "RenderOptions.h"
#include "sky/Scale.h"

namespace tools {
namespace {

constexpr optics::Range kAny{-1e6, 1e6};

}  // namespace

bool WantsMicrolensing(const QStringList& arguments) {
    return arguments.contains(QStringLiteral("--microlensing")) &&
           !arguments.contains(QStringLiteral("--help")) &&
           !arguments.contains(QStringLiteral("-h"));
}

MicrolensingRequest ParseMicrolensingRequest(const QStringList& arguments) {
    MicrolensingRequest request;
    QSet<QString> given;
    const OptionValues values(arguments);
    auto valueAfter = [&values](qsizetype& index, const QString& what) {
        return values.After(index, what);
    };
    auto number = [&values](qsizetype& index, const optics::Range& range) {
        return values.Number(index, range);
    };
    auto integer = [&](qsizetype& index, long long minimum, long long maximum) {
        const QString option = arguments[index];
        const QString text = valueAfter(index, QStringLiteral("a whole number"));
        bool ok = false;
        const long long value = text.toLongLong(&ok);
        if (!ok || value < minimum || value > maximum) {
            Fail(QStringLiteral("%1 needs a whole number from %2 to %3, not '%4'")
                     .arg(option, QString::number(minimum), QString::number(maximum), text));
        }
        return value;
    };

    MicrolensingRequest::Track track;
    MicrolensingRequest::Sky sky;
    for (qsizetype index = 0; index < arguments.size(); ++index) {
        const QString argument = arguments[index];
        RequireOnce(given, argument);
        const QString option =
            argument == QLatin1String("-o") ? QStringLiteral("--output") : argument;
        auto& field = request.field;
        auto& map = request.map;
        if (option == QLatin1String("--microlensing")) {
        } else if (option == QLatin1String("--kappa")) {
            field.kappa = number(index, {0, 10});
        } else if (option == QLatin1String("--kappa-smooth")) {
            field.kappaSmooth = number(index, {0, 10});
        } else if (option == QLatin1String("--gamma")) {
            field.gamma = number(index, {0, 10});
        } else if (option == QLatin1String("--stars")) {
            if (index + 1 < arguments.size() && arguments[index + 1] == QLatin1String("auto")) {
                ++index;
            } else {
                field.stars = integer(index, 1, 50'000'000);
            }
        } else if (option == QLatin1String("--map-size")) {
            map.size = number(index, {1e-3, 1e4});
        } else if (option == QLatin1String("--map-pixels")) {
            map.pixels = int(integer(index, 2, 20000));
        } else if (option == QLatin1String("--rays-per-pixel")) {
            map.raysPerPixel = number(index, {0.01, 1e6});
        } else if (option == QLatin1String("--seed")) {
            field.seed = std::uint64_t(integer(index, 0, 9'000'000'000'000'000'000LL));
        } else if (option == QLatin1String("--mass-function")) {
            const QString name = valueAfter(index, QStringLiteral("single or power-law"));
            if (name == QLatin1String("single")) {
                field.masses.kind = microlensing::MassFunction::Kind::Single;
            } else if (name == QLatin1String("power-law")) {
                field.masses.kind = microlensing::MassFunction::Kind::PowerLaw;
            } else {
                Fail(QStringLiteral("unknown mass function '%1'; --mass-function takes single or "
                                    "power-law")
                         .arg(name));
            }
        } else if (option == QLatin1String("--star-mass")) {
            field.masses.mass = number(index, {1e-6, 1e6});
        } else if (option == QLatin1String("--mass-min")) {
            field.masses.minimum = number(index, {1e-6, 1e6});
        } else if (option == QLatin1String("--mass-max")) {
            field.masses.maximum = number(index, {1e-6, 1e6});
        } else if (option == QLatin1String("--mass-slope")) {
            field.masses.slope = number(index, {-10, 10});
        } else if (option == QLatin1String("--output")) {
            request.outputPath =
                valueAfter(index, QStringLiteral("an output file ending in .fits or .png"));
        } else if (option == QLatin1String("--track")) {
            double values[4];
            for (double& value : values) {
                if (index + 1 >= arguments.size()) {
                    Fail(QStringLiteral("--track needs four numbers: X0 Y0 X1 Y1"));
                }
                bool ok = false;
                value = arguments[++index].toDouble(&ok);
                if (!ok || !std::isfinite(value)) {
                    Fail(QStringLiteral("--track needs four numbers: X0 Y0 X1 Y1, not '%1'")
                             .arg(arguments[index]));
                }
            }
            track.from = {values[0], values[1]};
            track.to = {values[2], values[3]};
        } else if (option == QLatin1String("--source-radius")) {
            track.source.radius = number(index, {0, 1e3});
        } else if (option == QLatin1String("--source-profile")) {
            const QString name = valueAfter(index, QStringLiteral("disc, gaussian or thin-disc"));
            using Shape = microlensing::SourceProfile::Shape;
            if (name == QLatin1String("disc")) {
                track.source.shape = Shape::Disc;
            } else if (name == QLatin1String("gaussian")) {
                track.source.shape = Shape::Gaussian;
            } else if (name == QLatin1String("thin-disc")) {
                track.source.shape = Shape::ThinDisc;
            } else {
                Fail(QStringLiteral("unknown source profile '%1'; --source-profile takes disc, "
                                    "gaussian or thin-disc")
                         .arg(name));
            }
        } else if (option == QLatin1String("--steps")) {
            track.steps = int(integer(index, 2, 1'000'000));
        } else if (option == QLatin1String("--z-lens")) {
            sky.zLens = number(index, sky::RedshiftRange());
        } else if (option == QLatin1String("--z-source")) {
            sky.zSource = number(index, sky::RedshiftRange());
        } else if (option == QLatin1String("--velocity")) {
            sky.velocityKms = number(index, sky::VelocityRange());
        } else if (option == QLatin1String("--h0")) {
            sky.cosmology.h0 = number(index, sky::HubbleConstantRange());
        } else if (option == QLatin1String("--omega-m")) {
            sky.cosmology.omegaM = number(index, sky::MatterDensityRange());
        } else {
            Fail(QStringLiteral("unknown option '%1' with --microlensing (see --help)")
                     .arg(argument));
        }
    }
    (void)kAny;
    if (!given.contains(QStringLiteral("--kappa"))) {
        Fail(QStringLiteral("--microlensing needs the convergence: --kappa K"));
    }
    const bool single = request.field.masses.kind == microlensing::MassFunction::Kind::Single;
    for (const char* option : {"--mass-min", "--mass-max", "--mass-slope"}) {
        if (single && given.contains(QLatin1String(option))) {
            Fail(QStringLiteral("%1 belongs to --mass-function power-law").arg(option));
        }
    }
    if (!single && given.contains(QStringLiteral("--star-mass"))) {
        Fail(QStringLiteral("--star-mass belongs to --mass-function single"));
    }
    const bool hasTrack = given.contains(QStringLiteral("--track"));
    for (const char* option : {"--source-radius", "--source-profile", "--steps", "--z-lens",
                               "--z-source", "--velocity", "--h0", "--omega-m"}) {
        if (!hasTrack && given.contains(QLatin1String(option))) {
            Fail(QStringLiteral("%1 belongs to --track").arg(option));
        }
    }
    const int skyGiven = int(given.contains(QStringLiteral("--z-lens"))) +
                         int(given.contains(QStringLiteral("--z-source"))) +
                         int(given.contains(QStringLiteral("--velocity")));
    if (skyGiven != 0 && skyGiven != 3) {
        Fail(QStringLiteral("times in days need all of --z-lens, --z-source and --velocity"));
    }
    if (skyGiven == 3) {
        if (sky.zSource <= sky.zLens) {
            Fail(QStringLiteral("--z-source must be greater than --z-lens"));
        }
        if (sky.velocityKms <= 0) {
            Fail(QStringLiteral("--velocity must be above 0"));
        }
        request.sky = sky;
    }
    if (hasTrack) {
        request.track = track;
    }
    if (request.outputPath.isEmpty() && !hasTrack) {
        Fail(QStringLiteral("--microlensing needs an output: -o MAP.fits or MAP.png, or --track"));
    }
    if (!request.outputPath.isEmpty()) {
        const QString lower = request.outputPath.toLower();
        if (!lower.endsWith(QLatin1String(".fits")) && !lower.endsWith(QLatin1String(".png"))) {
            Fail(QStringLiteral("output file '%1' must end in .fits or .png")
                     .arg(request.outputPath));
        }
    }
    if (const auto error = microlensing::ValidationError(request.field, request.map)) {
        Fail(QString::fromStdString(*error));
    }
    return request;
}

QString MicrolensingUsageText() {
    return QStringLiteral(
        "\n"
        "Quasar microlensing magnification maps:\n"
        "  gravitationslinsen-render --microlensing --kappa K [--kappa-smooth KS] [--gamma G]\n"
        "      [--stars N|auto] [--map-size RE] [--map-pixels P] [--rays-per-pixel R]\n"
        "      [--seed S] [--mass-function single|power-law] [-o MAP.fits|MAP.png]\n"
        "      [--track X0 Y0 X1 Y1 [--source-radius R] [--source-profile P] [--steps N]\n"
        "       [--z-lens ZL --z-source ZS --velocity V [--h0 H] [--omega-m W]]]\n"
        "\n"
        "  Lengths are in Einstein radii of the mean stellar mass; the map is centred on the\n"
        "  macro image and its values are magnifications (their mean: 1/|(1-k)^2 - g^2|).\n"
        "  --kappa K            total convergence at the image\n"
        "  --kappa-smooth KS    its smooth part, the rest in stars (default 0)\n"
        "  --gamma G            external shear along x (default 0)\n"
        "  --stars N|auto       the number of stars; auto (the default) as many as the map needs\n"
        "  --map-size RE        the side of the square map (default 20)\n"
        "  --map-pixels P       pixels a side (default 500)\n"
        "  --rays-per-pixel R   rays an unlensed pixel would receive (default 100)\n"
        "  --seed S             the star field's seed (default 1); the same on every machine\n"
        "  --mass-function F    single (--star-mass M, default 1 solar mass) or power-law\n"
        "                       dN/dm ~ m^-slope (--mass-min, --mass-max, --mass-slope; default\n"
        "                       0.1, 1, 2.35)\n"
        "  -o, --output MAP     FITS (the parameters in its header) or PNG (logarithmic colour\n"
        "                       scale with a colour bar)\n"
        "  --track X0 Y0 X1 Y1  prints the light curve along the track as CSV\n"
        "                       'distance_re,x_re,y_re,magnification' (with the sky values\n"
        "                       'time_days' first)\n"
        "  --source-radius R    the quasar's radius (default 0: a point)\n"
        "  --source-profile P   disc, gaussian (R is sigma) or thin-disc (default disc)\n"
        "  --steps N            points along the track (default 200)\n"
        "  --z-lens, --z-source, --velocity V   redshifts and transverse velocity at the lens in\n"
        "                       km/s: the curve's time in days\n");
}

}  // namespace tools
