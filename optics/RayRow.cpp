// The per-ray work of a frame in SIMD vectors, for the best instruction set the CPU offers.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "RayRow.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/contrib/math/math-inl.h>
#include <hwy/highway.h>

#include <algorithm>
#include <limits>

#include "RayRow.h"

HWY_BEFORE_NAMESPACE();
namespace optics::detail::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using D = hn::ScalableTag<double>;
using V = hn::Vec<D>;

// The first `count` lanes from p (the rest zero), for a row's last, partial vector.
HWY_INLINE V LoadPart(D d, const double* p, int count) {
    if (count == static_cast<int>(hn::Lanes(d))) {
        return hn::LoadU(d, p);
    }
    alignas(64) double part[hn::MaxLanes(d)] = {};
    std::copy(p, p + count, part);
    return hn::Load(d, part);
}

HWY_INLINE void StorePart(V v, D d, double* p, int count) {
    if (count == static_cast<int>(hn::Lanes(d))) {
        hn::StoreU(v, d, p);
        return;
    }
    alignas(64) double part[hn::MaxLanes(d)];
    hn::Store(v, d, part);
    std::copy(part, part + count, p);
}

using DI = hn::Rebind<std::int32_t, D>;  // as many 32-bit lanes as D has doubles
using DU = hn::Rebind<std::uint32_t, D>;

// α of a point mass of Einstein radius² e2 at distance (dx, dy), added to (ax, ay).
HWY_INLINE void AddPointMass(V dx, V dy, V e2, V& ax, V& ay) {
    const V s = hn::Div(e2, hn::MulAdd(dx, dx, hn::Mul(dy, dy)));
    ax = hn::MulAdd(s, dx, ax);
    ay = hn::MulAdd(s, dy, ay);
}

// β for one vector of rays along a row, the model's constants held in vectors.
struct RayKernel {
    D d;
    V lensX, lensY, g1, g2, c, s, thetaE, e1, e2, m1x, m1y, m2x, m2y, qq, f, sieScale, nan;
    bool round;

    explicit RayKernel(const Deflector& dfl)
        : lensX(hn::Set(d, dfl.lens.x)),
          lensY(hn::Set(d, dfl.lens.y)),
          g1(hn::Set(d, dfl.gamma1)),
          g2(hn::Set(d, dfl.gamma2)),
          c(hn::Set(d, dfl.cosAngle)),
          s(hn::Set(d, dfl.sinAngle)),
          thetaE(hn::Set(d, dfl.thetaE)),
          e1(hn::Set(d, dfl.thetaE1Sq)),
          e2(hn::Set(d, dfl.thetaE2Sq)),
          m1x(hn::Set(d, dfl.mass1.x)),
          m1y(hn::Set(d, dfl.mass1.y)),
          m2x(hn::Set(d, dfl.mass2.x)),
          m2y(hn::Set(d, dfl.mass2.y)),
          qq(hn::Set(d, dfl.q * dfl.q)),
          f(hn::Set(d, dfl.f)),
          sieScale(hn::Set(d, dfl.sieScale)),
          nan(hn::Set(d, std::numeric_limits<double>::quiet_NaN())),
          round(dfl.f == 0) {}

    // β, or NaN in both where α has no value.
    template <ModelKind kKind>
    HWY_INLINE void Beta(V thetaX, V thetaY, V& bx, V& by) const {
        const V dx = hn::Sub(thetaX, lensX);
        const V dy = hn::Sub(thetaY, lensY);
        V ax = hn::MulAdd(g1, dx, hn::Mul(g2, dy));
        V ay = hn::MulSub(g2, dx, hn::Mul(g1, dy));
        if constexpr (kKind == ModelKind::Point) {
            AddPointMass(dx, dy, e1, ax, ay);
        } else if constexpr (kKind == ModelKind::Binary) {
            AddPointMass(hn::Sub(thetaX, m1x), hn::Sub(thetaY, m1y), e1, ax, ay);
            AddPointMass(hn::Sub(thetaX, m2x), hn::Sub(thetaY, m2y), e2, ax, ay);
        } else if constexpr (kKind == ModelKind::Sis) {
            const V t = hn::Div(thetaE, hn::Sqrt(hn::MulAdd(dx, dx, hn::Mul(dy, dy))));
            ax = hn::MulAdd(t, dx, ax);
            ay = hn::MulAdd(t, dy, ay);
        } else {
            const V x = hn::MulAdd(c, dx, hn::Mul(s, dy));
            const V y = hn::NegMulAdd(s, dx, hn::Mul(c, dy));
            V axp, ayp;
            if (round) {
                const V t = hn::Div(thetaE, hn::Sqrt(hn::MulAdd(x, x, hn::Mul(y, y))));
                axp = hn::Mul(t, x);
                ayp = hn::Mul(t, y);
            } else {
                const V psi = hn::Sqrt(hn::MulAdd(qq, hn::Mul(x, x), hn::Mul(y, y)));
                const V fOverPsi = hn::Div(f, psi);
                axp = hn::Mul(sieScale, hn::Atan(d, hn::Mul(fOverPsi, x)));
                ayp = hn::Mul(sieScale, hn::Atanh(d, hn::Mul(fOverPsi, y)));
            }
            ax = hn::Add(ax, hn::MulSub(c, axp, hn::Mul(s, ayp)));
            ay = hn::Add(ay, hn::MulAdd(s, axp, hn::Mul(c, ayp)));
        }
        const auto valid = hn::And(hn::IsFinite(ax), hn::IsFinite(ay));
        bx = hn::IfThenElse(valid, hn::Sub(thetaX, ax), nan);
        by = hn::IfThenElse(valid, hn::Sub(thetaY, ay), nan);
    }
};

template <ModelKind kKind>
void ShootRowOf(const RayKernel& kernel, double x0, double step, double y, int n, double* betaX,
                double* betaY) {
    const D d;
    const int lanes = static_cast<int>(hn::Lanes(d));
    const V laneOffsets = hn::Mul(hn::Iota(d, 0), hn::Set(d, step));
    const V thetaY = hn::Set(d, y);
    for (int k = 0; k < n; k += lanes) {
        V bx, by;
        kernel.Beta<kKind>(hn::Add(hn::Set(d, x0 + k * step), laneOffsets), thetaY, bx, by);
        const int count = std::min(lanes, n - k);
        StorePart(bx, d, betaX + k, count);
        StorePart(by, d, betaY + k, count);
    }
}

void ShootRowVector(const Deflector& dfl, double x0, double step, double y, int n, double* betaX,
                    double* betaY) {
    const RayKernel kernel(dfl);
    switch (dfl.kind) {
        case ModelKind::Point:
            return ShootRowOf<ModelKind::Point>(kernel, x0, step, y, n, betaX, betaY);
        case ModelKind::Sis:
            return ShootRowOf<ModelKind::Sis>(kernel, x0, step, y, n, betaX, betaY);
        case ModelKind::Sie:
            return ShootRowOf<ModelKind::Sie>(kernel, x0, step, y, n, betaX, betaY);
        case ModelKind::Binary:
            return ShootRowOf<ModelKind::Binary>(kernel, x0, step, y, n, betaX, betaY);
    }
}

template <ModelKind kKind>
void ShootPointsOf(const RayKernel& kernel, const double* thetaX, const double* thetaY, int n,
                   double* betaX, double* betaY) {
    const D d;
    const int lanes = static_cast<int>(hn::Lanes(d));
    for (int k = 0; k < n; k += lanes) {
        const int count = std::min(lanes, n - k);
        V bx, by;
        kernel.Beta<kKind>(LoadPart(d, thetaX + k, count), LoadPart(d, thetaY + k, count), bx, by);
        StorePart(bx, d, betaX + k, count);
        StorePart(by, d, betaY + k, count);
    }
}

void ShootPointsVector(const Deflector& dfl, const double* thetaX, const double* thetaY, int n,
                       double* betaX, double* betaY) {
    const RayKernel kernel(dfl);
    switch (dfl.kind) {
        case ModelKind::Point:
            return ShootPointsOf<ModelKind::Point>(kernel, thetaX, thetaY, n, betaX, betaY);
        case ModelKind::Sis:
            return ShootPointsOf<ModelKind::Sis>(kernel, thetaX, thetaY, n, betaX, betaY);
        case ModelKind::Sie:
            return ShootPointsOf<ModelKind::Sie>(kernel, thetaX, thetaY, n, betaX, betaY);
        case ModelKind::Binary:
            return ShootPointsOf<ModelKind::Binary>(kernel, thetaX, thetaY, n, betaX, betaY);
    }
}

void NearestIndicesVector(const SourceMapping& map, const double* betaX, const double* betaY, int n,
                          std::int32_t* index) {
    const D d;
    const DI di;
    const int lanes = static_cast<int>(hn::Lanes(d));
    const V scale = hn::Set(d, map.scale);
    const V originX = hn::Set(d, map.originX), originY = hn::Set(d, map.originY);
    const V zero = hn::Zero(d);
    const V width = hn::Set(d, map.width), height = hn::Set(d, map.height);
    const V stride = hn::Set(d, static_cast<double>(map.stride));
    const V none = hn::Set(d, -1);
    for (int k = 0; k < n; k += lanes) {
        const int count = std::min(lanes, n - k);
        const V bx = LoadPart(d, betaX + k, count);
        const V by = LoadPart(d, betaY + k, count);
        // Round: to the nearest integer, halves to even, as the classic view rounds.
        const V u = hn::Round(hn::MulAdd(bx, scale, originX));
        const V v = hn::Round(hn::MulAdd(by, scale, originY));
        const auto inside = hn::And(hn::And(hn::Ge(u, zero), hn::Lt(u, width)),
                                    hn::And(hn::Ge(v, zero), hn::Lt(v, height)));
        const V at = hn::IfThenElse(inside, hn::MulAdd(v, stride, u), none);
        const auto out = hn::DemoteTo(di, at);
        if (count == lanes) {
            hn::StoreU(out, di, index + k);
        } else {
            alignas(64) std::int32_t tail[hn::MaxLanes(di)];
            hn::Store(out, di, tail);
            std::copy(tail, tail + count, index + k);
        }
    }
}

void AddBilinearVector(const SourceMapping& map, const double* betaX, const double* betaY, int n,
                       double weight, double* red, double* green, double* blue) {
    const D d;
    const DI di;
    const DU du;
    const int lanes = static_cast<int>(hn::Lanes(d));
    const V scale = hn::Set(d, map.scale);
    const V originX = hn::Set(d, map.originX), originY = hn::Set(d, map.originY);
    const V zero = hn::Zero(d), one = hn::Set(d, 1), minusOne = hn::Set(d, -1);
    const V width = hn::Set(d, map.width), height = hn::Set(d, map.height);
    const V lastU = hn::Set(d, map.width - 1), lastV = hn::Set(d, map.height - 1);
    const V stride = hn::Set(d, static_cast<double>(map.stride));
    const V w0 = hn::Set(d, weight);
    const auto byteMask = hn::Set(du, 0xffu);
    for (int k = 0; k < n; k += lanes) {
        const int count = std::min(lanes, n - k);
        const V sx = hn::MulAdd(LoadPart(d, betaX + k, count), scale, originX);
        const V sy = hn::MulAdd(LoadPart(d, betaY + k, count), scale, originY);
        // Rays without β (NaN) or far outside fail these and weigh nothing.
        const auto near = hn::And(hn::And(hn::Gt(sx, minusOne), hn::Lt(sx, width)),
                                  hn::And(hn::Gt(sy, minusOne), hn::Lt(sy, height)));
        const V x0 = hn::Floor(hn::IfThenElse(near, sx, zero));
        const V y0 = hn::Floor(hn::IfThenElse(near, sy, zero));
        const V fx = hn::Sub(hn::IfThenElse(near, sx, zero), x0);
        const V fy = hn::Sub(hn::IfThenElse(near, sy, zero), y0);
        const V wNear = hn::IfThenElseZero(near, w0);
        V r = LoadPart(d, red + k, count);
        V g = LoadPart(d, green + k, count);
        V b = LoadPart(d, blue + k, count);
        for (int corner = 0; corner < 4; ++corner) {
            const V u = (corner & 1) ? hn::Add(x0, one) : x0;
            const V v = (corner & 2) ? hn::Add(y0, one) : y0;
            const V wx = (corner & 1) ? fx : hn::Sub(one, fx);
            const V wy = (corner & 2) ? fy : hn::Sub(one, fy);
            const auto inside = hn::And(hn::And(hn::Ge(u, zero), hn::Le(u, lastU)),
                                        hn::And(hn::Ge(v, zero), hn::Le(v, lastV)));
            const V w = hn::IfThenElseZero(inside, hn::Mul(wNear, hn::Mul(wx, wy)));
            const V at = hn::IfThenElseZero(inside, hn::MulAdd(v, stride, u));
            const auto pixel = hn::GatherIndex(du, map.pixels, hn::DemoteTo(di, at));
            const auto channel = [&](int shift) {
                const auto bits = hn::And(hn::ShiftRightSame(pixel, shift), byteMask);
                return hn::PromoteTo(d, hn::BitCast(di, bits));
            };
            r = hn::MulAdd(w, channel(16), r);
            g = hn::MulAdd(w, channel(8), g);
            b = hn::MulAdd(w, channel(0), b);
        }
        StorePart(r, d, red + k, count);
        StorePart(g, d, green + k, count);
        StorePart(b, d, blue + k, count);
    }
}

// AddBilinear for pictures at least two pixels wide: each row's two pixels come in one 64-bit
// gather, half the gathers of fetching the four corners one by one. A pair that would reach
// past the picture's edge is moved inside and its outer pixel weighs nothing.
void AddBilinearPairsVector(const SourceMapping& map, const double* betaX, const double* betaY,
                            int n, double weight, double* red, double* green, double* blue) {
    const D d;
    const hn::RebindToUnsigned<D> du64;
    const hn::RebindToSigned<D> di64;
    const int lanes = static_cast<int>(hn::Lanes(d));
    const V scale = hn::Set(d, map.scale);
    const V originX = hn::Set(d, map.originX), originY = hn::Set(d, map.originY);
    const V zero = hn::Zero(d), one = hn::Set(d, 1), minusOne = hn::Set(d, -1);
    const V width = hn::Set(d, map.width), height = hn::Set(d, map.height);
    const V lastPair = hn::Set(d, map.width - 2), lastRow = hn::Set(d, map.height - 1);
    const V stride = hn::Set(d, static_cast<double>(map.stride));
    const V w0 = hn::Set(d, weight);
    const V pixelBytes = hn::Set(d, sizeof(std::uint32_t));
    // A channel's value c as a double without a conversion instruction: 2^52 + c has c in
    // its low mantissa bits.
    const auto magicBits = hn::Set(du64, 0x4330000000000000ull);
    const V magic = hn::BitCast(d, magicBits);
    const auto byteMask = hn::Set(du64, 0xffull);
    const auto* pairs = reinterpret_cast<const std::uint64_t*>(map.pixels);
    for (int k = 0; k < n; k += lanes) {
        const int count = std::min(lanes, n - k);
        const V sx = hn::MulAdd(LoadPart(d, betaX + k, count), scale, originX);
        const V sy = hn::MulAdd(LoadPart(d, betaY + k, count), scale, originY);
        // Rays without β (NaN) or far outside fail these and weigh nothing.
        const auto near = hn::And(hn::And(hn::Gt(sx, minusOne), hn::Lt(sx, width)),
                                  hn::And(hn::Gt(sy, minusOne), hn::Lt(sy, height)));
        const V cx = hn::IfThenElse(near, sx, zero), cy = hn::IfThenElse(near, sy, zero);
        const V x0 = hn::Floor(cx), y0 = hn::Floor(cy);
        const V fx = hn::Sub(cx, x0), fy = hn::Sub(cy, y0);
        const auto leftEdge = hn::Lt(x0, zero), rightEdge = hn::Gt(x0, lastPair);
        const V pairStart = hn::Min(hn::Max(x0, zero), lastPair);
        const V wLow =
            hn::IfThenElse(leftEdge, fx, hn::IfThenElseZero(hn::Not(rightEdge), hn::Sub(one, fx)));
        const V wHigh =
            hn::IfThenElse(rightEdge, hn::Sub(one, fx), hn::IfThenElseZero(hn::Not(leftEdge), fx));
        const V wNear = hn::IfThenElseZero(near, w0);
        V r = LoadPart(d, red + k, count);
        V g = LoadPart(d, green + k, count);
        V b = LoadPart(d, blue + k, count);
        for (int row = 0; row < 2; ++row) {
            const V v = row ? hn::Add(y0, one) : y0;
            const V wy = row ? fy : hn::Sub(one, fy);
            const auto inside = hn::And(hn::Ge(v, zero), hn::Le(v, lastRow));
            const V w = hn::IfThenElseZero(inside, hn::Mul(wNear, wy));
            const V wl = hn::Mul(w, wLow), wh = hn::Mul(w, wHigh);
            const V at = hn::MulAdd(hn::Min(hn::Max(v, zero), lastRow), stride, pairStart);
            const auto offset = hn::ConvertTo(di64, hn::Mul(at, pixelBytes));
            const auto pair = hn::GatherOffset(du64, pairs, offset);
            const auto add = [&](int shift, V& sum) {
                const auto low = hn::And(hn::ShiftRightSame(pair, shift), byteMask);
                const auto high = hn::And(hn::ShiftRightSame(pair, shift + 32), byteMask);
                const V lowValue = hn::Sub(hn::BitCast(d, hn::Or(low, magicBits)), magic);
                const V highValue = hn::Sub(hn::BitCast(d, hn::Or(high, magicBits)), magic);
                sum = hn::MulAdd(wl, lowValue, hn::MulAdd(wh, highValue, sum));
            };
            add(16, r);
            add(8, g);
            add(0, b);
        }
        StorePart(r, d, red + k, count);
        StorePart(g, d, green + k, count);
        StorePart(b, d, blue + k, count);
    }
}

void PackPixelsVector(const double* red, const double* green, const double* blue, int n,
                      std::uint32_t* out) {
    const D d;
    const DI di;
    const DU du;
    const int lanes = static_cast<int>(hn::Lanes(d));
    const V top = hn::Set(d, 255), zero = hn::Zero(d);
    const auto opaque = hn::Set(du, 0xff000000u);
    const auto channel = [&](const double* p, int k, int count) {
        const V c = hn::Min(top, hn::Max(zero, hn::Round(LoadPart(d, p + k, count))));
        return hn::BitCast(du, hn::DemoteTo(di, c));
    };
    for (int k = 0; k < n; k += lanes) {
        const int count = std::min(lanes, n - k);
        const auto pixel =
            hn::Or(hn::Or(opaque, hn::ShiftLeft<16>(channel(red, k, count))),
                   hn::Or(hn::ShiftLeft<8>(channel(green, k, count)), channel(blue, k, count)));
        if (count == lanes) {
            hn::StoreU(pixel, du, out + k);
        } else {
            alignas(64) std::uint32_t tail[hn::MaxLanes(du)];
            hn::Store(pixel, du, tail);
            std::copy(tail, tail + count, out + k);
        }
    }
}

}  // namespace optics::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace optics::detail {

HWY_EXPORT(ShootRowVector);

void ShootRow(const Deflector& deflector, double x0, double dx, double y, int n, double* betaX,
              double* betaY) {
    HWY_DYNAMIC_DISPATCH(ShootRowVector)(deflector, x0, dx, y, n, betaX, betaY);
}

HWY_EXPORT(ShootPointsVector);

void ShootPoints(const Deflector& deflector, const double* thetaX, const double* thetaY, int n,
                 double* betaX, double* betaY) {
    HWY_DYNAMIC_DISPATCH(ShootPointsVector)(deflector, thetaX, thetaY, n, betaX, betaY);
}

HWY_EXPORT(NearestIndicesVector);

void NearestIndices(const SourceMapping& map, const double* betaX, const double* betaY, int n,
                    std::int32_t* index) {
    HWY_DYNAMIC_DISPATCH(NearestIndicesVector)(map, betaX, betaY, n, index);
}

HWY_EXPORT(AddBilinearVector);

HWY_EXPORT(AddBilinearPairsVector);

void AddBilinear(const SourceMapping& map, const double* betaX, const double* betaY, int n,
                 double weight, double* red, double* green, double* blue) {
    if (map.width >= 2) {
        HWY_DYNAMIC_DISPATCH(AddBilinearPairsVector)
        (map, betaX, betaY, n, weight, red, green, blue);
    } else {
        HWY_DYNAMIC_DISPATCH(AddBilinearVector)(map, betaX, betaY, n, weight, red, green, blue);
    }
}

HWY_EXPORT(PackPixelsVector);

void PackPixels(const double* red, const double* green, const double* blue, int n,
                std::uint32_t* out) {
    HWY_DYNAMIC_DISPATCH(PackPixelsVector)(red, green, blue, n, out);
}

}  // namespace optics::detail
#endif
