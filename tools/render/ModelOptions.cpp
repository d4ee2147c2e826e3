#include "ModelOptions.h"

#include <QSet>
#include <cmath>
#include <map>

#include "OptionValues.h"
#include "RenderOptions.h"

namespace tools {

namespace {

double ParseNumber(const QString& option, const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        Fail(QStringLiteral("%1 needs a number, not '%2'").arg(option, text));
    }
    return value;
}

// "from 0.5 to 2000": six digits name a range's end.
QString RangeText(const optics::Range& range) {
    return QStringLiteral("from %1 to %2")
        .arg(QString::number(range.minimum), QString::number(range.maximum));
}

// Checks a number against its range; `what` reads as the rest of "--x must be …".
void Require(bool inRange, const QString& option, const QString& what, const QString& text) {
    if (!inRange) {
        Fail(QStringLiteral("%1 must be %2, not '%3'").arg(option, what, text));
    }
}

void RequireIn(const optics::Range& range, double value, const QString& option,
               const QString& text) {
    Require(range.Contains(value), option, RangeText(range), text);
}

// The model parameter whose option `argument` is (--theta-e, …), or none.
const optics::ParameterInfo* ParameterNamed(const QString& argument) {
    for (const optics::ParameterInfo& info : optics::kParameters) {
        if (argument ==
            QLatin1String("--") + QLatin1String(info.key.data(), qsizetype(info.key.size()))) {
            return &info;
        }
    }
    return nullptr;
}

// `head` in the option column, then `description` from column 24, wrapped at 80 columns.
QString UsageLines(const QString& head, const QString& description) {
    constexpr qsizetype kColumn = 23, kWidth = 80;
    QString usage;
    QString line = head.size() < kColumn ? head.leftJustified(kColumn) : head + QLatin1Char(' ');
    bool lineHasWords = false;
    for (const QString& word : description.split(QLatin1Char(' '))) {
        if (lineHasWords && line.size() + word.size() > kWidth) {
            usage += line.chopped(1) + QLatin1Char('\n');
            line = QString(kColumn, QLatin1Char(' '));
        }
        line += word + QLatin1Char(' ');
        lineHasWords = true;
    }
    return usage + line.chopped(1) + QLatin1Char('\n');
}

// The usage text's lines of the model parameters, from their table.
QString ParameterUsageText() {
    auto text = [](std::string_view view) {
        return QString::fromUtf8(view.data(), qsizetype(view.size()));
    };
    QString usage;
    for (const optics::ParameterInfo& info : optics::kParameters) {
        const bool two = info.parameter == optics::Parameter::LensPosition;
        const QString value = QString::number(info.defaultValue);
        const QString byDefault = two ? value + QLatin1Char(' ') + value : value;
        const QString range =
            std::isfinite(info.range.minimum)
                ? QStringLiteral("%1%2 to %3, ")
                      .arg(two ? QStringLiteral("each ") : QString(),
                           QString::number(info.range.minimum), QString::number(info.range.maximum))
                : QString();
        const QString description =
            QStringLiteral("%1 (%2default %3)").arg(text(info.help), range, byDefault);
        usage += UsageLines(QStringLiteral("  --%1 %2").arg(text(info.key), text(info.placeholder)),
                            description);
    }
    return usage;
}

std::vector<CurveOverlay> ParseCurveOverlays(const QString& list) {
    std::vector<CurveOverlay> overlays;
    for (const QString& name : list.split(QLatin1Char(','))) {
        if (name == QLatin1String("critical")) {
            overlays.push_back(CurveOverlay::Critical);
        } else if (name == QLatin1String("caustics")) {
            overlays.push_back(CurveOverlay::Caustics);
        } else if (name == QLatin1String("cut")) {
            overlays.push_back(CurveOverlay::Cut);
        } else {
            Fail(QStringLiteral("unknown overlay '%1'; with --model, --overlays takes a "
                                "comma-separated list of critical, caustics and cut")
                     .arg(name));
        }
    }
    return overlays;
}

// The options of the physical scale, by name, as given.
struct SkyOptions {
    std::map<QString, double> values;
    bool Has(const char* option) const { return values.count(QLatin1String(option)) > 0; }
    double operator[](const char* option) const { return values.at(QLatin1String(option)); }
};

std::optional<optics::Range> SkyOptionRange(const QString& option) {
    const std::pair<const char*, optics::Range> all[] = {
        {"--z-lens", sky::RedshiftRange()},
        {"--z-source", sky::RedshiftRange()},
        {"--h0", sky::HubbleConstantRange()},
        {"--omega-m", sky::MatterDensityRange()},
        {"--d-lens", sky::DistanceKpcRange()},
        {"--d-source", sky::DistanceKpcRange()},
        {"--mass", sky::MassRange()},
        {"--velocity-dispersion", sky::VelocityDispersionRange()},
        {"--theta-e-arcsec", sky::ThetaEArcsecRange()},
        {"--proper-motion", sky::ProperMotionRange()},
        {"--velocity", sky::VelocityRange()},
    };
    for (const auto& [name, range] : all) {
        if (option == QLatin1String(name)) {
            return range;
        }
    }
    return std::nullopt;
}

// Of the options named, the ones given, in the order named.
std::vector<const char*> GivenOf(const SkyOptions& given,
                                 std::initializer_list<const char*> options) {
    std::vector<const char*> found;
    for (const char* option : options) {
        if (given.Has(option)) {
            found.push_back(option);
        }
    }
    return found;
}

void RequireAtMostOne(const SkyOptions& given, std::initializer_list<const char*> options) {
    const auto found = GivenOf(given, options);
    if (found.size() > 1) {
        Fail(QStringLiteral("%1 and %2 cannot be combined").arg(found[0], found[1]));
    }
}

void RequirePair(const SkyOptions& given, const char* first, const char* second) {
    if (given.Has(first) != given.Has(second)) {
        Fail(QStringLiteral("%1 needs %2")
                 .arg(given.Has(first) ? first : second, given.Has(first) ? second : first));
    }
}

// None when no scale option is given; throws UsageError for an incomplete or contradictory
// scale.
std::optional<sky::SkySettings> SkySettingsOf(const SkyOptions& given, optics::ModelKind kind) {
    if (given.values.empty()) {
        return std::nullopt;
    }
    const auto redshifts = GivenOf(given, {"--z-lens", "--z-source"});
    const auto distances = GivenOf(given, {"--d-lens", "--d-source"});
    if (!redshifts.empty() && !distances.empty()) {
        Fail(QStringLiteral("%1 and %2 cannot be combined").arg(redshifts[0], distances[0]));
    }
    RequirePair(given, "--z-lens", "--z-source");
    RequirePair(given, "--d-lens", "--d-source");
    for (const char* option : GivenOf(given, {"--h0", "--omega-m"})) {
        if (redshifts.empty()) {
            Fail(QStringLiteral("%1 belongs to --z-lens and --z-source").arg(option));
        }
    }
    RequireAtMostOne(given, {"--mass", "--velocity-dispersion", "--theta-e-arcsec"});
    RequireAtMostOne(given, {"--proper-motion", "--velocity"});
    const bool isothermal = optics::IsIsothermal(kind);
    const QString model = QString::fromUtf8(optics::NameOf(kind));
    if (isothermal && given.Has("--mass")) {
        Fail(QStringLiteral("the %1 model takes no --mass; give --velocity-dispersion or "
                            "--theta-e-arcsec")
                 .arg(model));
    }
    if (!isothermal && given.Has("--velocity-dispersion")) {
        Fail(QStringLiteral("the %1 model takes no --velocity-dispersion; give --mass or "
                            "--theta-e-arcsec")
                 .arg(model));
    }
    const auto sizes = GivenOf(given, {"--mass", "--velocity-dispersion", "--theta-e-arcsec"});
    if (redshifts.empty() && distances.empty()) {
        Fail(QStringLiteral("%1 needs the distances: --z-lens and --z-source, or --d-lens and "
                            "--d-source")
                 .arg(given.values.begin()->first));
    }
    if (sizes.empty()) {
        Fail(QStringLiteral("%1 needs the lens's size: --mass, --velocity-dispersion or "
                            "--theta-e-arcsec")
                 .arg(redshifts.empty() ? distances[0] : redshifts[0]));
    }
    sky::SkySettings settings;
    if (!redshifts.empty()) {
        settings.placement.regime = sky::Regime::Cosmological;
        settings.placement.zLens = given["--z-lens"];
        settings.placement.zSource = given["--z-source"];
        if (given.Has("--h0")) {
            settings.placement.cosmology.h0 = given["--h0"];
        }
        if (given.Has("--omega-m")) {
            settings.placement.cosmology.omegaM = given["--omega-m"];
        }
        if (settings.placement.zSource <= settings.placement.zLens) {
            Fail(QStringLiteral("--z-source must be greater than --z-lens, not %1 with --z-lens %2")
                     .arg(QString::number(given["--z-source"], 'g', 17),
                          QString::number(given["--z-lens"], 'g', 17)));
        }
    } else {
        settings.placement.regime = sky::Regime::Galactic;
        settings.placement.dLensKpc = given["--d-lens"];
        settings.placement.dSourceKpc = given["--d-source"];
        if (settings.placement.dSourceKpc <= settings.placement.dLensKpc) {
            Fail(QStringLiteral("--d-source must be greater than --d-lens, not %1 with --d-lens %2")
                     .arg(QString::number(given["--d-source"], 'g', 17),
                          QString::number(given["--d-lens"], 'g', 17)));
        }
    }
    const QString size = QLatin1String(sizes[0]);
    settings.size = {size == QLatin1String("--mass") ? sky::SizeKind::Mass
                     : size == QLatin1String("--velocity-dispersion")
                         ? sky::SizeKind::VelocityDispersion
                         : sky::SizeKind::ThetaE,
                     given[sizes[0]]};
    if (given.Has("--proper-motion")) {
        settings.motion = {sky::MotionKind::ProperMotion, given["--proper-motion"]};
    } else if (given.Has("--velocity")) {
        settings.motion = {sky::MotionKind::Velocity, given["--velocity"]};
    }
    if (const auto error = sky::ValidationError(settings, kind)) {
        Fail(QString::fromStdString(*error));
    }
    return settings;
}

}  // namespace

optics::Sampling ParseSampling(const QString& name) {
    if (const auto sampling = optics::SamplingNamed(name.toStdString())) {
        return *sampling;
    }
    Fail(QStringLiteral("unknown sampling '%1'; --sampling takes nearest, bilinear or smooth")
             .arg(name));
}

bool WantsModel(const QStringList& arguments) {
    return arguments.contains(QStringLiteral("--model")) &&
           !arguments.contains(QStringLiteral("--help")) &&
           !arguments.contains(QStringLiteral("-h"));
}

ModelRequest ParseModelRequest(const QStringList& arguments) {
    ModelRequest request;
    std::optional<optics::ModelKind> kind;
    std::vector<std::pair<QString, optics::Parameter>> parametersGiven;
    std::vector<QString> renderOptionsGiven, trackOptionsGiven, actionsGiven;
    SkyOptions skyGiven;

    auto valueAfter = [&](qsizetype& index, const QString& what) {
        const QString& option = arguments[index];
        if (index + 1 >= arguments.size()) {
            Fail(QStringLiteral("%1 needs %2").arg(option, what));
        }
        return arguments[++index];
    };
    // Two numbers, each within `range`.
    auto twoNumbers = [&](qsizetype& index, const optics::Range& range) {
        const QString option = arguments[index];
        if (index + 2 >= arguments.size()) {
            Fail(QStringLiteral("%1 needs two numbers X Y").arg(option));
        }
        index += 2;
        const optics::Vec2 value{ParseNumber(option, arguments[index - 1]),
                                 ParseNumber(option, arguments[index])};
        RequireIn(range, value.x, option, arguments[index - 1]);
        RequireIn(range, value.y, option, arguments[index]);
        return value;
    };
    auto number = [&](qsizetype& index, const optics::Range& range) {
        const QString option = arguments[index];
        const double value = ParseNumber(option, valueAfter(index, QStringLiteral("a number")));
        RequireIn(range, value, option, arguments[index]);
        return value;
    };
    auto parameterValue = [&](qsizetype& index, optics::Parameter p) {
        parametersGiven.emplace_back(arguments[index], p);
        return number(index, optics::RangeOf(p));
    };

    QSet<QString> optionsGiven;
    for (qsizetype index = 0; index < arguments.size(); ++index) {
        const QString argument = arguments[index];
        RequireOnce(optionsGiven, argument);
        if (argument == QLatin1String("--model")) {
            const QString name = valueAfter(index, QStringLiteral("point, sis, sie or binary"));
            kind = optics::ModelKindNamed(name.toStdString());
            if (!kind) {
                Fail(QStringLiteral("unknown model '%1'; --model takes point, sis, sie or binary")
                         .arg(name));
            }
        } else if (const optics::ParameterInfo* info = ParameterNamed(argument)) {
            if (info->parameter == optics::Parameter::LensPosition) {
                parametersGiven.emplace_back(argument, info->parameter);
                request.model.lens = twoNumbers(index, info->range);
            } else {
                optics::ValueOf(request.model, info->parameter) =
                    parameterValue(index, info->parameter);
            }
        } else if (argument == QLatin1String("--source")) {
            request.sourcePath = valueAfter(index, QStringLiteral("a picture file"));
            renderOptionsGiven.push_back(argument);
        } else if (argument == QLatin1String("--sampling")) {
            request.sampling =
                ParseSampling(valueAfter(index, QStringLiteral("nearest, bilinear or smooth")));
            renderOptionsGiven.push_back(argument);
        } else if (argument == QLatin1String("--overlays")) {
            request.overlays = ParseCurveOverlays(
                valueAfter(index, QStringLiteral("a list such as critical,caustics,cut")));
            renderOptionsGiven.push_back(argument);
        } else if (argument == QLatin1String("-o") || argument == QLatin1String("--output")) {
            request.outputPath =
                valueAfter(index, QStringLiteral("an output file ending in .png or .bmp"));
            renderOptionsGiven.push_back(argument);
        } else if (argument == QLatin1String("--images")) {
            request.imageSource = twoNumbers(index, optics::SourcePositionRange());
            request.action = ModelRequest::Action::PrintImages;
            actionsGiven.push_back(argument);
        } else if (argument == QLatin1String("--curves")) {
            request.action = ModelRequest::Action::PrintCurves;
            actionsGiven.push_back(argument);
        } else if (argument == QLatin1String("--light-curve")) {
            request.track.u0 = number(index, optics::ImpactParameterRange());
            request.action = ModelRequest::Action::PrintLightCurve;
            actionsGiven.push_back(argument);
        } else if (argument == QLatin1String("--track-angle")) {
            request.track.angleDeg = number(index, {-HUGE_VAL, HUGE_VAL});
            trackOptionsGiven.push_back(argument);
        } else if (argument == QLatin1String("--source-radius")) {
            request.track.sourceRadius = number(index, optics::SourceRadiusRange());
            trackOptionsGiven.push_back(argument);
        } else if (argument == QLatin1String("--track-length")) {
            request.track =
                optics::SymmetricTrack(request.track, number(index, optics::TrackLengthRange()));
            trackOptionsGiven.push_back(argument);
        } else if (argument == QLatin1String("--steps")) {
            const QString text = valueAfter(index, QStringLiteral("a whole number"));
            bool ok = false;
            const int steps = text.toInt(&ok, 10);
            Require(ok && optics::StepsRange().Contains(steps), argument,
                    QStringLiteral("a whole number ") + RangeText(optics::StepsRange()), text);
            request.track.steps = steps;
            trackOptionsGiven.push_back(argument);
        } else if (argument == QLatin1String("--sky")) {
            request.action = ModelRequest::Action::PrintSky;
            actionsGiven.push_back(argument);
        } else if (const auto range = SkyOptionRange(argument)) {
            skyGiven.values[argument] = number(index, *range);
        } else {
            Fail(QStringLiteral("unknown option '%1' with --model (see --help)").arg(argument));
        }
    }

    if (!kind) {
        // --model was there, but as the value of another option.
        Fail(QStringLiteral("no lens model given; use --model point, sis, sie or binary"));
    }
    request.model.kind = *kind;
    for (const auto& [option, p] : parametersGiven) {
        if (!optics::Takes(*kind, p)) {
            Fail(QStringLiteral("the %1 model takes no %2")
                     .arg(QString::fromUtf8(optics::NameOf(*kind)), option));
        }
    }
    request.sky = SkySettingsOf(skyGiven, *kind);
    if (request.action == ModelRequest::Action::PrintSky && !request.sky) {
        Fail(
            QStringLiteral("--sky needs a physical scale: --z-lens and --z-source, or --d-lens "
                           "and --d-source, with --mass, --velocity-dispersion or "
                           "--theta-e-arcsec"));
    }
    if (actionsGiven.size() > 1) {
        Fail(QStringLiteral("%1 and %2 cannot be combined").arg(actionsGiven[0], actionsGiven[1]));
    }
    if (request.action != ModelRequest::Action::Render && !renderOptionsGiven.empty()) {
        Fail(QStringLiteral("%1 prints CSV and takes no %2")
                 .arg(actionsGiven[0], renderOptionsGiven[0]));
    }
    if (request.action != ModelRequest::Action::PrintLightCurve && !trackOptionsGiven.empty()) {
        Fail(QStringLiteral("%1 belongs to --light-curve").arg(trackOptionsGiven[0]));
    }
    if (const auto error = optics::ValidationError(request.model)) {
        Fail(QString::fromStdString(*error));
    }
    if (const auto error = optics::ValidationError(request.track)) {
        Fail(QString::fromStdString(*error));
    }
    if (request.action == ModelRequest::Action::Render) {
        if (request.outputPath.isEmpty()) {
            Fail(
                QStringLiteral("no output file given; use -o OUT.png or -o OUT.bmp, or one of "
                               "--images, --curves and --light-curve"));
        }
        RequirePictureOutput(request.outputPath);
    }
    return request;
}

QString ModelUsageText() {
    return QStringLiteral(
               "\n"
               "Lens models (small-angle thin-lens equation; angles in view pixels from the view\n"
               "centre, x to the right, y down; directions in degrees from +x towards +y):\n"
               "  gravitationslinsen-render --model point|sis|sie|binary [MODEL OPTIONS]\n"
               "      [--source FILE] [--sampling nearest|bilinear|smooth]\n"
               "      [--overlays critical,caustics,cut] -o OUT.png\n"
               "  gravitationslinsen-render --model ... --images X Y\n"
               "  gravitationslinsen-render --model ... --curves\n"
               "  gravitationslinsen-render --model ... --light-curve U0 [--track-angle DEG]\n"
               "      [--source-radius RHO] [--track-length T] [--steps N]\n"
               "  gravitationslinsen-render --model ... SCALE --sky\n"
               "  SCALE: --z-lens Z --z-source Z [--h0 H] [--omega-m W] | --d-lens KPC --d-source "
               "KPC,\n"
               "         and --mass MSUN | --velocity-dispersion KMS | --theta-e-arcsec A,\n"
               "         [--proper-motion MASYR | --velocity KMS]\n"
               "\n"
               "  --model NAME         point mass, singular isothermal sphere (sis), singular\n"
               "                       isothermal ellipsoid (sie) or two point masses (binary)\n") +
           ParameterUsageText() +
           QStringLiteral(
               "  --source FILE        a 700 x 400 source picture (default: the built-in galaxy);\n"
               "                       its pixel (u, v) sits at (u - 350, v - 200)\n"
               "  --sampling NAME      nearest: the source pixel nearest to the ray (default);\n"
               "                       bilinear: the four around it, weighted; smooth: 4 x 4 rays\n"
               "                       per pixel, each bilinear. Rays that miss the picture or hit "
               "a\n"
               "                       point mass or the centre of an sis or sie are black.\n"
               "  --overlays LIST      draw critical curves (red), caustics (yellow) and the cut\n"
               "                       (cyan) over the picture\n"
               "  --images X Y         print the images of a point source at (X, Y), each -20000 "
               "to\n"
               "                       20000, as CSV\n"
               "                       'x,y,magnification', brightest first (a negative\n"
               "                       magnification is a mirrored image), then 'total,,M'\n"
               "  --curves             print CSV 'kind,curve,x,y': the critical curves, caustics\n"
               "                       and the cut, each closed curve in order, points at most 1 "
               "px\n"
               "                       apart\n"
               "  --light-curve U0     print CSV 't,x,y,point,finite' as the source moves past "
               "the\n"
               "                       lens at U0 Einstein radii: point is the magnification of a\n"
               "                       point source, finite that of a uniform disc of radius RHO\n"
               "  --track-angle DEG    direction of the track (default 0)\n"
               "  --source-radius RHO  the disc's radius in Einstein radii, 1e-4 to 10 (default "
               "0.05)\n"
               "  --track-length T     t runs from -T to T Einstein radii, T 1e-4 to 100 (default "
               "2)\n"
               "  --steps N            rows, both ends included, 2 to 1001 (default 201)\n"
               "\n"
               "A physical scale (any action; without one, every output stays as it was):\n"
               "  --z-lens Z, --z-source Z  redshifts of lens and source, 0.0001 to 20, in a flat\n"
               "                       LambdaCDM universe: --h0 H km/s/Mpc, 20 to 200 (default "
               "70),\n"
               "                       --omega-m W, 0 to 1 (default 0.3)\n"
               "  --d-lens KPC, --d-source KPC  distances in the Milky Way, 0.001 to 10000 kpc\n"
               "  --mass MSUN          point, binary: the total mass in solar masses, 1e-9 to "
               "1e16\n"
               "  --velocity-dispersion KMS  sis, sie: sigma in km/s, 1 to 3000; the sie's "
               "theta-e\n"
               "                       is that of the sis with the same sigma over sqrt(axis "
               "ratio)\n"
               "  --theta-e-arcsec A   theta-e on the sky in arcseconds, 1e-9 to 10000, instead\n"
               "  --proper-motion MASYR  relative proper motion in mas/yr, 0.0001 to 10000, or\n"
               "  --velocity KMS       transverse velocity at the lens, 0.01 to 100000 km/s:\n"
               "                       t_e and the light curve's t_days column\n"
               "  --sky                print CSV 'name,value,unit': theta_e (arcsec), d_lens,\n"
               "                       d_source, d_lens_source (Mpc, or kpc in the Milky Way),\n"
               "                       sigma_crit (Msun/pc^2), mass_in_theta_e (Msun),\n"
               "                       time_delay_distance (Mpc, redshifts only), pixel_scale\n"
               "                       (arcsec/pixel), t_e (days, with a motion)\n"
               "  With a scale, --images adds 'x_arcsec,y_arcsec,delay_days': the offset from the\n"
               "  view centre, east (left) and north (up), and the delay behind the first "
               "image.\n");
}

}  // namespace tools
