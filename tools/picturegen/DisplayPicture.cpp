#include "DisplayPicture.h"

namespace picturegen {

QImage MakeDisplayPicture(const QImage& source) {
    constexpr QRgb kAxisColour = 0xFFFEFEFE;
    QImage display = source.convertToFormat(QImage::Format_RGB32);
    for (int y = 3; y <= 396; ++y) {
        display.setPixel(350, y, kAxisColour);
    }
    for (int x = 3; x <= 698; ++x) {
        display.setPixel(x, 200, kAxisColour);
    }
    return display;
}

}  // namespace picturegen
