#pragma once

#include <QString>

#include "lab/Scene.h"

namespace lab {

// A scene as a small text file that a teacher can read and edit: a header line, then one
// "key = value" line per setting, named as the command-line options; '#' starts a comment.
// Numbers use a full stop as decimal point, whatever the locale.
//
//     gravitationslinsen-labor scene 1
//     model = sie
//     axis-ratio = 0.6
//     lens-at = 40 -10
//
// Keys left out keep their defaults. A picture's path is written relative to the scene file's
// folder when the picture lies there or below, so that both can be copied together.

QString SceneText(const Scene& scene, const QString& sceneFolder = {});

// Reads `text` into `scene`. On a mistake, returns a message that names the line and leaves
// `scene` as it was; otherwise returns an empty string.
QString ReadSceneText(const QString& text, const QString& sceneFolder, Scene& scene);

// The file forms of the two above. Saving writes a temporary file and renames it, so the old
// file stays whole when anything fails. Each returns an empty string or a message.
QString LoadSceneFile(const QString& path, Scene& scene);
QString SaveSceneFile(const QString& path, const Scene& scene);

inline constexpr const char* kSceneFileSuffix = "szene";

}  // namespace lab
