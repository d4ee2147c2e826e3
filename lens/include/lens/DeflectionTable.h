#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "lens/ModelConstants.h"

namespace lens {

// Marks a radius without a source-plane radius.
inline constexpr std::int32_t NoValue = -1000;

// Maps an image-plane radius r (whole view pixels from the lens) to the signed source-plane
// radius where the bent ray meets the source picture. A negative radius means the ray has
// crossed the axis, so the source point lies on the far side of the lens.
class DeflectionTable {
public:
    static constexpr int kMaxRadius = 600;       // entries 1 … 600 exist
    static constexpr int kComputedRadius = 540;  // entries 1 … 540 are computed

    DeflectionTable() { Clear(); }

    // Sets every entry to NoValue.
    void Clear() { entries_.fill(NoValue); }

    // Radius 0, the lens's own pixel, has no entry and yields NoValue.
    std::int32_t Lookup(int radius) const { return radius == 0 ? NoValue : entries_[radius - 1]; }
    void Store(int radius, std::int32_t entry) { entries_[radius - 1] = entry; }

    bool operator==(const DeflectionTable&) const = default;

private:
    std::array<std::int32_t, kMaxRadius> entries_;
};

// Called with r after entry r has been stored.
using TableProgress = std::function<void(int)>;

// Fills entries 1 … 540 in increasing order of radius, leaving entries 541 … 600 untouched.
void ComputeDeflectionTable(const ModelConstants& constants, DeflectionTable& table,
                            const TableProgress& progress);

}  // namespace lens
