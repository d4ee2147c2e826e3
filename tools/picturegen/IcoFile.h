#pragma once

#include <QByteArray>

#include "IconPicture.h"

namespace picturegen {

// The bytes of a Windows icon file holding the one 32 × 32 image `icon` at 4 bits per pixel
// with the standard 16-colour palette: the icon directory, then a device-independent bitmap of
// twice the height (the colour rows, then a transparency mask that is all clear), rows from the
// bottom up.
QByteArray EncodeIco16(const IconPixels& icon);

}  // namespace picturegen
