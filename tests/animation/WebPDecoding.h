#pragma once

#include <QImage>
#include <QString>
#include <vector>

// An animated WebP file decoded again with libwebp's demuxer: the canvas size, the loop
// count and every frame as the viewer shows it, with the time at which it ends.
struct DecodedAnimation {
    int width = 0;
    int height = 0;
    int loopCount = -1;
    std::vector<QImage> frames;
    std::vector<int> endTimesMs;
};

// Empty frames when the file cannot be read or decoded.
DecodedAnimation DecodeWebPAnimation(const QString& path);

// The largest difference of one colour channel between two pictures of the same size.
int LargestChannelDifference(const QImage& a, const QImage& b);
