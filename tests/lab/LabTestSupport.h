#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace lab {
class LabWindow;
}

namespace labtest {

// Starts the lab as its main() does with `arguments`, shown and exposed; remembered settings
// are those of the test's own, emptied configuration.
std::unique_ptr<lab::LabWindow> StartLab(const QStringList& arguments = {});

// Names the first pixel where the two pictures differ, with both colours, or is empty.
QString FirstDifference(const QImage& actual, const QImage& expected);

// The command-line renderer's picture for `arguments` (without -o).
QImage RendererPicture(const QStringList& arguments);

// Runs `action`, which is expected to open a message box, closes that box and returns its
// text; empty when no box came.
QString MessageFrom(const std::function<void()>& action);

// What the image view shows on screen, in its device pixels.
QImage ShownImage(lab::LabWindow& window);

}  // namespace labtest
