#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "optics/Frame.h"

namespace tools {

// What `--animate` and `--frames` ask for, beside a light-curve track: the star (or the
// picture given with --source) rides along the track, one frame per step.
struct AnimationRequest {
    QString webpPath;              // --animate OUT.webp; empty: none
    QString framesPath;            // --frames DIR; empty: none
    std::optional<float> quality;  // --quality Q: lossy WebP; none: lossless
    int frameDurationMs = 40;      // --frame-duration MS
    optics::Sampling sampling = optics::Sampling::Nearest;
    std::optional<QString> sourcePath;  // none: a star of the track's source radius
};

// Takes the animation options (and, with them, --source and --sampling) out of `arguments`,
// leaving the rest for the model's parser. None when neither --animate nor --frames is there.
// Throws UsageError for a bad value.
std::optional<AnimationRequest> TakeAnimationOptions(QStringList& arguments);

QString AnimationUsageText();

}  // namespace tools
