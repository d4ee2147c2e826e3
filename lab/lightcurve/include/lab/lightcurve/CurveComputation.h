#pragma once

#include <QFuture>
#include <QImage>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "lightcurve/CurveTable.h"
#include "lightcurve/Track.h"
#include "optics/Frame.h"
#include "optics/LensModel.h"

namespace lab {
namespace lightcurve {

// What a light curve is computed from: the lens, the track, and the source picture as the
// image view shows it (its centre rides on the track), with the sampling of the refined view.
struct CurveInputs {
    optics::LensModel model;
    ::lightcurve::Track track;
    QImage source;  // 32-bit; the view's frame is as large as this picture
    optics::Sampling sampling = optics::Sampling::Smooth;
};

// Computes the light curve away from the window: first the theory, then the measured values
// row by row, each shown as soon as it is known. New inputs replace the old after a short
// quiet period, so that dragging a lens does not start a computation on every move.
class CurveComputation : public QObject {
    Q_OBJECT
public:
    explicit CurveComputation(QObject* parent = nullptr);
    ~CurveComputation() override;

    void setInputs(const CurveInputs& inputs);
    const CurveInputs& inputs() const { return inputs_; }
    const std::vector<::lightcurve::CurveRow>& rows() const { return rows_; }

    // True once every row of the current inputs has its measured value.
    bool isComplete() const { return complete_; }

    static constexpr int kQuietMs = 150;

signals:
    void rowsChanged();
    void completed();

private:
    // The rows a job has measured so far, until the window's thread takes them.
    struct Mailbox {
        std::mutex mutex;
        std::vector<::lightcurve::CurveRow> rows;
        bool done = false;
        bool fresh = false;
    };

    void start();
    void stop();
    Q_INVOKABLE void takeRows();

    CurveInputs inputs_;
    std::vector<::lightcurve::CurveRow> rows_;
    bool complete_ = false;
    QTimer quiet_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    QFuture<void> running_;
    std::shared_ptr<Mailbox> mailbox_;
};

}  // namespace lightcurve
}  // namespace lab
