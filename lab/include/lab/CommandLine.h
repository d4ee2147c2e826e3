#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "lab/Scene.h"

namespace lab {

// What the lab was asked for on its command line: the renderer's model options, which make
// the starting scene, or a scene file to open.
struct CommandLine {
    std::optional<Scene> scene;  // none: start with the remembered scene
    QString sceneFile;           // a scene file named on its own
    bool help = false;
    QString error;  // a mistake, named with what is valid
};

// `arguments` without the program name and without the options Qt took for itself.
// Overlays are none unless named and sampling is nearest unless named, as in the renderer.
CommandLine ParseCommandLine(const QStringList& arguments);

QString CommandLineHelp();

}  // namespace lab
