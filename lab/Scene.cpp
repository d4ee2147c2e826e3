#include "lab/Scene.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <cmath>
#include <utility>
#include <vector>

#include "LensParameterTexts.h"
#include "Translations.h"
#include "optics/LensModel.h"

namespace lab {

namespace {

QString Shown(double value) {
    return QLocale().toString(value, 'g', 6);
}

// "θE must be above 0." and its like, from a range.
QString RangeMessage(const QString& what, const ParameterRange& range) {
    if (!std::isfinite(range.minimum) && !std::isfinite(range.maximum))
        return tr("%1 muss eine endliche Zahl sein.").arg(what);
    const bool bounded = std::isfinite(range.maximum);
    if (!bounded) {
        return range.minimumIncluded
                   ? tr("%1 muss mindestens %2 sein.").arg(what, Shown(range.minimum))
                   : tr("%1 muss größer als %2 sein.").arg(what, Shown(range.minimum));
    }
    const QString low = range.minimumIncluded ? QStringLiteral("[") : QStringLiteral("(");
    const QString high = range.maximumIncluded ? QStringLiteral("]") : QStringLiteral(")");
    return tr("%1 muss im Bereich %2%3; %4%5 liegen.")
        .arg(what, low, Shown(range.minimum), Shown(range.maximum), high);
}

// The lens accepts in a scene exactly what the optics library accepts.
ParameterRange Closed(const optics::Range& range) {
    return {range.minimum, range.maximum, true, true};
}

QString Check(const QString& what, double value, const ParameterRange& range) {
    if (range.contains(value))
        return {};
    return RangeMessage(what, range);
}

}  // namespace

bool ParameterRange::contains(double value) const {
    if (!std::isfinite(value))
        return false;
    const bool aboveMinimum = minimumIncluded ? value >= minimum : value > minimum;
    const bool belowMaximum = maximumIncluded ? value <= maximum : value < maximum;
    return aboveMinimum && belowMaximum;
}

ParameterRange ThetaERange() {
    return Closed(optics::RangeOf(optics::Parameter::ThetaE));
}
ParameterRange AxisRatioRange() {
    return Closed(optics::RangeOf(optics::Parameter::AxisRatio));
}
ParameterRange ShearRange() {
    return Closed(optics::RangeOf(optics::Parameter::Shear));
}
ParameterRange MassRatioRange() {
    return Closed(optics::RangeOf(optics::Parameter::MassRatio));
}
ParameterRange SeparationRange() {
    return Closed(optics::RangeOf(optics::Parameter::Separation));
}
ParameterRange PositionRange() {
    return Closed(optics::RangeOf(optics::Parameter::LensPosition));
}
ParameterRange StarRadiusRange() {
    return {0.5, 200.0, true, true};
}
ParameterRange TrackSpeedRange() {
    return {0.05, 5.0, true, true};  // the track panel's "Tempo"
}

QString ValidationError(const Scene& scene, QString* key) {
    const optics::LensModel& lens = scene.model;
    const TrackSettings& track = scene.track;
    const ParameterRange anyNumber{-HUGE_VAL, HUGE_VAL, false, false};
    // Each check with the key of the value in a scene file, so that a reader can name its line.
    std::vector<std::pair<const char*, QString>> checks;
    for (const LensParameterTexts& texts : kLensParameterTexts) {
        const optics::ParameterInfo& info = optics::InfoOf(texts.parameter);
        checks.emplace_back(info.key.data(),
                            Check(tr(texts.noun), lens.*info.value, Closed(info.range)));
    }
    checks.insert(
        checks.end(),
        {
            {"lens-at", Check(tr("Die Linsenposition"), lens.lens.x, PositionRange())},
            {"lens-at", Check(tr("Die Linsenposition"), lens.lens.y, PositionRange())},
            {"source-at", Check(tr("Die Quellposition"), scene.sourceX, PositionRange())},
            {"source-at", Check(tr("Die Quellposition"), scene.sourceY, PositionRange())},
            {"star-radius", Check(tr("Der Sternradius"), scene.starRadius, StarRadiusRange())},
            {"track-u0", Check(tr("Der Stoßparameter u₀"), track.u0, anyNumber)},
            {"track-angle", Check(tr("Der Winkel der Spur"), track.angle, anyNumber)},
            {"track-ends", Check(tr("Der Anfang der Spur"), track.start, anyNumber)},
            {"track-ends",
             Check(tr("Das Ende der Spur"), track.end, {track.start, HUGE_VAL, false, false})},
            {"track-time",
             Check(tr("Die Zeit auf der Spur"), track.time, {track.start, track.end, true, true})},
            {"track-speed", Check(tr("Das Tempo"), track.speed, TrackSpeedRange())},
            {"arcsec-per-pixel",
             Check(tr("Der Maßstab"), scene.sky.arcsecPerPixel, {0, HUGE_VAL, true, false})},
        });
    for (const auto& [name, message] : checks) {
        if (message.isEmpty())
            continue;
        if (key)
            *key = QString::fromLatin1(name);
        return message;
    }
    if (scene.observed.system && !(scene.sky.arcsecPerPixel > 0)) {
        if (key)
            *key = QStringLiteral("arcsec-per-pixel");
        return tr("Zu einer Beobachtung gehört ein Maßstab über 0.");
    }
    if (scene.source == SourceKind::Picture && scene.picturePath.isEmpty()) {
        if (key)
            *key = QStringLiteral("source");
        return tr("Für ein eigenes Bild fehlt die Bilddatei.");
    }
    return {};
}

QString ModelName(optics::ModelKind model) {
    return QString::fromLatin1(optics::NameOf(model));
}

bool ModelFromName(const QString& name, optics::ModelKind& model) {
    const auto kind = optics::ModelKindNamed(name.toStdString());
    if (kind)
        model = *kind;
    return kind.has_value();
}

QString SamplingName(optics::Sampling sampling) {
    return QString::fromLatin1(optics::NameOf(sampling));
}

bool SamplingFromName(const QString& name, optics::Sampling& sampling) {
    const auto named = optics::SamplingNamed(name.toStdString());
    if (named)
        sampling = *named;
    return named.has_value();
}

QString SourceName(SourceKind source) {
    switch (source) {
        case SourceKind::Galaxy:
            return QStringLiteral("galaxy");
        case SourceKind::Star:
            return QStringLiteral("star");
        case SourceKind::Picture:
            return QStringLiteral("picture");
    }
    return {};
}

bool SourceFromName(const QString& name, SourceKind& source) {
    for (SourceKind kind : {SourceKind::Galaxy, SourceKind::Star, SourceKind::Picture}) {
        if (name == SourceName(kind)) {
            source = kind;
            return true;
        }
    }
    return false;
}

namespace {
struct OverlayField {
    const char* name;
    bool Overlays::*flag;
};
constexpr OverlayField kOverlayFields[] = {
    {"marker", &Overlays::marker},
    {"critical", &Overlays::critical},
    {"caustics", &Overlays::caustics},
    {"cut", &Overlays::cut},
    {"ring", &Overlays::ring},
    {"axes", &Overlays::axes},
    {"arrival-time", &Overlays::arrivalTime},
};
}  // namespace

QString OverlayNames(const Overlays& overlays) {
    QStringList names;
    for (const OverlayField& field : kOverlayFields) {
        if (overlays.*field.flag)
            names << QString::fromLatin1(field.name);
    }
    return names.join(QLatin1Char(','));
}

bool OverlaysFromNames(const QString& list, Overlays& overlays, QString& unknown) {
    Overlays result = Overlays::None();
    for (const QString& entry : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = entry.trimmed();
        bool known = false;
        for (const OverlayField& field : kOverlayFields) {
            if (name == QLatin1String(field.name)) {
                result.*field.flag = true;
                known = true;
            }
        }
        if (!known) {
            unknown = name;
            return false;
        }
    }
    overlays = result;
    return true;
}

}  // namespace lab
