// gravitationslinsen-render: the lensed picture, or the deflection table, from the command line.
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "ModelCommand.h"
#include "ModelOptions.h"
#include "RenderCommand.h"
#include "RenderOptions.h"

namespace {
constexpr int kUsageExitCode = 2;

int Report(const char* message) {
    std::fprintf(stderr, "gravitationslinsen-render: %s\n", message);
    return kUsageExitCode;
}
}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();

    try {
        if (tools::WantsModel(arguments)) {
            QTextStream out(stdout);
            tools::RunModelRequest(tools::ParseModelRequest(arguments), out);
            return 0;
        }
        const tools::RenderOptions options = tools::ParseRenderOptions(arguments);
        QTextStream out(stdout);
        switch (options.action) {
            case tools::RenderOptions::Action::PrintHelp:
                out << tools::UsageText() << tools::ModelUsageText();
                return 0;
            case tools::RenderOptions::Action::PrintTable:
                out << tools::DeflectionTableCsv();
                return 0;
            case tools::RenderOptions::Action::Render:
                break;
        }
        const QImage source = tools::LoadSourcePicture(options);
        tools::SavePicture(tools::RenderPicture(source, options), options.outputPath);
        return 0;
    } catch (const std::runtime_error& error) {
        return Report(error.what());
    }
}
