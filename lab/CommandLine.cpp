#include "lab/CommandLine.h"

#include <QCoreApplication>
#include <QSet>
#include <optional>

#include "SkySceneKeys.h"
#include "Translations.h"

namespace lab {

namespace {

// The lens parameter that `--key` sets, from the parameter table; the lens position has an
// option of its own.
std::optional<optics::Parameter> NumberParameter(const QString& option) {
    for (const optics::ParameterInfo& info : optics::kParameters) {
        if (info.parameter != optics::Parameter::LensPosition &&
            option == QStringLiteral("--") + QString::fromLatin1(info.key))
            return info.parameter;
    }
    return std::nullopt;
}

bool ParseNumber(const QString& text, double& value) {
    bool ok = false;
    const double parsed = text.toDouble(&ok);
    if (ok)
        value = parsed;
    return ok;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine result;
    Scene scene;
    scene.overlays = Overlays::None();
    scene.sampling = optics::Sampling::Nearest;
    bool anyModelOption = false;
    QStringList modelOptionsGiven;
    QSet<QString> seen;

    // A mistake leaves nothing else of what was read.
    const auto fail = [](const QString& message) {
        CommandLine failed;
        failed.error = message;
        return failed;
    };

    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& option = arguments[i];
        const auto value = [&](qsizetype offset) -> const QString* {
            return i + offset < arguments.size() ? &arguments[i + offset] : nullptr;
        };
        if (option == QLatin1String("--help") || option == QLatin1String("-h")) {
            result.help = true;
            return result;
        }
        if (!option.startsWith(QLatin1String("--"))) {
            if (!result.sceneFile.isEmpty())
                return fail(tr("Nur eine Szenendatei kann geöffnet werden."));
            result.sceneFile = option;
            continue;
        }
        const bool known =
            option == QLatin1String("--lens-at") || option == QLatin1String("--model") ||
            option == QLatin1String("--source") || option == QLatin1String("--sampling") ||
            option == QLatin1String("--overlays") || NumberParameter(option).has_value() ||
            IsSkyOption(option);
        if (!known)
            return fail(tr("Unbekannte Option %1 (--help zeigt alle).").arg(option));
        if (seen.contains(option))
            return fail(tr("%1 steht zweimal auf der Befehlszeile.").arg(option));
        seen.insert(option);
        anyModelOption = true;

        if (option == QLatin1String("--lens-at")) {
            const QString* x = value(1);
            const QString* y = value(2);
            if (!x || !y || !ParseNumber(*x, scene.model.lens.x) ||
                !ParseNumber(*y, scene.model.lens.y))
                return fail(tr("--lens-at braucht zwei Zahlen X Y."));
            i += 2;
            continue;
        }
        const QString* argument = value(1);
        if (!argument)
            return fail(tr("%1 braucht einen Wert.").arg(option));
        ++i;
        if (option == QLatin1String("--model")) {
            if (!ModelFromName(*argument, scene.model.kind))
                return fail(tr("Unbekanntes Modell „%1“; möglich sind point, sis, sie und "
                               "binary.")
                                .arg(*argument));
        } else if (option == QLatin1String("--source")) {
            scene.source = SourceKind::Picture;
            scene.picturePath = *argument;
        } else if (option == QLatin1String("--sampling")) {
            if (!SamplingFromName(*argument, scene.sampling))
                return fail(tr("Unbekannte Abtastung „%1“; möglich sind nearest, bilinear und "
                               "smooth.")
                                .arg(*argument));
        } else if (option == QLatin1String("--overlays")) {
            QString unknown;
            if (!OverlaysFromNames(*argument, scene.overlays, unknown))
                return fail(tr("Unbekannte Überlagerung „%1“; möglich sind marker, critical, "
                               "caustics, cut, ring, axes und arrival-time.")
                                .arg(unknown));
        } else if (IsSkyOption(option)) {
            const QString error = ReadSkyOption(option, *argument, scene.sky);
            if (!error.isEmpty())
                return fail(error);
        } else {
            const auto parameter = NumberParameter(option);
            if (!parameter)
                return fail(tr("Unbekannte Option %1 (--help zeigt alle).").arg(option));
            if (!ParseNumber(*argument, optics::ValueOf(scene.model, *parameter)))
                return fail(tr("%1 braucht eine Zahl, nicht „%2“.").arg(option, *argument));
            modelOptionsGiven << option;
        }
    }

    for (const QString& option : modelOptionsGiven) {
        if (!optics::Takes(scene.model.kind, *NumberParameter(option)))
            return fail(
                tr("Das Modell %1 nimmt %2 nicht.").arg(ModelName(scene.model.kind), option));
    }
    if (anyModelOption && !result.sceneFile.isEmpty())
        return fail(tr("Eine Szenendatei und Modelloptionen zusammen gehen nicht."));
    QString invalid = ValidationError(scene);
    if (invalid.isEmpty())
        invalid = SkyOptionsError(seen, scene);
    if (!invalid.isEmpty())
        return fail(invalid);
    if (anyModelOption)
        result.scene = scene;
    return result;
}

QString CommandLineHelp() {
    // The lens's options as the parameter table names them, wrapped at 80 columns.
    QStringList words{QStringLiteral("--model point|sis|sie|binary")};
    for (const optics::ParameterInfo& info : optics::kParameters) {
        const QString placeholder =
            info.placeholder == "DEG"
                ? tr("GRAD")
                : QString::fromLatin1(info.placeholder.data(), qsizetype(info.placeholder.size()));
        words << QStringLiteral("[--%1 %2]").arg(QString::fromLatin1(info.key.data()), placeholder);
    }
    words << tr("[--source DATEI]");
    QString usage = tr("Aufruf: gravitationslinsen-labor [SZENE.szene]") + QLatin1Char('\n');
    QString line = QStringLiteral("       gravitationslinsen-labor");
    for (const QString& word : words) {
        if (line.size() + 1 + word.size() > 80) {
            usage += line + QLatin1Char('\n');
            line = QString(11, QLatin1Char(' ')) + word;
        } else {
            line += QLatin1Char(' ') + word;
        }
    }
    usage += line + QLatin1Char('\n');
    return usage +
           tr("           [--sampling nearest|bilinear|smooth]\n"
              "           [--overlays marker,critical,caustics,cut,ring,axes,arrival-time]\n"
              "           [--z-lens Z --z-source Z [--h0 H] [--omega-m W]\n"
              "            | --d-lens KPC --d-source KPC]\n"
              "           [--mass MSUN | --velocity-dispersion KMS]\n"
              "           [--proper-motion MASYR | --velocity KMS]\n"
              "\n"
              "Ohne Optionen beginnt das Labor mit der zuletzt gezeigten Szene. Mit den\n"
              "Modelloptionen des Renderers beginnt es mit dieser Szene; Überlagerungen gibt\n"
              "es dann nur, wenn sie genannt sind, und die Abtastung ist nearest.\n"
              "Positionen in Pixeln von der Bildmitte aus, x nach rechts, y nach unten.\n");
}

}  // namespace lab
