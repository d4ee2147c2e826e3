#include "RenderOptions.h"

#include <QSet>

#include "OptionValues.h"
#include "lens/LensOffsets.h"

namespace tools {

namespace {

constexpr int kSliderXLimit = lens::kPositionLimitX;
constexpr int kSliderYLimit = lens::kPositionLimitY;

int ParsePosition(const QString& name, const QString& text, int limit) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok || value < -limit || value > limit) {
        Fail(QStringLiteral("--lens %1 must be a whole number from %2 to %3, not '%4'")
                 .arg(name)
                 .arg(-limit)
                 .arg(limit)
                 .arg(text));
    }
    return value;
}

std::vector<Overlay> ParseOverlays(const QString& list) {
    std::vector<Overlay> overlays;
    for (const QString& name : list.split(QLatin1Char(','))) {
        if (name == QLatin1String("marker")) {
            overlays.push_back(Overlay::Marker);
        } else if (name == QLatin1String("ring")) {
            overlays.push_back(Overlay::Ring);
        } else if (name == QLatin1String("axes")) {
            overlays.push_back(Overlay::Axes);
        } else {
            Fail(QStringLiteral("unknown overlay '%1'; --overlays takes a comma-separated list "
                                "of marker, ring and axes")
                     .arg(name));
        }
    }
    return overlays;
}

}  // namespace

RenderOptions ParseRenderOptions(const QStringList& arguments) {
    RenderOptions options;
    bool renderOptionGiven = false;
    bool tableWanted = false;
    QSet<QString> optionsGiven;
    auto valueAfter = [&](qsizetype& index, const QString& option, const QString& what) {
        if (index + 1 >= arguments.size()) {
            Fail(QStringLiteral("%1 needs %2").arg(option, what));
        }
        return arguments[++index];
    };

    // Help wins wherever it stands, also beside options of another kind of run.
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        options.action = RenderOptions::Action::PrintHelp;
        return options;
    }
    for (qsizetype index = 0; index < arguments.size(); ++index) {
        const QString& argument = arguments[index];
        // An option given twice is a mistake, not a change of mind: which one was meant?
        const QString option = argument == QLatin1String("-o")   ? QStringLiteral("--output")
                               : argument == QLatin1String("-h") ? QStringLiteral("--help")
                                                                 : argument;
        if (option.startsWith(QLatin1Char('-')) && optionsGiven.contains(option)) {
            Fail(QStringLiteral("%1 is given more than once").arg(argument));
        }
        optionsGiven.insert(option);
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            options.action = RenderOptions::Action::PrintHelp;
            return options;
        }
        if (argument == QLatin1String("--table")) {
            tableWanted = true;
        } else if (argument == QLatin1String("--lens")) {
            const QString what =
                QStringLiteral("two whole numbers: X from %1 to %2 and Y from %3 to %4")
                    .arg(-kSliderXLimit)
                    .arg(kSliderXLimit)
                    .arg(-kSliderYLimit)
                    .arg(kSliderYLimit);
            const QString x = valueAfter(index, argument, what);
            const QString y = valueAfter(index, argument, what);
            options.sliderX = ParsePosition(QStringLiteral("X"), x, kSliderXLimit);
            options.sliderY = ParsePosition(QStringLiteral("Y"), y, kSliderYLimit);
            renderOptionGiven = true;
        } else if (argument == QLatin1String("--source")) {
            options.sourcePath = valueAfter(index, argument, QStringLiteral("a picture file"));
            renderOptionGiven = true;
        } else if (argument == QLatin1String("-o") || argument == QLatin1String("--output")) {
            options.outputPath = valueAfter(
                index, argument, QStringLiteral("an output file ending in .png or .bmp"));
            renderOptionGiven = true;
        } else if (argument == QLatin1String("--overlays")) {
            options.overlays = ParseOverlays(
                valueAfter(index, argument, QStringLiteral("a list such as marker,ring,axes")));
            renderOptionGiven = true;
        } else {
            Fail(QStringLiteral("unknown option '%1' (see --help)").arg(argument));
        }
    }

    if (tableWanted) {
        if (renderOptionGiven) {
            Fail(QStringLiteral("--table takes no other options"));
        }
        options.action = RenderOptions::Action::PrintTable;
        return options;
    }
    if (options.outputPath.isEmpty()) {
        Fail(QStringLiteral("no output file given; use -o OUT.png or -o OUT.bmp"));
    }
    RequirePictureOutput(options.outputPath);
    return options;
}

void RequirePictureOutput(const QString& path) {
    const QString lower = path.toLower();
    if (!lower.endsWith(QLatin1String(".png")) && !lower.endsWith(QLatin1String(".bmp"))) {
        Fail(QStringLiteral("output file '%1' must end in .png or .bmp").arg(path));
    }
}

QString UsageText() {
    return QStringLiteral(
               "Usage:\n"
               "  gravitationslinsen-render [--lens X Y] [--source FILE] [--overlays LIST] -o "
               "OUT.png\n"
               "  gravitationslinsen-render --table\n"
               "  gravitationslinsen-render --help\n"
               "\n"
               "Renders the galaxy as the lens at slider positions X and Y bends its light.\n"
               "\n"
               "  --lens X Y        slider positions in hundredths of the Einstein radius:\n"
               "                    X from %1 to %2, Y from %3 to %4 (default: %5 %6)\n"
               "  --source FILE     a 700 x 400 source picture (default: the built-in galaxy)\n"
               "  --overlays LIST   draw over the result, in this order, as the window does:\n"
               "                    a comma-separated list of marker, ring and axes\n"
               "  -o, --output OUT  the picture to write, .png or .bmp; written whole or not at "
               "all\n"
               "  --table           print the deflection table as 'radius,entry' lines, 0 to 600\n"
               "  -h, --help        print this help\n"
               "\n"
               "Each option may be given once. Exit status: 0 on success, 1 when a file cannot be\n"
               "read or written, 2 when the command line is wrong.\n")
        .arg(-kSliderXLimit)
        .arg(kSliderXLimit)
        .arg(-kSliderYLimit)
        .arg(kSliderYLimit)
        .arg(lens::kStartPositionX)
        .arg(lens::kStartPositionY);
}

}  // namespace tools
