/*
 * Draws the letters "GL" as a vector outline and turns them into a small palette icon and a smooth
 * large one. For the small icon, MakeIcon stretches the outline into a fixed box, samples its
 * coverage on a finer grid, averages the samples into colour subpixels and picks the nearest
 * palette entry for each pixel. IconImage turns such indices back into colours through the same
 * palette. MakeLargeIcon fits the outline afresh to a scaled box, so nothing is enlarged from
 * pixels. The fonts passed in must already be loaded.
 */
#include "IconPicture.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>

namespace picturegen {

namespace {

// Index of white in StandardPalette; it must follow any change to the palette's order.
constexpr int kWhite = 15;

// The letters' box in icon pixels: rows 10–19, and columns 8–22 less a subpixel at either side
// for the fringes that smoothing spreads into the neighbouring subpixels.
const QRectF kLetters(8.0 + 1.0 / 3, 10, 15.0 - 2.0 / 3, 10);

// "GL" as an outline that fills `box` exactly.
QPainterPath LettersIn(const PictureFonts& fonts, const QRectF& box) {
    QPainterPath path;
    path.addText(0, 0, fonts.Sans(64, true), QStringLiteral("GL"));
    const QRectF bounds = path.boundingRect();
    // The step added last acts first on a point: the outline's corner moves to the origin, is
    // scaled, then moves to the box. Width and height scale separately, so the letters stretch to
    // fill the box.
    QTransform fit;
    fit.translate(box.left(), box.top());
    fit.scale(box.width() / bounds.width(), box.height() / bounds.height());
    fit.translate(-bounds.left(), -bounds.top());
    return fit.map(path);
}

// Coverage of the letters, sampled `perX` times per pixel across and `perY` times down.
std::vector<double> Coverage(const QPainterPath& letters, int perX, int perY) {
    QImage samples(kIconSize * perX, kIconSize * perY, QImage::Format_RGB32);
    samples.fill(Qt::black);
    QPainter painter(&samples);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Lets the outline stay in icon pixels: with perY = 4, the letters' top at y = 10 lands on
    // sample row 40.
    painter.scale(perX, perY);
    painter.fillPath(letters, Qt::white);
    painter.end();
    std::vector<double> coverage(static_cast<std::size_t>(samples.width()) * samples.height());
    for (int y = 0; y < samples.height(); ++y) {
        for (int x = 0; x < samples.width(); ++x) {
            coverage[static_cast<std::size_t>(y) * samples.width() + x] =
                qRed(samples.pixel(x, y)) / 255.0;
        }
    }
    return coverage;
}

int NearestInPalette(double r, double g, double b) {
    int best = 0;
    double bestDistance = std::numeric_limits<double>::max();
    for (int i = 0; i < 16; ++i) {
        const QRgb c = StandardPalette()[i];
        const double dr = r - qRed(c);
        const double dg = g - qGreen(c);
        const double db = b - qBlue(c);
        // Squared distance weighted by how bright each channel looks, so an error in green costs
        // the most.
        const double distance = 0.30 * dr * dr + 0.59 * dg * dg + 0.11 * db * db;
        // On a tie the lower index wins: grey 160 is 32 away from both 192 and 128, and gets index
        // 7 (192), not 8.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

}  // namespace

const Palette16& StandardPalette() {
    static const Palette16 palette{
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
    };
    return palette;
}

IconPixels MakeIcon(const PictureFonts& fonts) {
    // Three subpixels (red, green, blue from left to right) per pixel, four samples each.
    constexpr int kPerSubpixel = 4;
    constexpr int kPerX = 3 * kPerSubpixel;
    constexpr int kPerY = 4;
    const std::vector<double> coverage = Coverage(LettersIn(fonts, kLetters), kPerX, kPerY);
    const int sampleWidth = kIconSize * kPerX;
    // Averages 4 × 4 samples. Positions off either end count as black, since the filter below asks
    // for k = -1 and k = 96.
    auto subpixel = [&](int y, int k) {  // the k-th subpixel across row y, 0 … 95
        if (k < 0 || k >= 3 * kIconSize) {
            return 0.0;
        }
        double sum = 0;
        for (int sy = 0; sy < kPerY; ++sy) {
            for (int sx = 0; sx < kPerSubpixel; ++sx) {
                sum += coverage[static_cast<std::size_t>(y * kPerY + sy) * sampleWidth +
                                k * kPerSubpixel + sx];
            }
        }
        return sum / (kPerY * kPerSubpixel);
    };

    IconPixels icon{};
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            double channel[3];
            for (int c = 0; c < 3; ++c) {
                const int k = 3 * x + c;
                // A light filter across neighbouring subpixels, as subpixel smoothing does,
                // and the gamma of a screen, which lifts partly covered subpixels.
                const double filtered =
                    (subpixel(y, k - 1) + 4 * subpixel(y, k) + subpixel(y, k + 1)) / 6.0;
                // Coverage 0 and 1 stay as they are, while 0.5 becomes about 0.73, or 186 of 255,
                // which is nearest to the palette's light grey if all three channels have it.
                channel[c] = std::pow(filtered, 1.0 / 2.2);
            }
            icon[static_cast<std::size_t>(y) * kIconSize + x] = static_cast<std::uint8_t>(
                NearestInPalette(255 * channel[0], 255 * channel[1], 255 * channel[2]));
        }
    }
    // Drawn last, over pixels that the loop above has already set; the letters' box stays clear of
    // the edge.
    for (int i = 0; i < kIconSize; ++i) {  // the white border
        icon[i] = kWhite;
        icon[static_cast<std::size_t>(kIconSize - 1) * kIconSize + i] = kWhite;
        icon[static_cast<std::size_t>(i) * kIconSize] = kWhite;
        icon[static_cast<std::size_t>(i) * kIconSize + kIconSize - 1] = kWhite;
    }
    return icon;
}

// Each index must be below 16, because the palette lookup does not check its range.
QImage IconImage(const IconPixels& icon) {
    QImage image(kIconSize, kIconSize, QImage::Format_RGB32);
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            image.setPixel(x, y,
                           StandardPalette()[icon[static_cast<std::size_t>(y) * kIconSize + x]]);
        }
    }
    return image;
}

QImage MakeLargeIcon(const PictureFonts& fonts, int size) {
    const double scale = static_cast<double>(size) / kIconSize;
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The border is one icon pixel wide at any size: 8 pixels at size 256, but 1.5 at size 48,
    // where smoothing leaves a grey edge.
    painter.fillRect(QRectF(scale, scale, size - 2 * scale, size - 2 * scale), Qt::black);
    const QRectF letters(kLetters.left() * scale, kLetters.top() * scale, kLetters.width() * scale,
                         kLetters.height() * scale);
    painter.fillPath(LettersIn(fonts, letters), Qt::white);
    painter.end();
    return image;
}

}  // namespace picturegen
