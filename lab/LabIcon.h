#pragma once

#include <QIcon>
#include <QImage>

namespace lab {

// The lab's icon, painted at any size: an Einstein cross, four golden images around a lens,
// on a night-blue tile.
QImage LabIconImage(int size);
QIcon LabIcon();

}  // namespace lab
