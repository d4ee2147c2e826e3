#include "microlensing/MagnificationMap.h"

#include <omp.h>
#include <algorithm>
#include <atomic>
#include <cmath>

namespace microlensing {

RayGrid RayGridFor(const Regions& regions, const MapSettings& map) {
    RayGrid grid;
    grid.spacing = map.size / map.pixels / std::sqrt(map.raysPerPixel);
    grid.columns =
        std::max<std::int64_t>(1, std::int64_t(2 * regions.shootHalfWidthX / grid.spacing));
    grid.rows = std::max<std::int64_t>(1, std::int64_t(2 * regions.shootHalfWidthY / grid.spacing));
    grid.x0 = -double(grid.columns - 1) * grid.spacing / 2;
    grid.y0 = -double(grid.rows - 1) * grid.spacing / 2;
    return grid;
}

namespace {

// Rows first, first + step, … below end; see ShootRows. Once `cancelled` says so, the remaining
// rows are skipped and false is returned.
bool ShootEvery(const CellDeflection& deflection, const RayGrid& grid, const MapSettings& map,
                std::int64_t first, std::int64_t end, std::int64_t step, RayCounts& counts,
                const std::function<void(std::int64_t)>& progress,
                const std::function<bool()>& cancelled) {
    const int pixels = map.pixels;
    const double half = map.size / 2, perPixel = pixels / map.size;
    const std::int64_t total = first < end ? (end - first + step - 1) / step : 0;
    std::atomic<std::int64_t> done{0};
    std::atomic<bool> stopped{false};
#pragma omp parallel
    {
        // Each thread counts on its own and adds at the end: integer sums, so the map is the
        // same for any number of threads.
        RayCounts own(counts.size(), 0);
        std::vector<Vec2> alpha(std::size_t(grid.columns));
#pragma omp for schedule(dynamic, 4)
        for (std::int64_t k = 0; k < total; ++k) {
            if (stopped.load(std::memory_order_relaxed)) {
                continue;
            }
            const std::int64_t row = first + k * step;
            const double y = grid.y0 + double(row) * grid.spacing;
            deflection.Row(grid.x0, grid.spacing, y, int(grid.columns), alpha.data());
            for (std::int64_t i = 0; i < grid.columns; ++i) {
                const double x = grid.x0 + double(i) * grid.spacing;
                const double bx = (x - alpha[std::size_t(i)].x + half) * perPixel;
                const double by = (y - alpha[std::size_t(i)].y + half) * perPixel;
                if (bx >= 0 && by >= 0 && bx < pixels && by < pixels) {
                    ++own[std::size_t(by) * std::size_t(pixels) + std::size_t(bx)];
                }
            }
            const std::int64_t finished = ++done;
            if (omp_get_thread_num() == 0) {
                if (progress) {
                    progress(finished);
                }
                if (cancelled && cancelled()) {
                    stopped = true;
                }
            }
        }
#pragma omp critical
        for (std::size_t k = 0; k < counts.size(); ++k) {
            counts[k] += own[k];
        }
    }
    return !stopped;
}

}  // namespace

void ShootRows(const CellDeflection& deflection, const RayGrid& grid, const MapSettings& map,
               std::int64_t rowBegin, std::int64_t rowEnd, RayCounts& counts,
               const std::function<void(std::int64_t)>& progress) {
    ShootEvery(deflection, grid, map, rowBegin, rowEnd, 1, counts, progress, {});
}

MagnificationMap MapOf(const RayCounts& counts, const MapSettings& map, double share) {
    MagnificationMap result;
    result.settings = map;
    result.values.resize(counts.size());
    // Rays per unlensed pixel, as the grid's spacing makes it: (pixel / spacing)².
    const double pixel = map.size / map.pixels;
    const double spacing = pixel / std::sqrt(map.raysPerPixel);
    const double perPixel = share * pixel * pixel / (spacing * spacing);
    for (std::size_t k = 0; k < counts.size(); ++k) {
        result.values[k] = double(counts[k]) / perPixel;
    }
    return result;
}

MapResult ComputeMap(const FieldSettings& field, const MapSettings& map,
                     const std::function<void(double)>& progress) {
    MapResult result;
    result.field = GenerateStarField(field, map);
    const Regions regions = RegionsFor(field, map);
    const CellDeflection deflection(result.field, regions.shootHalfWidthX, regions.shootHalfWidthY);
    result.errorBound = deflection.ErrorBound();
    const RayGrid grid = RayGridFor(regions, map);
    RayCounts counts(std::size_t(map.pixels) * std::size_t(map.pixels), 0);
    std::function<void(std::int64_t)> rows;
    if (progress) {
        rows = [&](std::int64_t done) { progress(double(done) / double(grid.rows)); };
    }
    ShootRows(deflection, grid, map, 0, grid.rows, counts, rows);
    result.map = MapOf(counts, map);
    result.rays = grid.rows * grid.columns;
    return result;
}

MapInProgress::MapInProgress(const FieldSettings& field, const MapSettings& map, int passes,
                             const std::function<bool()>& cancelled)
    : map_(map),
      field_(GenerateStarField(field, map)),
      regions_(RegionsFor(field, map)),
      deflection_(field_, regions_.shootHalfWidthX, regions_.shootHalfWidthY, cancelled),
      grid_(RayGridFor(regions_, map)),
      passes_(int(std::clamp<std::int64_t>(passes, 1, grid_.rows))),
      counts_(std::size_t(map.pixels) * std::size_t(map.pixels), 0) {}

bool MapInProgress::ShootNextPass(const std::function<bool()>& cancelled) {
    if (Cancelled()) {
        return false;
    }
    if (Finished()) {
        return true;
    }
    RayCounts pass(counts_.size(), 0);
    if (!ShootEvery(deflection_, grid_, map_, passesDone_, grid_.rows, passes_, pass, {},
                    cancelled)) {
        return false;  // a part of a pass would weigh the map unevenly: it is dropped
    }
    for (std::size_t k = 0; k < counts_.size(); ++k) {
        counts_[k] += pass[k];
    }
    rowsDone_ += (grid_.rows - passesDone_ + passes_ - 1) / passes_;
    ++passesDone_;
    return true;
}

MagnificationMap MapInProgress::Map() const {
    return MapOf(counts_, map_, rowsDone_ > 0 ? double(rowsDone_) / double(grid_.rows) : 1.0);
}

std::int64_t MapInProgress::Rays() const {
    return rowsDone_ * grid_.columns;
}

}  // namespace microlensing
