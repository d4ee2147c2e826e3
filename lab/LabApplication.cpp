#include "lab/LabApplication.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

#include "LabIcon.h"
#include "LabLightCurves.h"
#include "LabStarMaps.h"
#include "PictureLoader.h"
#include "imageio/NativePath.h"
#include "imageio/TerminalText.h"
#include "lab/CommandLine.h"
#include "lab/LabWindow.h"

namespace lab {

void InstallTranslations(QApplication& app) {
    // Qt's own texts (dialog buttons, "Strg+O" in the menus) in the system's language, German
    // included: Debian's qt6-translations-l10n provides them.
    auto* qtTranslator = new QTranslator(&app);
    if (qtTranslator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTranslator);
    // German is the lab's own language; every other language gets the English translation.
    if (QLocale().language() == QLocale::German)
        return;
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral(":/i18n/gravitationslinsen-labor_en.qm")))
        QCoreApplication::installTranslator(translator);
}

namespace {

void PrintLine(FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    if (!text.endsWith(QLatin1Char('\n')))
        std::fputc('\n', stream);
}

// A mistake on one line of stderr: what the user typed is shown escaped, so that a newline or
// an escape sequence in it cannot break the line or reach the terminal.
void PrintMistake(const QString& text) {
    PrintLine(stderr, QStringLiteral("gravitationslinsen-labor: ") +
                          imageio::EscapedForTerminal(text) + QLatin1Char('\n'));
}

}  // namespace

void PrepareApplication(QApplication& app) {
    QCoreApplication::setOrganizationName(QStringLiteral("gravitationslinsen"));
    QCoreApplication::setApplicationName(QStringLiteral("gravitationslinsen-labor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GRAVITATIONSLINSEN_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("de.gravitationslinsen.Labor"));
    app.setWindowIcon(LabIcon());
    InstallTranslations(app);
    // The name Qt adds to window titles, in the window's own language: one title, not two.
    QGuiApplication::setApplicationDisplayName(
        QCoreApplication::translate("lab::LabWindow", "Gravitationslinsen – Labor"));
}

QStringList CommandLineArguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments << imageio::PathFromNative(QByteArray(argv[index]));
    return arguments;
}

std::unique_ptr<LabWindow> StartLab(const QStringList& arguments, int& exitCode) {
    const CommandLine commandLine = ParseCommandLine(arguments);
    if (commandLine.help) {
        PrintLine(stdout, CommandLineHelp());
        exitCode = 0;
        return nullptr;
    }
    if (!commandLine.error.isEmpty()) {
        PrintMistake(commandLine.error);
        exitCode = 2;
        return nullptr;
    }

    auto window = std::make_unique<LabWindow>();
    AddLightCurves(*window);
    AddStarMaps(*window);
    const bool startsFromArguments = commandLine.scene || !commandLine.sceneFile.isEmpty();
    window->restoreSettings(!startsFromArguments);
    if (commandLine.scene) {
        Scene scene = *commandLine.scene;
        if (scene.source == SourceKind::Picture) {
            QImage picture;
            const QString error = LoadUserPicture(scene.picturePath, picture);
            if (!error.isEmpty()) {
                PrintMistake(error);
                exitCode = 2;
                return nullptr;
            }
            window->model().setUserPicture(picture, scene.picturePath);
        }
        window->model().setScene(scene);
    }
    window->show();
    if (!commandLine.sceneFile.isEmpty())
        window->openScene(commandLine.sceneFile);
    exitCode = 0;
    return window;
}

}  // namespace lab
