#include "MapPicture.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "microlensing/MapColours.h"

namespace tools {
namespace {

// A 3 × 5 pixel font for the labels: digits and the decimal point, so that the program needs
// no font and runs without a display.
const char* GlyphOf(char c) {
    switch (c) {
        case '0':
            return "111101101101111";
        case '1':
            return "010110010010111";
        case '2':
            return "111001111100111";
        case '3':
            return "111001111001111";
        case '4':
            return "101101111001001";
        case '5':
            return "111100111001111";
        case '6':
            return "111100111101111";
        case '7':
            return "111001001001001";
        case '8':
            return "111101111101111";
        case '9':
            return "111101111001111";
        case '.':
            return "000000000000010";
        default:
            return "000000000000000";
    }
}

void DrawText(QImage& image, int x, int y, const std::string& text, int scale, QRgb colour) {
    for (const char c : text) {
        const char* glyph = GlyphOf(c);
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 3; ++column) {
                if (glyph[row * 3 + column] != '1') {
                    continue;
                }
                for (int dy = 0; dy < scale; ++dy) {
                    for (int dx = 0; dx < scale; ++dx) {
                        const int px = x + column * scale + dx, py = y + row * scale + dy;
                        if (image.rect().contains(px, py)) {
                            image.setPixel(px, py, colour);
                        }
                    }
                }
            }
        }
        x += 4 * scale;
    }
}

std::string Label(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

QImage MapPicture(const microlensing::MagnificationMap& map) {
    const int n = map.settings.pixels;
    const microlensing::ColourScale colours = microlensing::ColourScaleOf(map.values);
    const double logLow = std::log10(colours.low), logHigh = std::log10(colours.high);
    auto fraction = [&](double v) { return colours.FractionOf(v); };

    const int scale = n >= 300 ? 2 : 1;  // label size
    const int gap = std::max(8, n / 40), barWidth = std::max(12, n / 20);
    const int labelWidth = 4 * scale * 8 + 8;
    const int margin = 6 * scale;
    QImage image(n + gap + barWidth + 6 + labelWidth, n + 2 * margin, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 255));
    {
        QPainter painter(&image);
        painter.drawImage(0, margin, microlensing::MapImage(map.settings, map.values, colours));
    }
    const int barX = n + gap;
    for (int y = 0; y < n; ++y) {
        const QRgb colour = microlensing::MapColour(1 - (y + 0.5) / n);
        for (int x = 0; x < barWidth; ++x) {
            image.setPixel(barX + x, margin + y, colour);
        }
    }
    // Ticks at the decades, or at 1, 2 and 5 times them on a short scale.
    const bool fine = logHigh - logLow < 2;
    const QRgb ink = qRgb(0, 0, 0);
    for (int decade = int(std::floor(logLow)); decade <= int(std::ceil(logHigh)); ++decade) {
        for (const double step : {1.0, 2.0, 5.0}) {
            if (step != 1 && !fine) {
                continue;
            }
            const double value = step * std::pow(10.0, decade);
            const double f = fraction(value);
            if (f < 0 || f > 1) {
                continue;
            }
            const int y = margin + int(std::lround((1 - f) * (n - 1)));
            for (int x = barX + barWidth; x < barX + barWidth + 4; ++x) {
                image.setPixel(x, y, ink);
            }
            DrawText(image, barX + barWidth + 6 + 3 * scale, y - 5 * scale / 2, Label(value), scale,
                     ink);
        }
    }
    return image;
}

}  // namespace tools
