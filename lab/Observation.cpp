#include "Observation.h"
#include "Translations.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <variant>

namespace lab {

namespace {

// What each kind of refusal means, in German; the English detail follows in brackets, as it
// names the value exactly.
QString KindText(fit::ReadErrorKind kind) {
    switch (kind) {
        case fit::ReadErrorKind::CannotRead:
            return tr("Die Datei lässt sich nicht öffnen.");
        case fit::ReadErrorKind::TooLarge:
            return tr("Die Datei ist zu groß für eine Beobachtung.");
        case fit::ReadErrorKind::NotText:
            return tr("Die Datei ist kein Text in UTF-8.");
        case fit::ReadErrorKind::NotObserved:
            return tr("Das ist keine Beobachtungsdatei: Die erste Zeile muss „%1“ lauten.")
                .arg(QString::fromLatin1(fit::kObservedHeader.data(),
                                         qsizetype(fit::kObservedHeader.size())));
        case fit::ReadErrorKind::NoEquals:
            return tr("„Schlüssel = Wert“ erwartet.");
        case fit::ReadErrorKind::UnknownKey:
            return tr("Unbekannter Schlüssel.");
        case fit::ReadErrorKind::Repeated:
            return tr("Der Schlüssel steht zweimal.");
        case fit::ReadErrorKind::BadValue:
            return tr("Der Wert lässt sich nicht lesen.");
        case fit::ReadErrorKind::OutOfRange:
            return tr("Der Wert liegt außerhalb des Erlaubten.");
        case fit::ReadErrorKind::DuplicateImage:
            return tr("Zwei Bilder tragen denselben Namen.");
        case fit::ReadErrorKind::UnknownImage:
            return tr("Die Laufzeit nennt ein Bild, das die Datei nicht hat.");
        case fit::ReadErrorKind::Missing:
            return tr("Es fehlt eine Angabe, oder es sind weniger als zwei Bilder.");
        case fit::ReadErrorKind::TooManyImages:
            return tr("Mehr als acht Bilder kann das Labor nicht anpassen.");
    }
    return {};
}

// The round value 1, 2, 2.5 or 5 × 10^k at or above `value`.
double RoundUp(double value) {
    const double decade = std::pow(10.0, std::floor(std::log10(value)));
    for (const double step : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (step * decade >= value * (1 - 1e-12))
            return step * decade;
    }
    return 10 * decade;
}

std::optional<fit::FitModel> FitModelFor(optics::ModelKind kind) {
    switch (kind) {
        case optics::ModelKind::Point:
            return fit::FitModel::PointShear;
        case optics::ModelKind::Sis:
            return fit::FitModel::SisShear;
        case optics::ModelKind::Sie:
            return fit::FitModel::SieShear;
        case optics::ModelKind::Binary:
            return std::nullopt;
    }
    return std::nullopt;
}

fit::FitOptions OptionsFor(const Scene& scene, fit::FitModel model) {
    fit::FitOptions options;
    options.model = model;
    options.cosmology = {scene.sky.h0, scene.sky.omegaM};
    return options;
}

}  // namespace

QString ObservedReadErrorText(const fit::ReadError& error) {
    QString where;
    if (error.line > 0 && !error.key.empty())
        where = tr("Zeile %1 (%2): ").arg(error.line).arg(QString::fromStdString(error.key));
    else if (error.line > 0)
        where = tr("Zeile %1: ").arg(error.line);
    QString text = where + KindText(error.kind);
    if (!error.detail.empty())
        text += QStringLiteral(" (") + QString::fromStdString(error.detail) + QLatin1Char(')');
    return text;
}

double ArcsecPerPixelFor(const fit::ObservedSystem& system) {
    double east = 0, north = 0;
    for (const fit::ObservedImage& image : system.images) {
        east = std::max(east, std::abs(image.position.east - system.galaxy.position.east));
        north = std::max(north, std::abs(image.position.north - system.galaxy.position.north));
    }
    // The images within 280 of the 350 pixels to either side and 150 of the 200 above and
    // below, so that their crosses and names stay in view.
    const double needed = std::max({east / 280, north / 150, 1e-4});
    return RoundUp(needed);
}

Scene SceneForObservation(std::shared_ptr<const fit::ObservedSystem> system, const QString& path) {
    Scene scene;
    const double scale = ArcsecPerPixelFor(*system);
    double radius = 0;
    for (const fit::ObservedImage& image : system->images) {
        radius += std::hypot(image.position.east - system->galaxy.position.east,
                             image.position.north - system->galaxy.position.north);
    }
    radius /= double(system->images.size());
    const optics::Range thetaE = optics::RangeOf(optics::Parameter::ThetaE);
    scene.model.kind = optics::ModelKind::Sie;
    scene.model.thetaE = std::clamp(radius / scale, thetaE.minimum, thetaE.maximum);
    scene.model.axisRatio = 0.8;
    scene.model.lens = {0, 0};
    scene.source = SourceKind::Star;
    scene.starRadius = 2;
    scene.overlays = Overlays::None();
    scene.overlays.marker = true;
    scene.overlays.critical = true;
    scene.overlays.caustics = true;
    scene.sky.regime = SkyRegime::Cosmological;
    scene.sky.zLens = system->zLens;
    scene.sky.zSource = system->zSource;
    scene.sky.arcsecPerPixel = scale;
    scene.observed = {std::move(system), path};
    return scene;
}

QString OpenObservation(const QString& path, Scene& scene) {
    fit::ReadResult result = fit::ReadError{};
    if (path.startsWith(QLatin1String(":/"))) {
        // One of the program's own, compiled in.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return tr("Die Beobachtung „%1“ fehlt im Programm.").arg(path);
        result = fit::ParseObservedSystem(file.read(fit::kMaximumObservedFileSize).toStdString());
    } else {
        result = fit::ReadObservedFile(path.toStdString());
    }
    if (const auto* error = std::get_if<fit::ReadError>(&result))
        return tr("Die Beobachtung lässt sich nicht lesen: %1").arg(ObservedReadErrorText(*error));
    scene = SceneForObservation(
        std::make_shared<const fit::ObservedSystem>(std::get<fit::ObservedSystem>(result)), path);
    return {};
}

fit::SkyFrame ViewFrame(const Scene& scene) {
    return {scene.observed.system->galaxy.position, 1 / scene.sky.arcsecPerPixel, {0, 0}};
}

std::optional<fit::FitReport> EvaluateObservation(const Scene& scene) {
    if (!scene.observed.system || !(scene.sky.arcsecPerPixel > 0))
        return std::nullopt;
    const std::optional<fit::FitModel> model = FitModelFor(scene.model.kind);
    if (!model || optics::ValidationError(scene.model))
        return std::nullopt;
    const fit::ObservedSystem& system = *scene.observed.system;
    const fit::FramedLens inFit = fit::Reframed({scene.model, {scene.sourceX, scene.sourceY}},
                                                ViewFrame(scene), fit::FrameOf(system));
    return fit::DescribeModel(system, OptionsFor(scene, *model), inFit.lens, inFit.source);
}

QString FitObservation(Scene& scene) {
    if (!scene.observed.system)
        return tr("Es ist keine Beobachtung geöffnet.");
    const fit::FitModel model = FitModelFor(scene.model.kind).value_or(fit::FitModel::SieShear);
    const fit::ObservedSystem& system = *scene.observed.system;
    const fit::FitResult result = fit::FitLens(system, OptionsFor(scene, model));
    if (const auto* error = std::get_if<fit::FitError>(&result))
        return tr("Die Anpassung ist nicht gelungen (%1).")
            .arg(QString::fromStdString(error->detail));
    const fit::FitReport& report = std::get<fit::FitReport>(result);
    const fit::FramedLens inView =
        fit::Reframed({report.lens, report.source}, fit::FrameOf(system), ViewFrame(scene));
    Scene fitted = scene;
    fitted.model = inView.lens;
    fitted.sourceX = inView.source.x;
    fitted.sourceY = inView.source.y;
    const QString invalid = ValidationError(fitted);
    if (!invalid.isEmpty())
        return tr("Die beste Anpassung lässt sich im Labor nicht zeigen: %1").arg(invalid);
    scene = fitted;
    return {};
}

}  // namespace lab
