#pragma once

#include <QImage>
#include <array>
#include <cstdint>
#include <vector>

namespace picturegen {

// Mean colours of the galaxy, the figures that the picture aims at.
struct MeanColour {
    double r = 0, g = 0, b = 0;
    int pixels = 0;

    void Add(QRgb c) {
        r += qRed(c);
        g += qGreen(c);
        b += qBlue(c);
        ++pixels;
    }
    // Turns the sums into the mean.
    MeanColour& Average() {
        if (pixels > 0) {
            r /= pixels;
            g /= pixels;
            b /= pixels;
        }
        return *this;
    }
};

// The mean colour of the pixels whose distance from the core rounds to `radius`.
MeanColour RingMean(const QImage& sky, int radius);

// The mean colour of the flagged pixels; of those among them with an unflagged neighbour when
// `rimOnly` is set.
MeanColour MaskMean(const QImage& sky, const std::vector<std::uint8_t>& mask, bool rimOnly);

// Prints the galaxy's figures next to their aims.
void PrintGalaxyFigures(const QImage& sky, const std::vector<std::uint8_t>& disc);

}  // namespace picturegen
