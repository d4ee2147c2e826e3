#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <optional>

#include "lab/curves/BackgroundJobs.h"
#include "microlensing/MagnificationMap.h"

namespace lab {
namespace starmaps {

struct MapInputs {
    microlensing::FieldSettings field;
    microlensing::MapSettings map;
    bool operator==(const MapInputs&) const = default;
};

// The map as far as it has come.
struct MapSnapshot {
    MapInputs inputs;
    microlensing::MagnificationMap map;
    int passesDone = 0;
    int passes = 1;
    std::int64_t stars = 0;
    std::int64_t rays = 0;
    bool finished() const { return passesDone == passes; }
};

// Builds the map away from the window, pass by pass, each pass shown as it ends. New inputs
// replace the old after a short quiet period; the old job is cancelled and ends on its own. It
// leaves one core to the window where there are several.
class MapComputation : public QObject {
    Q_OBJECT
public:
    explicit MapComputation(QObject* parent = nullptr);
    ~MapComputation() override;

    // Starts anew unless the inputs are those of the map shown or being built.
    void setInputs(const MapInputs& inputs);
    // No map: what is being built is cancelled, and nothing is shown.
    void clear();
    const std::optional<MapInputs>& inputs() const { return inputs_; }
    // The latest snapshot of the current inputs; none before the first pass ends.
    const std::optional<MapSnapshot>& snapshot() const { return snapshot_; }

    static constexpr int kPasses = 12;
    static constexpr int kQuietMs = 250;

signals:
    void snapshotChanged();

private:
    void start();
    void takeSnapshot(int index);

    std::optional<MapInputs> inputs_;
    std::optional<MapSnapshot> snapshot_;
    QTimer quiet_;
    QFutureWatcher<MapSnapshot> watcher_;
    curves::BackgroundJobs jobs_;  // last, so that it waits for the jobs before the rest goes
};

}  // namespace starmaps
}  // namespace lab
