#include "AnimationOptions.h"

#include <QSet>

#include "ModelOptions.h"
#include "OptionValues.h"
#include "RenderOptions.h"

namespace tools {

namespace {

const QSet<QString> kAnimationOptions = {
    QStringLiteral("--animate"),        QStringLiteral("--frames"), QStringLiteral("--quality"),
    QStringLiteral("--frame-duration"), QStringLiteral("--source"), QStringLiteral("--sampling")};

}  // namespace

std::optional<AnimationRequest> TakeAnimationOptions(QStringList& arguments) {
    if (!arguments.contains(QStringLiteral("--animate")) &&
        !arguments.contains(QStringLiteral("--frames"))) {
        return std::nullopt;
    }
    AnimationRequest request;
    QStringList rest;
    QSet<QString> optionsTaken;
    auto valueAfter = [&](qsizetype& index, const QString& what) {
        const QString& option = arguments[index];
        if (index + 1 >= arguments.size()) {
            Fail(QStringLiteral("%1 needs %2").arg(option, what));
        }
        return arguments[++index];
    };
    for (qsizetype index = 0; index < arguments.size(); ++index) {
        const QString argument = arguments[index];
        // Each option once, as everywhere in the renderer; the model's own options are
        // checked by its parser.
        if (kAnimationOptions.contains(argument)) {
            if (optionsTaken.contains(argument)) {
                Fail(QStringLiteral("%1 is given more than once").arg(argument));
            }
            optionsTaken.insert(argument);
        }
        if (argument == QLatin1String("--animate")) {
            request.webpPath = valueAfter(index, QStringLiteral("an output file ending in .webp"));
            if (!request.webpPath.endsWith(QLatin1String(".webp"), Qt::CaseInsensitive)) {
                Fail(QStringLiteral("animation file '%1' must end in .webp").arg(request.webpPath));
            }
        } else if (argument == QLatin1String("--frames")) {
            request.framesPath = valueAfter(index, QStringLiteral("a new or empty folder"));
            if (request.framesPath.isEmpty()) {
                Fail(QStringLiteral("--frames needs a folder name, not an empty one"));
            }
        } else if (argument == QLatin1String("--quality")) {
            const QString text = valueAfter(index, QStringLiteral("a number from 0 to 100"));
            bool ok = false;
            const float quality = text.toFloat(&ok);
            if (!ok || !(quality >= 0.0F && quality <= 100.0F)) {
                Fail(
                    QStringLiteral("--quality must be a number from 0 to 100, not '%1'").arg(text));
            }
            request.quality = quality;
        } else if (argument == QLatin1String("--frame-duration")) {
            const QString text =
                valueAfter(index, QStringLiteral("a whole number of milliseconds"));
            bool ok = false;
            request.frameDurationMs = text.toInt(&ok, 10);
            if (!ok || request.frameDurationMs < 1 || request.frameDurationMs > 60000) {
                Fail(QStringLiteral("--frame-duration must be a whole number of milliseconds "
                                    "from 1 to 60000, not '%1'")
                         .arg(text));
            }
        } else if (argument == QLatin1String("--sampling")) {
            request.sampling =
                ParseSampling(valueAfter(index, QStringLiteral("nearest, bilinear or smooth")));
        } else if (argument == QLatin1String("--source")) {
            request.sourcePath = valueAfter(index, QStringLiteral("a picture file"));
        } else {
            rest.append(argument);
        }
    }
    if (request.quality && request.webpPath.isEmpty()) {
        Fail(QStringLiteral("--quality belongs to --animate"));
    }
    if (!rest.contains(QStringLiteral("--light-curve"))) {
        Fail(QStringLiteral("--animate and --frames follow a track: give --light-curve U0"));
    }
    arguments = rest;
    return request;
}

QString AnimationUsageText() {
    return QStringLiteral(
        "\n"
        "Animations along a light-curve track:\n"
        "  gravitationslinsen-render --model ... --light-curve U0 [TRACK OPTIONS]\n"
        "      [--animate OUT.webp [--quality Q]] [--frames DIR] [--frame-duration MS]\n"
        "      [--source FILE] [--sampling nearest|bilinear|smooth]\n"
        "\n"
        "  --animate OUT.webp   an animated WebP, one frame per step of the track, lossless\n"
        "                       unless --quality is given; written whole or not at all\n"
        "  --quality Q          lossy WebP at quality Q, 0 to 100\n"
        "  --frames DIR         numbered PNG frames frame0001.png, ... in DIR, which must be\n"
        "                       new or empty\n"
        "  --frame-duration MS  how long each frame shows (default 40)\n"
        "  --source FILE        a 700 x 400 picture whose centre rides on the track; by\n"
        "                       default a star: a uniform disc of the source radius\n"
        "  The light curve itself is not printed when an animation is asked for.\n");
}

}  // namespace tools
