#include "lab/lightcurve/CurveComputation.h"

#include <QElapsedTimer>
#include <QtConcurrent>

namespace lab {
namespace lightcurve {

namespace {
// Measured values reach the window in batches at most this often.
constexpr qint64 kPublishMs = 60;
}  // namespace

CurveComputation::CurveComputation(QObject* parent) : QObject(parent) {
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietMs);
    connect(&quiet_, &QTimer::timeout, this, &CurveComputation::start);
}

CurveComputation::~CurveComputation() {
    stop();
    running_.waitForFinished();
}

void CurveComputation::setInputs(const CurveInputs& inputs) {
    inputs_ = inputs;
    inputs_.source = inputs.source.format() == QImage::Format_RGB32
                         ? inputs.source
                         : inputs.source.convertToFormat(QImage::Format_RGB32);
    stop();
    complete_ = false;
    quiet_.start();
}

void CurveComputation::stop() {
    if (cancel_) {
        cancel_->store(true);
    }
    mailbox_.reset();  // what the job still measures goes nowhere
}

void CurveComputation::takeRows() {
    if (!mailbox_) {
        return;
    }
    bool done = false;
    {
        const std::lock_guard lock(mailbox_->mutex);
        if (!mailbox_->fresh) {
            return;
        }
        rows_ = std::move(mailbox_->rows);
        done = mailbox_->done;
        mailbox_->fresh = false;
    }
    complete_ = done;
    emit rowsChanged();
    if (done) {
        emit completed();
    }
}

void CurveComputation::start() {
    if (optics::ValidationError(inputs_.model) || ::lightcurve::ValidationError(inputs_.track) ||
        inputs_.source.isNull()) {
        rows_.clear();
        emit rowsChanged();
        return;
    }
    running_.waitForFinished();  // the job before was told to stop; it ends within a row
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    mailbox_ = std::make_shared<Mailbox>();
    // The rows wait behind a lock of our own, and the call that fetches them carries nothing:
    // ThreadSanitizer sees this hand-over, which it cannot see inside Qt's event queue. The
    // destructor waits for the job, so `this` outlives it.
    const auto publish = [this, mailbox = mailbox_](const std::vector<::lightcurve::CurveRow>& rows,
                                                    bool done) {
        {
            const std::lock_guard lock(mailbox->mutex);
            mailbox->rows = rows;
            mailbox->done = done;
            mailbox->fresh = true;
        }
        QMetaObject::invokeMethod(this, "takeRows", Qt::QueuedConnection);
    };

    running_ = QtConcurrent::run([inputs = inputs_, cancel = cancel_, publish] {
        const auto goOn = [&cancel](int, int) { return !cancel->load(); };
        std::vector<::lightcurve::CurveRow> rows =
            ::lightcurve::TheoryCurve(inputs.model, inputs.track, goOn);
        if (cancel->load()) {
            return;
        }
        publish(rows, false);

        const QImage& source = inputs.source;
        const optics::SourcePixels pixels{
            reinterpret_cast<const optics::Pixel*>(source.constBits()), source.width(),
            source.height(), source.bytesPerLine() / 4};
        std::vector<optics::Pixel> frameBuffer(static_cast<std::size_t>(source.width()) *
                                               static_cast<std::size_t>(source.height()));
        const optics::FramePixels frame{frameBuffer.data(), source.width(), source.height(),
                                        source.width()};
        optics::FrameSettings settings;
        settings.sampling = inputs.sampling;
        QElapsedTimer sincePublished;
        sincePublished.start();
        const bool done = ::lightcurve::MeasureCurve(
            inputs.model, inputs.track, pixels, frame, settings, rows,
            [&](int measured, int count) {
                if (cancel->load()) {
                    return false;
                }
                if (measured < count && sincePublished.elapsed() >= kPublishMs) {
                    publish(rows, false);
                    sincePublished.restart();
                }
                return true;
            });
        if (done) {
            publish(rows, true);
        }
    });
}

}  // namespace lightcurve
}  // namespace lab
