#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "oracle/PixelDifference.h"

namespace lab {
class LabWindow;
}

namespace labtest {

// Starts the lab as its main() does with `arguments`, shown and exposed; remembered settings
// are those of the test's own, emptied configuration.
std::unique_ptr<lab::LabWindow> StartLab(const QStringList& arguments = {});

using oracle::FirstDifference;

// The command-line renderer's picture for `arguments` (without -o).
QImage RendererPicture(const QStringList& arguments);

// Runs `action`, which is expected to open a message box, closes that box and returns its
// text; empty when no box came.
QString MessageFrom(const std::function<void()>& action);

// What the image view shows on screen once still, in its device pixels.
QImage ShownImage(lab::LabWindow& window);

}  // namespace labtest
