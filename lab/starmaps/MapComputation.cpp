#include "MapComputation.h"

#include <omp.h>

#include <QPromise>
#include <QtConcurrent>
#include <algorithm>

namespace lab {
namespace starmaps {

namespace {

void BuildMap(QPromise<MapSnapshot>& promise, const MapInputs& inputs) {
    // The window keeps a core for itself.
    omp_set_num_threads(std::max(1, omp_get_num_procs() - 1));
    const auto cancelled = [&promise] { return promise.isCanceled(); };
    microlensing::MapInProgress building(inputs.field, inputs.map, MapComputation::kPasses,
                                         cancelled);
    while (!building.Finished() && !promise.isCanceled()) {
        if (!building.ShootNextPass(cancelled)) {
            return;
        }
        promise.addResult(
            MapSnapshot{inputs, building.Map(), building.PassesDone(), building.Passes(),
                        std::int64_t(building.Field().stars.size()), building.Rays()});
    }
}

}  // namespace

MapComputation::MapComputation(QObject* parent) : QObject(parent) {
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietMs);
    connect(&quiet_, &QTimer::timeout, this, &MapComputation::start);
    connect(&watcher_, &QFutureWatcher<MapSnapshot>::resultReadyAt, this,
            &MapComputation::takeSnapshot);
}

MapComputation::~MapComputation() = default;

void MapComputation::setInputs(const MapInputs& inputs) {
    if (inputs_ == inputs) {
        return;
    }
    inputs_ = inputs;
    watcher_.cancel();  // what the job still shoots goes nowhere
    quiet_.start();
}

void MapComputation::clear() {
    quiet_.stop();
    watcher_.cancel();
    watcher_.setFuture(QFuture<MapSnapshot>());
    inputs_.reset();
    if (snapshot_) {
        snapshot_.reset();
        emit snapshotChanged();
    }
}

void MapComputation::takeSnapshot(int index) {
    snapshot_ = watcher_.resultAt(index);
    emit snapshotChanged();
}

void MapComputation::start() {
    if (!inputs_ || microlensing::ValidationError(inputs_->field, inputs_->map)) {
        watcher_.setFuture(QFuture<MapSnapshot>());
        snapshot_.reset();
        emit snapshotChanged();
        return;
    }
    const QFuture<MapSnapshot> job = QtConcurrent::run(
        [inputs = *inputs_](QPromise<MapSnapshot>& promise) { BuildMap(promise, inputs); });
    watcher_.setFuture(job);
    jobs_.add(job);
}

}  // namespace starmaps
}  // namespace lab
