#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "microlensing/Deflection.h"
#include "microlensing/StarField.h"

namespace microlensing {

// The regular image-plane grid of rays: rays at (x0 + i·spacing, y0 + j·spacing), spaced so
// that an unlensed source pixel would receive MapSettings::raysPerPixel of them.
struct RayGrid {
    double spacing = 1;
    double x0 = 0, y0 = 0;
    std::int64_t columns = 0, rows = 0;
};
RayGrid RayGridFor(const Regions& regions, const MapSettings& map);

// Ray counts per source pixel, row-major, row 0 at the lowest y, column 0 at the lowest x.
using RayCounts = std::vector<std::uint64_t>;

// Shoots the grid's rows [rowBegin, rowEnd) and adds each ray that lands in the map to `counts`
// (pixels² entries). Counts of disjoint row ranges add up to those of their union, whatever the
// split: processes may each shoot a range and sum. `progress`, if given, is called now and then
// with the rows done so far, from one thread.
void ShootRows(const CellDeflection& deflection, const RayGrid& grid, const MapSettings& map,
               std::int64_t rowBegin, std::int64_t rowEnd, RayCounts& counts,
               const std::function<void(std::int64_t)>& progress = {});

// The magnification of each pixel: its count over the rays an unlensed pixel receives. Its mean
// over a large map is the macro magnification |1 / ((1 − κ)² − γ²)|.
struct MagnificationMap {
    MapSettings settings;
    std::vector<double> values;  // as RayCounts
    double At(int column, int row) const {
        return values[std::size_t(row) * settings.pixels + column];
    }
};
// `share` is the part of the grid's rays that were shot, when only some were.
MagnificationMap MapOf(const RayCounts& counts, const MapSettings& map, double share = 1);

// The whole computation: the field, the cells, every row. `progress` gets a fraction in [0, 1].
struct MapResult {
    StarField field;
    MagnificationMap map;
    double errorBound = 0;  // of the far field's series, Einstein radii
    std::int64_t rays = 0;
};
MapResult ComputeMap(const FieldSettings& field, const MapSettings& map,
                     const std::function<void(double)>& progress = {});

// A map that builds up while the user watches. The field and its cells are made at once; then
// each pass shoots every `passes`-th row of the grid, so that each spreads its rays over the whole
// map and every pass makes the same map less noisy. When all passes are done the counts are
// exactly those of ComputeMap.
class MapInProgress {
public:
    // The settings must be valid. Making the field and the cells takes a while; once
    // `cancelled` says so it stops, and the map is Cancelled() and shoots nothing.
    MapInProgress(const FieldSettings& field, const MapSettings& map, int passes,
                  const std::function<bool()>& cancelled = {});
    bool Cancelled() const { return !deflection_.Complete(); }

    // False when `cancelled` said so before the pass was done (that pass is then dropped), or
    // when the map was cancelled as it was made.
    // `cancelled` is asked now and then, from one thread.
    bool ShootNextPass(const std::function<bool()>& cancelled = {});

    // The map from the passes done so far (their rays standing for all).
    MagnificationMap Map() const;
    int Passes() const { return passes_; }
    int PassesDone() const { return passesDone_; }
    bool Finished() const { return passesDone_ == passes_; }
    const StarField& Field() const { return field_; }
    double ErrorBound() const { return deflection_.ErrorBound(); }
    std::int64_t Rays() const;  // shot so far

private:
    MapSettings map_;
    StarField field_;
    Regions regions_;
    CellDeflection deflection_;
    RayGrid grid_;
    int passes_ = 1;
    int passesDone_ = 0;
    std::int64_t rowsDone_ = 0;
    RayCounts counts_;
};

}  // namespace microlensing
