#include "lab/curves/CurveComputation.h"

#include <QElapsedTimer>
#include <QPromise>
#include <QtConcurrent>
#include <algorithm>

#include "optics/QImagePixels.h"

namespace lab {
namespace curves {

namespace {
// Measured values reach the window in batches at most this often.
constexpr qint64 kPublishMs = 60;
// The measuring frame is at most this many times the picture's area, which bounds the time.
constexpr long long kMeasuringAreas = 8;
}  // namespace

CurveComputation::CurveComputation(QObject* parent) : QObject(parent) {
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietMs);
    connect(&quiet_, &QTimer::timeout, this, &CurveComputation::start);
    connect(&watcher_, &QFutureWatcher<RowsFound>::resultsReadyAt, this,
            &CurveComputation::takeRows);
    connect(&watcher_, &QFutureWatcher<RowsFound>::finished, this, &CurveComputation::finish);
}

CurveComputation::~CurveComputation() = default;

void CurveComputation::setInputs(const CurveInputs& inputs) {
    inputs_ = inputs;
    inputs_.source = inputs.source.format() == QImage::Format_RGB32
                         ? inputs.source
                         : inputs.source.convertToFormat(QImage::Format_RGB32);
    watcher_.cancel();  // what the job still measures goes nowhere
    complete_ = false;
    current_ = false;
    quiet_.start();
}

void CurveComputation::takeRows(int begin, int end) {
    for (int i = begin; i < end; ++i) {
        RowsFound found = watcher_.resultAt(i);
        if (i == 0) {  // the theory, every row
            rows_ = std::move(found.rows);
            current_ = true;
        } else {
            std::move(found.rows.begin(), found.rows.end(), rows_.begin() + found.first);
        }
    }
    emit rowsChanged();
}

void CurveComputation::finish() {
    if (watcher_.isCanceled() || watcher_.future().resultCount() == 0) {
        return;
    }
    complete_ = true;
    emit completed();
}

namespace {

// The theory first, then the measured values in batches; ends early once cancelled.
template <class RowsFound>
void ComputeCurve(QPromise<RowsFound>& promise, const CurveInputs& inputs) {
    const auto goOn = [&promise](int, int) { return !promise.isCanceled(); };
    std::vector<lightcurve::CurveRow> rows =
        lightcurve::TheoryCurve(inputs.model, inputs.track, goOn);
    if (promise.isCanceled()) {
        return;
    }
    promise.addResult(RowsFound{0, rows});

    const QImage& source = inputs.source;
    const optics::SourcePixels pixels = optics::SourcePixelsOf(source);
    // Not the view's frame but one that holds every image and the whole picture, so that light
    // the view cuts off still counts; rows it cannot hold come back marked.
    const lightcurve::FrameSize size = lightcurve::MeasuringFrameSize(
        inputs.model, inputs.track, pixels,
        kMeasuringAreas * static_cast<long long>(source.width()) * source.height());
    std::vector<optics::Pixel> frameBuffer(static_cast<std::size_t>(size.width) *
                                           static_cast<std::size_t>(size.height));
    const optics::FramePixels frame{frameBuffer.data(), size.width, size.height, size.width};
    optics::FrameSettings settings;
    settings.sampling = inputs.sampling;
    settings.threads = 1;  // the view refines on the other cores meanwhile
    // A frame of the measuring takes up to hundreds of milliseconds: a change of the scene stops
    // it within a row, and the core is free for the frames the user waits for.
    settings.cancelled = [&promise] { return promise.isCanceled(); };
    int published = 0;
    QElapsedTimer sincePublished;
    sincePublished.start();
    const auto publish = [&](int measured) {
        promise.addResult(
            RowsFound{published, {rows.begin() + published, rows.begin() + measured}});
        published = measured;
        sincePublished.restart();
    };
    lightcurve::MeasureCurve(inputs.model, inputs.track, pixels, frame, settings, rows,
                             [&](int measured, int count) {
                                 if (promise.isCanceled()) {
                                     return false;
                                 }
                                 if (measured == count || sincePublished.elapsed() >= kPublishMs) {
                                     publish(measured);
                                 }
                                 return true;
                             });
}

}  // namespace

void CurveComputation::start() {
    if (optics::ValidationError(inputs_.model) || optics::ValidationError(inputs_.track) ||
        inputs_.source.isNull()) {
        watcher_.setFuture(QFuture<RowsFound>());
        rows_.clear();
        current_ = true;
        emit rowsChanged();
        return;
    }
    // The job works on copies of the inputs and reports only through its promise, so it may
    // run on after new inputs have replaced it.
    const QFuture<RowsFound> job = QtConcurrent::run(
        [inputs = inputs_](QPromise<RowsFound>& promise) { ComputeCurve(promise, inputs); });
    watcher_.setFuture(job);
    jobs_.add(job);
}

}  // namespace curves
}  // namespace lab
