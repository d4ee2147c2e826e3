// Nearest frame rows in SIMD vectors, for the best instruction set the CPU offers. A row goes in
// chunks: the rays of one chunk are worked out while the source pixels of an earlier one are
// fetched, so that the vector units and the loads keep each other busy.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "NearestRow.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/highway.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "FloatRayError.h"
#include "FrameRow.h"
#include "RayKernel-inl.h"
#include "optics/Frame.h"

HWY_BEFORE_NAMESPACE();
namespace optics::detail::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

constexpr int kChunk = 64;  // pixels; a whole number of vectors on every target
constexpr int kLag = 2;     // chunks between working out a chunk's rays and fetching its pixels

// Per pixel of a chunk: the index of its source pixel, and −1 where it is black (its index is
// then 0, a pixel that is always there).
struct Chunk {
    alignas(64) std::int32_t index[kChunk];
    alignas(64) std::int32_t black[kChunk];
};

// Rays in double lanes, for every model: a pixel takes the source pixel that a plain double
// loop takes, up to rays within a hair of a rounding boundary.
template <ModelKind kKind>
class DoubleRays {
public:
    DoubleRays(const Deflector& dfl, const SourceMapping& map, const RayGrid& grid)
        : kernel_(dfl),
          x0_(grid.x0),
          step_(grid.step),
          laneOffsets_(hn::Mul(hn::Iota(d_, 0), hn::Set(d_, grid.step))),
          thetaY_(hn::Zero(d_)),
          scale_(hn::Set(d_, map.scale)),
          originX_(hn::Set(d_, map.originX)),
          originY_(hn::Set(d_, map.originY)),
          width_(hn::Set(d_, map.width)),
          height_(hn::Set(d_, map.height)),
          stride_(hn::Set(d_, static_cast<double>(map.stride))) {}

    void SetRow(double y) { thetaY_ = hn::Set(d_, y); }

    void Fill(int begin, Chunk& chunk) const { Fill(begin, kChunk, chunk, 0); }

    // Pixels begin … begin + count − 1 of the row, into the chunk from `at` on.
    HWY_NOINLINE void Fill(int begin, int count, Chunk& chunk, int at) const {
        const V zero = hn::Zero(d_);
        for (int k = 0; k < count; k += static_cast<int>(hn::Lanes(d_))) {
            V bx, by;
            const V thetaX = hn::Add(hn::Set(d_, x0_ + (begin + k) * step_), laneOffsets_);
            kernel_.template Beta<kKind>(thetaX, thetaY_, bx, by);
            // To the nearest integer, halves to even, as the classic view rounds.
            const V u = hn::Round(hn::MulAdd(bx, scale_, originX_));
            const V v = hn::Round(hn::MulAdd(by, scale_, originY_));
            const auto inside = hn::And(hn::And(hn::Ge(u, zero), hn::Lt(u, width_)),
                                        hn::And(hn::Ge(v, zero), hn::Lt(v, height_)));
            const V index = hn::IfThenElseZero(inside, hn::MulAdd(v, stride_, u));
            const V black = hn::IfThenZeroElse(inside, hn::Set(d_, -1));
            hn::Store(hn::DemoteTo(di_, index), di_, chunk.index + at + k);
            hn::Store(hn::DemoteTo(di_, black), di_, chunk.black + at + k);
        }
    }

private:
    using D = hn::ScalableTag<double>;
    using V = hn::Vec<D>;
    D d_;
    hn::Rebind<std::int32_t, D> di_;  // as many 32-bit lanes as there are doubles
    RayKernel<D> kernel_;
    double x0_, step_;
    V laneOffsets_, thetaY_, scale_, originX_, originY_, width_, height_, stride_;
};

// Rays of point masses (one, or the binary's two) in float lanes: twice the lanes of doubles and
// a quicker division. A ray whose source position lies closer to a rounding boundary than float
// can tell (FloatRayError) is worked out again in doubles, so every pixel is the one the double
// rays give.
template <ModelKind kKind>
class FloatRays {
public:
    FloatRays(const Deflector& dfl, const SourceMapping& map, const RayGrid& grid,
              const FloatRayError& error, DoubleRays<kKind>& exact)
        : dfl_(dfl),
          map_(map),
          exact_(exact),
          x0_(grid.x0),
          step_(grid.step),
          row_(UnlensedRowOf(dfl, map, grid.y0)) {
        // The slopes are the same for every row.
        for (int j = 0; j < kChunk; ++j) {
            dOffsets_[j] = static_cast<float>(j * step_);
            txOffsets_[j] = static_cast<float>(row_.x.slope * j * step_);
            tyOffsets_[j] = static_cast<float>(row_.y.slope * j * step_);
        }
        const Vec2 masses[] = {dfl.mass1, dfl.mass2};
        const double thetaESq[] = {dfl.thetaE1Sq, dfl.thetaE2Sq};
        for (int m = 0; m < kMasses; ++m) {
            mass_[m] = masses[m];
            thetaESqScaled_[m] = hn::Set(d_, static_cast<float>(thetaESq[m] * map.scale));
        }
        roomLeft_ = hn::Set(d_, static_cast<float>(0.5 - error.base));
        perDeflection_ = hn::Set(d_, static_cast<float>(error.perDeflection));
        reach_ = error.reach;
        width_ = hn::Set(du_, static_cast<std::uint32_t>(map.width));
        height_ = hn::Set(du_, static_cast<std::uint32_t>(map.height));
        stride_ = hn::Set(di_, static_cast<std::int32_t>(map.stride));
    }

    void SetRow(double y) {
        exact_.SetRow(y);
        row_ = UnlensedRowOf(dfl_, map_, y);
        for (int m = 0; m < kMasses; ++m) {
            dy_[m] = hn::Set(d_, static_cast<float>(y - mass_[m].y));
            dySq_[m] = hn::Mul(dy_[m], dy_[m]);
            rowReach_[m] = hn::Set(d_, static_cast<float>(std::abs(y - mass_[m].y) + reach_));
        }
    }

    void Fill(int begin, Chunk& chunk) const {
        // Adding 1.5·2^23 rounds a float below 2^22 to an integer, halves to even, which the
        // sum's low bits then hold: the rounding, the integer and the remainder in three steps.
        const VF magic = hn::Set(d_, 12582912.0f);
        const VI magicBits = hn::BitCast(di_, magic);
        const int lanes = static_cast<int>(hn::Lanes(d_));
        // Everything the loop reads, in locals: the chunk's stores might alias the members.
        const VU width = width_, height = height_;
        const VI stride = stride_;
        const VF roomLeft = roomLeft_, perDeflection = perDeflection_;
        VF dy[kMasses], dySq[kMasses], reach[kMasses], thetaESq[kMasses];
        // The chunk's start in doubles, rounded once; each ray adds its offset from it.
        const double thetaX = x0_ + begin * step_;
        const VF txStart = hn::Set(d_, static_cast<float>(row_.x.At(thetaX)));
        const VF tyStart = hn::Set(d_, static_cast<float>(row_.y.At(thetaX)));
        VF dxStart[kMasses];
        for (int m = 0; m < kMasses; ++m) {
            dxStart[m] = hn::Set(d_, static_cast<float>(thetaX - mass_[m].x));
            dy[m] = dy_[m];
            dySq[m] = dySq_[m];
            reach[m] = rowReach_[m];
            thetaESq[m] = thetaESqScaled_[m];
        }
        for (int k = 0; k < kChunk; k += lanes) {
            VF sx = hn::Add(txStart, hn::Load(d_, txOffsets_ + k));
            VF sy = hn::Add(tyStart, hn::Load(d_, tyOffsets_ + k));
            VF spread;  // Σ q·(|dx| + |dy| + reach)
            for (int m = 0; m < kMasses; ++m) {
                const VF dx = hn::Add(dxStart[m], hn::Load(d_, dOffsets_ + k));
                const VF q = hn::Div(thetaESq[m], hn::MulAdd(dx, dx, dySq[m]));
                sx = hn::NegMulAdd(q, dx, sx);
                sy = hn::NegMulAdd(q, dy[m], sy);
                const VF mass = hn::Mul(q, hn::Add(hn::Abs(dx), reach[m]));
                spread = m == 0 ? mass : hn::Add(spread, mass);
            }
            const VF mx = hn::Add(sx, magic), my = hn::Add(sy, magic);
            const VI u = hn::Sub(hn::BitCast(di_, mx), magicBits);
            const VI v = hn::Sub(hn::BitCast(di_, my), magicBits);
            // No β (NaN) and far out (infinite, or beyond 2^22) land far above width and height.
            const auto inside =
                hn::And(hn::Lt(hn::BitCast(du_, u), width), hn::Lt(hn::BitCast(du_, v), height));
            const auto inDi = hn::RebindMask(di_, inside);
            hn::Store(hn::IfThenElseZero(inDi, hn::Add(hn::Mul(v, stride), u)), di_,
                      chunk.index + k);
            hn::Store(hn::VecFromMask(di_, hn::Not(inDi)), di_, chunk.black + k);
            const VF remainderX = hn::Abs(hn::Sub(sx, hn::Sub(mx, magic)));
            const VF remainderY = hn::Abs(hn::Sub(sy, hn::Sub(my, magic)));
            const VF room = hn::NegMulAdd(perDeflection, spread, roomLeft);
            if (HWY_UNLIKELY(!hn::AllFalse(d_, hn::Gt(hn::Max(remainderX, remainderY), room)))) {
                exact_.Fill(begin + k, lanes, chunk, k);
            }
        }
    }

private:
    static constexpr int kMasses = kKind == ModelKind::Binary ? 2 : 1;
    DF d_;
    DI di_;
    DU du_;
    const Deflector& dfl_;
    const SourceMapping& map_;
    DoubleRays<kKind>& exact_;
    double x0_, step_;
    UnlensedRow row_;
    Vec2 mass_[kMasses];
    double reach_;
    VF dy_[kMasses], dySq_[kMasses], rowReach_[kMasses], thetaESqScaled_[kMasses];
    alignas(64) float dOffsets_[kChunk], txOffsets_[kChunk], tyOffsets_[kChunk];
    VF roomLeft_, perDeflection_;
    VU width_, height_;
    VI stride_;
};

// The chunk's source pixels into the row, then black where there is no source pixel.
void Fetch(const Chunk& chunk, const std::uint32_t* pixels, int count, std::uint32_t* out) {
    // Unrolled: the loop's own counting would otherwise cost as much as its loads.
#pragma GCC unroll 8
    for (int i = 0; i < count; ++i) {
        out[i] = pixels[chunk.index[i]];
    }
    const hn::ScalableTag<std::int32_t> di;
    const hn::ScalableTag<std::uint32_t> du;
    const int lanes = static_cast<int>(hn::Lanes(di));
    int i = 0;
    for (; i + lanes <= count; i += lanes) {
        const auto black = hn::Lt(hn::Load(di, chunk.black + i), hn::Zero(di));
        hn::BlendedStore(hn::Set(du, kBlack), hn::RebindMask(du, black), du, out + i);
    }
    for (; i < count; ++i) {
        out[i] = chunk.black[i] < 0 ? kBlack : out[i];
    }
}

// Row by row, each in chunks: a chunk's rays are worked out kLag chunks before its pixels are
// fetched.
template <class Rays>
void PipelineRows(Rays& rays, const std::uint32_t* pixels, const RayGrid& grid, std::uint32_t* out,
                  std::ptrdiff_t stride) {
    Chunk ring[kLag + 1];
    const int n = grid.width;
    const int chunks = (n + kChunk - 1) / kChunk;
    for (int r = 0; r < grid.rows; ++r) {
        std::uint32_t* row = out + r * stride;
        rays.SetRow(grid.y0 + r * grid.step);
        for (int c = 0; c < chunks + kLag; ++c) {
            if (c < chunks) {
                rays.Fill(c * kChunk, ring[c % (kLag + 1)]);
            }
            if (c >= kLag) {
                const int begin = (c - kLag) * kChunk;
                Fetch(ring[(c - kLag) % (kLag + 1)], pixels, std::min(kChunk, n - begin),
                      row + begin);
            }
        }
    }
}

void NearestRowsVector(const Deflector& dfl, const SourceMapping& map, const RayGrid& grid,
                       std::uint32_t* out, std::ptrdiff_t stride) {
    ForModel(dfl.kind, [&]<ModelKind kKind>() {
        DoubleRays<kKind> exact(dfl, map, grid);
        if constexpr (kKind == ModelKind::Point || kKind == ModelKind::Binary) {
            const FloatRayError error = FloatRayErrorOf(dfl, map, grid, kChunk);
            if (error.usable) {
                FloatRays<kKind> rays(dfl, map, grid, error, exact);
                PipelineRows(rays, map.pixels, grid, out, stride);
                return;
            }
        }
        PipelineRows(exact, map.pixels, grid, out, stride);
    });
}

}  // namespace optics::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace optics::detail {

HWY_EXPORT(NearestRowsVector);

void NearestRows(const Deflector& deflector, const SourceMapping& map, const RayGrid& grid,
                 std::uint32_t* out, std::ptrdiff_t stride) {
    HWY_DYNAMIC_DISPATCH(NearestRowsVector)(deflector, map, grid, out, stride);
}

}  // namespace optics::detail
#endif
