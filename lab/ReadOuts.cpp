#include "lab/ReadOuts.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

#include "Translations.h"
#include "lab/SkyReadOuts.h"
#include "optics/LightCurve.h"

namespace lab {

namespace {

// A number with a real minus sign, as printed matter has it.
QString Number(double value, int decimals) {
    if (std::abs(value) < 0.5 * std::pow(10.0, -decimals))
        value = 0.0;  // no "−0"
    return QLocale().toString(value, 'f', decimals).replace(QLatin1Char('-'), QChar(0x2212));
}

QString Pair(QPointF p, int decimals) {
    return QStringLiteral("(%1; %2)").arg(Number(p.x(), decimals), Number(p.y(), decimals));
}

// A source exactly behind a lens with no preferred direction has a ring for its image, which
// the point-image search cannot list.
bool FormsEinsteinRing(const Scene& scene) {
    const optics::LensModel& lens = scene.model;
    const bool round = lens.kind == optics::ModelKind::Point ||
                       lens.kind == optics::ModelKind::Sis ||
                       (lens.kind == optics::ModelKind::Sie && lens.axisRatio == 1.0);
    return round && lens.shear == 0.0 && scene.sourceX == lens.lens.x &&
           scene.sourceY == lens.lens.y;
}

}  // namespace

QString PositionText(QPointF position, double thetaE) {
    return tr("%1 px = %2 θE").arg(Pair(position, 0), Pair(position / thetaE, 2));
}

ReadOutTexts MakeReadOuts(const Scene& scene, const LensSystem& lens) {
    const double thetaE = scene.model.thetaE;
    const QPointF source(scene.sourceX, scene.sourceY);
    const std::vector<PointImage> images = lens.images(source);
    double total = 0;
    for (const PointImage& image : images)
        total += std::abs(image.magnification);
    ReadOutTexts texts;
    texts.lens = PositionText({scene.model.lens.x, scene.model.lens.y}, thetaE);
    texts.source = PositionText(source, thetaE);
    texts.sky = SkyReadOutText(ReadSky(scene, lens));
    if (FormsEinsteinRing(scene)) {
        texts.imageCount = tr("Einsteinring");
        // A point source in the ring is magnified without bound; a star's disc is not.
        texts.magnification = scene.source == SourceKind::Star
                                  ? tr("%1 (Sternscheibe)")
                                        .arg(Number(optics::FiniteSourceMagnification(
                                                        scene.model, {scene.sourceX, scene.sourceY},
                                                        scene.starRadius),
                                                    2))
                                  : tr("∞ (Punktquelle)");
        return texts;
    }
    texts.imageCount = QLocale().toString(qlonglong(images.size()));
    texts.magnification = images.empty() ? QStringLiteral("–") : Number(total, 2);
    return texts;
}

QString ProbeText(QPointF angle, const Scene& scene, const LensSystem& lens) {
    const double thetaE = scene.model.thetaE;
    const QString theta = tr("θ = %1").arg(PositionText(angle, thetaE));
    const std::optional<Ray> ray = lens.shoot(angle);
    if (!ray)
        return theta + tr("   → kein Strahl: Hier steht die Punktmasse selbst.");
    return tr("%1   → β = %2 px   μ = %3")
        .arg(theta, Pair(ray->source, 1),
             std::isfinite(ray->magnification) ? Number(ray->magnification, 2)
                                               : QStringLiteral("∞"));
}

}  // namespace lab
