#pragma once

#include <QImage>
#include <QTextStream>

#include "ModelOptions.h"

namespace tools {

// The lensed source picture under the request's model, with its curve overlays.
QImage RenderModelPicture(const QImage& source, const ModelRequest& request);

// Carries out a parsed request: writes the picture, or prints the CSV to `out`.
// Throws FileError (RenderCommand.h) when the source cannot be read or the output written.
void RunModelRequest(const ModelRequest& request, QTextStream& out);

}  // namespace tools
