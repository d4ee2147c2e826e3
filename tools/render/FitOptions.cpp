#include "FitOptions.h"

#include <QSet>
#include <cmath>

#include "OptionValues.h"
#include "RenderOptions.h"
#include "sky/Scale.h"

namespace tools {

namespace {

const QString kModels = QStringLiteral("sie-shear, sis-shear or point-shear");

}  // namespace

bool WantsFit(const QStringList& arguments) {
    return (arguments.contains(QStringLiteral("--observed")) ||
            arguments.contains(QStringLiteral("--fit"))) &&
           !arguments.contains(QStringLiteral("--help")) &&
           !arguments.contains(QStringLiteral("-h"));
}

FitRequest ParseFitRequest(const QStringList& arguments) {
    FitRequest request;
    bool modelGiven = false;
    QSet<QString> optionsGiven;
    const OptionValues values(arguments);
    auto valueAfter = [&values](qsizetype& index, const QString& what) {
        return values.After(index, what);
    };
    auto number = [&values](qsizetype& index, const optics::Range& range) {
        return values.Number(index, range);
    };

    for (qsizetype index = 0; index < arguments.size(); ++index) {
        const QString argument = arguments[index];
        RequireOnce(optionsGiven, argument);
        if (argument == QLatin1String("--observed")) {
            request.observedPath = valueAfter(index, QStringLiteral("an observed-system file"));
        } else if (argument == QLatin1String("--fit")) {
            const QString name = valueAfter(index, kModels);
            const auto model = fit::FitModelNamed(name.toStdString());
            if (!model) {
                Fail(QStringLiteral("unknown fit model '%1'; --fit takes %2").arg(name, kModels));
            }
            request.options.model = *model;
            modelGiven = true;
        } else if (argument == QLatin1String("--free-lens")) {
            request.options.freeLensCentre = true;
        } else if (argument == QLatin1String("--h0")) {
            request.options.cosmology.h0 = number(index, sky::HubbleConstantRange());
        } else if (argument == QLatin1String("--omega-m")) {
            request.options.cosmology.omegaM = number(index, sky::MatterDensityRange());
        } else if (argument == QLatin1String("-o") || argument == QLatin1String("--output")) {
            request.outputPath =
                valueAfter(index, QStringLiteral("an output file ending in .png or .bmp"));
        } else {
            Fail(QStringLiteral("unknown option '%1' with --observed (see --help)").arg(argument));
        }
    }
    if (request.observedPath.isEmpty()) {
        Fail(QStringLiteral("--fit needs an observed system: --observed FILE"));
    }
    if (!modelGiven) {
        Fail(QStringLiteral("--observed needs a model to fit: --fit %1").arg(kModels));
    }
    if (!request.outputPath.isEmpty()) {
        RequirePictureOutput(request.outputPath);
    }
    return request;
}

QString FitUsageText() {
    return QStringLiteral(
        "\n"
        "Fitting a lens to observed images:\n"
        "  gravitationslinsen-render --observed FILE --fit MODEL [--free-lens] [--h0 H]\n"
        "      [--omega-m W] [-o OUT.png]\n"
        "\n"
        "  --observed FILE      an observed system (.beobachtung): redshifts, the lens galaxy\n"
        "                       and 2 to 8 images, offsets east and north in arcseconds\n"
        "  --fit MODEL          sie-shear, sis-shear or point-shear: an isothermal ellipsoid,\n"
        "                       isothermal sphere or point mass in an external shear, fitted\n"
        "                       to the images' positions. Prints CSV 'name,value,uncertainty,\n"
        "                       unit' (theta_e, axis_ratio, angle, shear, shear_angle, source_x,\n"
        "                       source_y, lens_x, lens_y; angles in degrees east of north, x\n"
        "                       east, y north; 1-sigma widened by sqrt(chi2/dof) when above 1),\n"
        "                       then 'image,x_arcsec,y_arcsec,observed_x,observed_y,\n"
        "                       magnification,delay_days' per image (delays behind the first\n"
        "                       to arrive), then chi2, dof, rms_mas, and with measured delays\n"
        "                       'h0,H,SIGMA': the Hubble constant they imply\n"
        "  --free-lens          the lens centre free within the galaxy's uncertainty (default:\n"
        "                       fixed at the galaxy)\n"
        "  --h0 H, --omega-m W  the universe of the predicted delays (default 70 and 0.3)\n"
        "  -o, --output OUT     also render the fitted lens with a point-like source, the\n"
        "                       observed images marked by crosses\n"
        "  A damaged file or a failed fit exits with status 2, an unreadable file with 1.\n");
}

}  // namespace tools
