// Bilinear and smooth frame rows in SIMD vectors, for the best instruction set the CPU offers:
// rays, sampling and packing in one pass, so that a row never goes through memory in between.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "BlendedRow.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/highway.h>

#include "FrameRow.h"
#include "RayKernel-inl.h"
#include "optics/Frame.h"

HWY_BEFORE_NAMESPACE();
namespace optics::detail::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Blended samples are averages, so floats do: twice the lanes of doubles, and each sample
// stays within a small fraction of a channel step of the double result.
struct BilinearSampler {
    DF d;
    DI di;
    DU du;
    const std::uint32_t* pixels;
    VF scale, originX, originY, zero, one, minusOne, width, height, lastPairX, lastPairY;
    VI stride, lastU, lastV, intZero, intOne;
    VU byteMask;

    explicit BilinearSampler(const SourceMapping& map)
        : pixels(map.pixels),
          scale(hn::Set(d, static_cast<float>(map.scale))),
          originX(hn::Set(d, static_cast<float>(map.originX))),
          originY(hn::Set(d, static_cast<float>(map.originY))),
          zero(hn::Zero(d)),
          one(hn::Set(d, 1.0f)),
          minusOne(hn::Set(d, -1.0f)),
          width(hn::Set(d, static_cast<float>(map.width))),
          height(hn::Set(d, static_cast<float>(map.height))),
          lastPairX(hn::Set(d, static_cast<float>(map.width - 2))),
          lastPairY(hn::Set(d, static_cast<float>(map.height - 2))),
          stride(hn::Set(di, static_cast<std::int32_t>(map.stride))),
          lastU(hn::Set(di, map.width - 1)),
          lastV(hn::Set(di, map.height - 1)),
          intZero(hn::Zero(di)),
          intOne(hn::Set(di, 1)),
          byteMask(hn::Set(du, 0xffu)) {}

    // Adds weight × the bilinear sample at β to the channel sums. Rays without β (NaN) or far
    // outside weigh nothing; a corner outside the picture weighs nothing and is read from
    // inside it instead.
    HWY_INLINE void Add(VF bx, VF by, VF weight, VF& r, VF& g, VF& b) const {
        const VF sx = hn::MulAdd(bx, scale, originX);
        const VF sy = hn::MulAdd(by, scale, originY);
        const auto near = hn::And(hn::And(hn::Gt(sx, minusOne), hn::Lt(sx, width)),
                                  hn::And(hn::Gt(sy, minusOne), hn::Lt(sy, height)));
        const VF cx = hn::IfThenElse(near, sx, zero), cy = hn::IfThenElse(near, sy, zero);
        const VF x0 = hn::Floor(cx), y0 = hn::Floor(cy);
        const VF fx = hn::Sub(cx, x0), fy = hn::Sub(cy, y0);
        const VF wNear = hn::IfThenElseZero(near, weight);
        const VF wLeft = hn::IfThenElseZero(hn::Ge(x0, zero), hn::Sub(one, fx));
        const VF wRight = hn::IfThenElseZero(hn::Le(x0, lastPairX), fx);
        const VF wTop = hn::IfThenElseZero(hn::Ge(y0, zero), hn::Mul(wNear, hn::Sub(one, fy)));
        const VF wBottom = hn::IfThenElseZero(hn::Le(y0, lastPairY), hn::Mul(wNear, fy));
        const VI u = hn::ConvertTo(di, x0), v = hn::ConvertTo(di, y0);
        const VI left = hn::Max(u, intZero), right = hn::Min(hn::Add(u, intOne), lastU);
        const VI top = hn::Mul(hn::Max(v, intZero), stride);
        const VI bottom = hn::Mul(hn::Min(hn::Add(v, intOne), lastV), stride);
        AddCorner(hn::Add(top, left), hn::Mul(wLeft, wTop), r, g, b);
        AddCorner(hn::Add(top, right), hn::Mul(wRight, wTop), r, g, b);
        AddCorner(hn::Add(bottom, left), hn::Mul(wLeft, wBottom), r, g, b);
        AddCorner(hn::Add(bottom, right), hn::Mul(wRight, wBottom), r, g, b);
    }

    HWY_INLINE void AddCorner(VI index, VF w, VF& r, VF& g, VF& b) const {
        const VU pixel = hn::GatherIndex(du, pixels, index);
        r = hn::MulAdd(w, Channel(hn::ShiftRight<16>(pixel)), r);
        g = hn::MulAdd(w, Channel(hn::ShiftRight<8>(pixel)), g);
        b = hn::MulAdd(w, Channel(pixel), b);
    }

    HWY_INLINE VF Channel(VU bits) const {
        return hn::ConvertTo(d, hn::BitCast(di, hn::And(bits, byteMask)));
    }
};

// 0xffRRGGBB from the channel sums, each rounded and kept within 0 … 255.
HWY_INLINE VU Pack(DF d, VF r, VF g, VF b) {
    const DI di;
    const DU du;
    const VF top = hn::Set(d, 255.0f), zero = hn::Zero(d);
    const auto channel = [&](VF c) {
        return hn::BitCast(du, hn::ConvertTo(di, hn::Min(top, hn::Max(zero, hn::Round(c)))));
    };
    return hn::Or(hn::Or(hn::Set(du, kBlack), hn::ShiftLeft<16>(channel(r))),
                  hn::Or(hn::ShiftLeft<8>(channel(g)), channel(b)));
}

void BlendedRowVector(const Deflector& dfl, const SourceMapping& map, double x0, double step,
                      double y, int n, int grid, std::uint32_t* out) {
    const RayKernel<DF> kernel(dfl);
    const BilinearSampler sampler(map);
    ForModel(dfl.kind, [&]<ModelKind kKind>() {
        const DF d;
        const DU du;
        const int lanes = static_cast<int>(hn::Lanes(d));
        const VF laneOffsets = hn::Mul(hn::Iota(d, 0), hn::Set(d, static_cast<float>(step)));
        const VF weight = hn::Set(d, 1.0f / static_cast<float>(grid * grid));
        for (int k = 0; k < n; k += lanes) {
            VF r = hn::Zero(d), g = hn::Zero(d), b = hn::Zero(d);
            for (int a = 0; a < grid; ++a) {
                const double offsetY = ((a + 0.5) / grid - 0.5) * step;
                const VF thetaY = hn::Set(d, static_cast<float>(y + offsetY));
                for (int c = 0; c < grid; ++c) {
                    const double offsetX = ((c + 0.5) / grid - 0.5) * step;
                    const VF thetaX = hn::Add(
                        hn::Set(d, static_cast<float>(x0 + k * step + offsetX)), laneOffsets);
                    VF bx, by;
                    kernel.template Beta<kKind>(thetaX, thetaY, bx, by);
                    sampler.Add(bx, by, weight, r, g, b);
                }
            }
            StorePart(Pack(d, r, g, b), du, out + k, std::min(lanes, n - k));
        }
    });
}

}  // namespace optics::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace optics::detail {

HWY_EXPORT(BlendedRowVector);

void BlendedRow(const Deflector& deflector, const SourceMapping& map, double x0, double dx,
                double y, int n, int grid, std::uint32_t* out) {
    HWY_DYNAMIC_DISPATCH(BlendedRowVector)(deflector, map, x0, dx, y, n, grid, out);
}

}  // namespace optics::detail
#endif
