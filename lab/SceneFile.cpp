#include "lab/SceneFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <vector>

#include "Observation.h"
#include "PictureLoader.h"
#include "SkySceneKeys.h"
#include "Translations.h"
#include "imageio/PictureFile.h"

namespace lab {

namespace {

constexpr const char* kHeader = "gravitationslinsen-labor scene 1";
// A hand-written scene is a few hundred bytes; anything far larger is not one.
constexpr qint64 kMaximumFileSize = 64 * 1024;

QString ShortestText(double value) {
    // The shortest text that reads back as the same number, so that a saved scene opens as it was.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// A full stop or, as teachers write it, a comma: "1,5" is 1.5. A comma beside a point is a
// thousands separator and not taken.
bool ParseNumber(QString text, double& value) {
    if (text.count(QLatin1Char(',')) == 1 && !text.contains(QLatin1Char('.')))
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double parsed = text.toDouble(&ok);  // always the C locale's full stop
    if (ok)
        value = parsed;
    return ok;
}

bool ParsePair(const QString& text, double& x, double& y) {
    QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // "40.5, -10" is written as a list: the comma before the blank separates.
    if (parts.size() == 2 && parts[0].endsWith(QLatin1Char(',')))
        parts[0].chop(1);
    double a = 0, b = 0;
    if (parts.size() != 2 || !ParseNumber(parts[0], a) || !ParseNumber(parts[1], b))
        return false;
    x = a;
    y = b;
    return true;
}

// The line without its comment: '#' starts one at the start of a line or after a blank, so
// that "theta-e = 80  # groß" reads as 80 and a picture named "bild#2.png" keeps its name.
QString WithoutComment(const QString& line) {
    for (qsizetype at = line.indexOf(QLatin1Char('#')); at >= 0;
         at = line.indexOf(QLatin1Char('#'), at + 1)) {
        if (at == 0 || line[at - 1].isSpace())
            return line.left(at);
    }
    return line;
}

// What a reader says about a value it could not take, for the line's message; empty when the
// value was taken.
using Reader = std::function<QString(const QString&)>;

Reader NumberReader(double& field) {
    return [&field](const QString& value) {
        if (ParseNumber(value, field))
            return QString();
        return tr("„%1“ ist keine Zahl. Erwartet wird eine Zahl mit Dezimalpunkt oder -komma, "
                  "etwa „0.6“ oder „0,6“.")
            .arg(value);
    };
}

Reader PairReader(double& x, double& y) {
    return [&x, &y](const QString& value) {
        if (ParsePair(value, x, y))
            return QString();
        return tr("„%1“ sind nicht zwei Zahlen. Erwartet werden zwei Zahlen mit einem "
                  "Leerzeichen dazwischen, mit Dezimalpunkt oder -komma, etwa „40 -10“ oder "
                  "„12,5 -3,5“.")
            .arg(value);
    };
}

QString NotOneOf(const QString& value, const QStringList& names) {
    return tr("„%1“ ist hier nicht möglich. Möglich sind: %2.")
        .arg(value, names.join(QStringLiteral(", ")));
}

// One of the names `nameOf` gives the kinds, in any case.
template <class Kind>
Reader WordReader(std::initializer_list<Kind> kinds, QString (*nameOf)(Kind), Kind& field) {
    return [kinds = std::vector<Kind>(kinds), nameOf, &field](const QString& value) {
        QStringList names;
        for (Kind kind : kinds) {
            if (value.compare(nameOf(kind), Qt::CaseInsensitive) == 0) {
                field = kind;
                return QString();
            }
            names << nameOf(kind);
        }
        return NotOneOf(value, names);
    };
}

Reader OverlaysReader(Overlays& field) {
    return [&field](const QString& value) {
        QString unknown;
        if (OverlaysFromNames(value.toLower(), field, unknown))
            return QString();
        const Overlays all{true, true, true, true, true, true};
        return tr("„%1“ ist keine Einblendung. Möglich sind: %2, durch Kommas getrennt; nichts "
                  "für keine.")
            .arg(unknown, OverlayNames(all).replace(QLatin1Char(','), QStringLiteral(", ")));
    };
}

QString PictureForFile(const QString& path, const QString& folder) {
    if (path.isEmpty() || folder.isEmpty())
        return path;
    const QString relative = QDir(folder).relativeFilePath(path);
    return relative.startsWith(QLatin1String("..")) ? QFileInfo(path).absoluteFilePath() : relative;
}

QString PictureFromFile(const QString& path, const QString& folder) {
    if (path.isEmpty() || folder.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return QDir::cleanPath(QDir(folder).absoluteFilePath(path));
}

}  // namespace

QString SceneText(const Scene& scene, const QString& sceneFolder) {
    QString text;
    const auto line = [&text](const char* key, const QString& value) {
        text += QString::fromLatin1(key) + QStringLiteral(" = ") + value + QLatin1Char('\n');
    };
    text += QString::fromLatin1(kHeader) + QLatin1Char('\n');
    line("model", ModelName(scene.model.kind));
    for (const optics::ParameterInfo& info : optics::kParameters) {
        if (info.parameter != optics::Parameter::LensPosition)
            line(info.key.data(), ShortestText(optics::ValueOf(scene.model, info.parameter)));
    }
    line(optics::NameOf(optics::Parameter::LensPosition).data(),
         ShortestText(scene.model.lens.x) + QLatin1Char(' ') + ShortestText(scene.model.lens.y));
    line("source-at", ShortestText(scene.sourceX) + QLatin1Char(' ') + ShortestText(scene.sourceY));
    line("source", SourceName(scene.source));
    line("star-radius", ShortestText(scene.starRadius));
    if (!scene.picturePath.isEmpty())
        line("picture", PictureForFile(scene.picturePath, sceneFolder));
    line("overlays", OverlayNames(scene.overlays));
    line("sampling", SamplingName(scene.sampling));
    const TrackSettings& track = scene.track;
    line("track-u0", ShortestText(track.u0));
    line("track-angle", ShortestText(track.angle));
    line("track-ends", ShortestText(track.start) + QLatin1Char(' ') + ShortestText(track.end));
    line("track-time", ShortestText(track.time));
    line("track-speed", ShortestText(track.speed));
    text += SkySceneLines(scene.sky);
    if (scene.observed.system && !scene.observed.path.isEmpty()) {
        const QString& observed = scene.observed.path;
        line("observed", observed.startsWith(QLatin1String(":/"))
                             ? observed
                             : PictureForFile(observed, sceneFolder));
        line("arcsec-per-pixel", ShortestText(scene.sky.arcsecPerPixel));
    }
    return text;
}

QString ReadSceneText(const QString& text, const QString& sceneFolder, Scene& scene) {
    Scene result;
    optics::LensModel& lens = result.model;
    TrackSettings& track = result.track;
    std::vector<std::pair<const char*, Reader>> readers{
        {"model", WordReader({optics::ModelKind::Point, optics::ModelKind::Sis,
                              optics::ModelKind::Sie, optics::ModelKind::Binary},
                             ModelName, lens.kind)},
    };
    // The lens's parameters under the keys their table gives them.
    for (const optics::ParameterInfo& info : optics::kParameters) {
        readers.emplace_back(info.key.data(),
                             info.parameter == optics::Parameter::LensPosition
                                 ? PairReader(lens.lens.x, lens.lens.y)
                                 : NumberReader(optics::ValueOf(lens, info.parameter)));
    }
    readers.insert(
        readers.end(),
        {
            {"source-at", PairReader(result.sourceX, result.sourceY)},
            {"source", WordReader({SourceKind::Galaxy, SourceKind::Star, SourceKind::Picture},
                                  SourceName, result.source)},
            {"star-radius", NumberReader(result.starRadius)},
            {"picture",
             [&](const QString& v) {
                 result.picturePath = PictureFromFile(v, sceneFolder);
                 return v.isEmpty() ? tr("Der Name der Bilddatei fehlt.") : QString();
             }},
            {"overlays", OverlaysReader(result.overlays)},
            {"observed",
             [&](const QString& v) {
                 if (v.isEmpty())
                     return tr("Der Name der Beobachtungsdatei fehlt.");
                 Scene observed;
                 const QString error = OpenObservation(PictureFromFile(v, sceneFolder), observed);
                 result.observed = observed.observed;
                 return error;
             }},
            {"arcsec-per-pixel", NumberReader(result.sky.arcsecPerPixel)},
            {"sampling", WordReader({optics::Sampling::Nearest, optics::Sampling::Bilinear,
                                     optics::Sampling::Smooth},
                                    SamplingName, result.sampling)},
            {"track-u0", NumberReader(track.u0)},
            {"track-angle", NumberReader(track.angle)},
            {"track-ends", PairReader(track.start, track.end)},
            {"track-time", NumberReader(track.time)},
            {"track-speed", NumberReader(track.speed)},
        });

    const QStringList lines = text.split(QLatin1Char('\n'));
    bool headerSeen = false;
    QHash<QString, int> lineOfKey;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString line = WithoutComment(lines[index]).trimmed();
        const int number = int(index) + 1;
        if (line.isEmpty())
            continue;
        if (!headerSeen) {
            if (line.compare(QLatin1String(kHeader), Qt::CaseInsensitive) != 0)
                return tr("Das ist keine Szenendatei des Labors: Die erste Zeile muss „%1“ "
                          "lauten.")
                    .arg(QString::fromLatin1(kHeader));
            headerSeen = true;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            return tr("Zeile %1: „Schlüssel = Wert“ erwartet.").arg(number);
        const QString key = line.left(equals).trimmed().toLower();
        const QString value = line.mid(equals + 1).trimmed();
        const auto reader = std::find_if(readers.begin(), readers.end(),
                                         [&key](const auto& r) { return key == r.first; });
        const bool skyKey = IsSkySceneKey(key);
        if (reader == readers.end() && !skyKey) {
            QStringList keys;
            for (const auto& r : readers)
                keys << QString::fromLatin1(r.first);
            return tr("Zeile %1: unbekannter Schlüssel „%2“. Möglich sind: %3.")
                .arg(number)
                .arg(key, keys.join(QStringLiteral(", ")));
        }
        if (lineOfKey.contains(key))
            return tr("Zeile %1: „%2“ steht zweimal in der Datei, zuerst in Zeile %3.")
                .arg(number)
                .arg(key)
                .arg(lineOfKey.value(key));
        lineOfKey.insert(key, number);
        const QString mistake = !skyKey ? reader->second(value)
                                : ReadSkySceneKey(key, value, result.sky)
                                    ? QString()
                                    : tr("„%1“ ist kein gültiger Wert für den Himmel.").arg(value);
        if (!mistake.isEmpty())
            return tr("Zeile %1 (%2): %3").arg(number).arg(key, mistake);
    }
    if (!headerSeen)
        return tr("Die Datei ist leer.");
    // A track given without its time: the moment nearest the lens, within its ends. The lab
    // then lays the track through the source, which sets the time where the source stands.
    if (!lineOfKey.contains(QStringLiteral("track-time")))
        track.time = std::clamp(0.0, track.start, track.end);
    QString key;
    const QString invalid = ValidationError(result, &key);
    if (!invalid.isEmpty()) {
        if (!lineOfKey.contains(key))
            return invalid;
        return tr("Zeile %1 (%2): %3").arg(lineOfKey.value(key)).arg(key, invalid);
    }
    scene = result;
    return {};
}

QString LoadSceneFile(const QString& path, Scene& scene) {
    // A FIFO or a device is refused without being opened: opening a FIFO would block.
    QByteArray bytes;
    const imageio::PictureReadResult read = imageio::ReadRegularFile(path, kMaximumFileSize, bytes);
    if (read.error == imageio::ReadError::TooLarge)
        return tr("„%1“ ist zu groß für eine Szenendatei.").arg(path);
    if (!read)
        return tr("„%1“ lässt sich nicht öffnen: %2").arg(path, ReadFailureReason(read));
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError() || bytes.contains('\0'))
        return tr("„%1“ ist keine Textdatei und damit keine Szenendatei.").arg(path);
    const QString error = ReadSceneText(text, QFileInfo(path).absolutePath(), scene);
    if (!error.isEmpty())
        return tr("„%1“ lässt sich nicht lesen: %2").arg(path, error);
    return {};
}

QString SaveSceneFile(const QString& path, const Scene& scene) {
    return SaveUserFile(path, SceneText(scene, QFileInfo(path).absolutePath()).toUtf8());
}

}  // namespace lab
