#include "animation/WebPAnimationWriter.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <cstring>

#include "FrameCheck.h"
#include "imageio/OutputFile.h"

namespace animation {

namespace {

struct PictureDeleter {
    void operator()(WebPPicture* picture) const {
        WebPPictureFree(picture);
        delete picture;
    }
};

}  // namespace

struct WebPAnimationWriter::Encoder {
    WebPAnimEncoder* handle = nullptr;
    WebPConfig config{};
    ~Encoder() {
        if (handle != nullptr) {
            WebPAnimEncoderDelete(handle);
        }
    }
};

WebPAnimationWriter::WebPAnimationWriter(QString path, QSize frameSize,
                                         const WebPSettings& settings)
    : path_(std::move(path)), frameSize_(frameSize), settings_(settings) {
    if (frameSize_.isEmpty() || frameSize_.width() > WEBP_MAX_DIMENSION ||
        frameSize_.height() > WEBP_MAX_DIMENSION) {
        Fail(QStringLiteral("an animation cannot be %1 × %2 pixels")
                 .arg(frameSize_.width())
                 .arg(frameSize_.height()));
    }
    if (!(settings_.quality >= 0.0F && settings_.quality <= 100.0F)) {
        Fail(QStringLiteral("the quality must be from 0 to 100, not %1").arg(settings_.quality));
    }
    if (settings_.frameDurationMs < 1 || settings_.loopCount < 0) {
        Fail(QStringLiteral("a frame must last at least 1 ms and the loop count be 0 or more"));
    }

    // An unwritable place is found now, before a single frame is rendered: a trial file is
    // staged beside the target and removed again. Only a full disk can still fail at the end.
    {
        imageio::StagedFile trial;
        const imageio::WriteResult probe = trial.Write(path_, {});
        if (!probe) {
            Fail(QStringLiteral("cannot write '%1': %2").arg(path_, probe.detail), probe.error);
        }
    }

    encoder_ = std::make_unique<Encoder>();
    WebPAnimEncoderOptions options;
    if (WebPAnimEncoderOptionsInit(&options) == 0 || WebPConfigInit(&encoder_->config) == 0) {
        Fail(QStringLiteral("the WebP library on this system does not match the program"));
    }
    options.anim_params.loop_count = settings_.loopCount;
    // Only the first frame is a key frame: later frames are stored as the rectangle that
    // changed, which is what keeps an animation of a small moving star small and fast.
    options.kmax = 0;
    options.allow_mixed = 0;
    WebPConfig& config = encoder_->config;
    config.lossless = settings_.lossless ? 1 : 0;
    config.quality = settings_.quality;
    // The fastest methods: the encoder's slower searches gain a few per cent of size for
    // several times the time.
    config.method = settings_.lossless ? 0 : 1;
    config.thread_level = 1;
    if (settings_.lossless) {
        config.exact = 1;
    }
    encoder_->handle = WebPAnimEncoderNew(frameSize_.width(), frameSize_.height(), &options);
    if (encoder_->handle == nullptr) {
        Fail(QStringLiteral("the WebP encoder could not be set up"));
    }
}

WebPAnimationWriter::~WebPAnimationWriter() = default;

void WebPAnimationWriter::AddFrame(const QImage& frame) {
    if (!encoder_) {
        Fail(QStringLiteral("the animation is already finished"));
    }
    RequireFrameSize(frame, frameSize_, framesAdded_ + 1);
    const QImage argb =
        frame.format() == QImage::Format_ARGB32 || frame.format() == QImage::Format_RGB32
            ? frame
            : frame.convertToFormat(QImage::Format_ARGB32);

    std::unique_ptr<WebPPicture, PictureDeleter> picture(new WebPPicture);
    if (WebPPictureInit(picture.get()) == 0) {
        Fail(QStringLiteral("the WebP library on this system does not match the program"));
    }
    picture->use_argb = 1;
    picture->width = frameSize_.width();
    picture->height = frameSize_.height();
    if (WebPPictureAlloc(picture.get()) == 0) {
        Fail(QStringLiteral("not enough memory for a frame of the animation"));
    }
    // QImage's 32-bit formats hold each pixel as the 0xAARRGGBB word that WebP's ARGB takes.
    const bool opaque = argb.format() == QImage::Format_RGB32;
    for (int y = 0; y < frameSize_.height(); ++y) {
        auto* target = picture->argb + static_cast<std::ptrdiff_t>(y) * picture->argb_stride;
        std::memcpy(target, argb.constScanLine(y),
                    static_cast<std::size_t>(frameSize_.width()) * sizeof(std::uint32_t));
        if (opaque) {
            for (int x = 0; x < frameSize_.width(); ++x) {
                target[x] |= 0xff000000U;
            }
        }
    }
    const int timestamp = framesAdded_ * settings_.frameDurationMs;
    if (WebPAnimEncoderAdd(encoder_->handle, picture.get(), timestamp, &encoder_->config) == 0) {
        Fail(QStringLiteral("frame %1 could not be encoded: %2")
                 .arg(framesAdded_ + 1)
                 .arg(QString::fromUtf8(WebPAnimEncoderGetError(encoder_->handle))));
    }
    ++framesAdded_;
}

void WebPAnimationWriter::Prepare() {
    if (!encoder_) {
        Fail(QStringLiteral("the animation is already finished"));
    }
    if (framesAdded_ == 0) {
        Fail(QStringLiteral("an animation needs at least one frame"));
    }
    const int end = framesAdded_ * settings_.frameDurationMs;
    WebPData data;
    WebPDataInit(&data);
    if (WebPAnimEncoderAdd(encoder_->handle, nullptr, end, nullptr) == 0 ||
        WebPAnimEncoderAssemble(encoder_->handle, &data) == 0) {
        const QString reason = QString::fromUtf8(WebPAnimEncoderGetError(encoder_->handle));
        WebPDataClear(&data);
        Fail(QStringLiteral("the animation could not be assembled: %1").arg(reason));
    }
    encoder_.reset();

    staged_ = std::make_unique<imageio::StagedFile>();
    const imageio::WriteResult written =
        staged_->Write(path_, QByteArray::fromRawData(reinterpret_cast<const char*>(data.bytes),
                                                      static_cast<qsizetype>(data.size)));
    WebPDataClear(&data);
    if (!written) {
        staged_.reset();
        Fail(QStringLiteral("cannot write '%1': %2").arg(path_, written.detail), written.error);
    }
}

void WebPAnimationWriter::Commit() {
    if (!staged_) {
        Prepare();
    }
    const imageio::WriteResult moved = staged_->Commit();
    staged_.reset();
    if (!moved) {
        Fail(QStringLiteral("cannot write '%1': %2").arg(path_, moved.detail), moved.error);
    }
}

void WebPAnimationWriter::Finish() {
    Commit();
}

}  // namespace animation
