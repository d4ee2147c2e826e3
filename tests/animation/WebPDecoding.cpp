#include "WebPDecoding.h"

#include <webp/demux.h>

#include <QFile>
#include <algorithm>
#include <cstdlib>
#include <cstring>

DecodedAnimation DecodeWebPAnimation(const QString& path) {
    DecodedAnimation result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return result;
    }
    const QByteArray bytes = file.readAll();
    WebPData data{reinterpret_cast<const uint8_t*>(bytes.constData()),
                  static_cast<size_t>(bytes.size())};
    WebPAnimDecoderOptions options;
    WebPAnimDecoderOptionsInit(&options);
    options.color_mode = MODE_BGRA;  // QImage's ARGB32 byte order on little-endian machines
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    if (decoder == nullptr) {
        return result;
    }
    WebPAnimInfo info;
    WebPAnimDecoderGetInfo(decoder, &info);
    result.width = static_cast<int>(info.canvas_width);
    result.height = static_cast<int>(info.canvas_height);
    result.loopCount = static_cast<int>(info.loop_count);
    while (WebPAnimDecoderHasMoreFrames(decoder) != 0) {
        uint8_t* pixels = nullptr;
        int timestamp = 0;
        if (WebPAnimDecoderGetNext(decoder, &pixels, &timestamp) == 0) {
            result.frames.clear();
            break;
        }
        QImage frame(result.width, result.height, QImage::Format_ARGB32);
        for (int y = 0; y < result.height; ++y) {
            std::memcpy(frame.scanLine(y),
                        pixels + static_cast<std::ptrdiff_t>(y) * result.width * 4,
                        static_cast<size_t>(result.width) * 4);
        }
        result.frames.push_back(frame);
        result.endTimesMs.push_back(timestamp);
    }
    WebPAnimDecoderDelete(decoder);
    return result;
}

int LargestChannelDifference(const QImage& a, const QImage& b) {
    const QImage left = a.convertToFormat(QImage::Format_ARGB32);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int y = 0; y < left.height(); ++y) {
        const auto* l = reinterpret_cast<const QRgb*>(left.constScanLine(y));
        const auto* r = reinterpret_cast<const QRgb*>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x) {
            largest = std::max(
                {largest, std::abs(qRed(l[x]) - qRed(r[x])), std::abs(qGreen(l[x]) - qGreen(r[x])),
                 std::abs(qBlue(l[x]) - qBlue(r[x])), std::abs(qAlpha(l[x]) - qAlpha(r[x]))});
        }
    }
    return largest;
}
