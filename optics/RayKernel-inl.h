// β for one vector of rays, for the instruction set being compiled. Included once per target by
// the files that shoot rays (Highway's foreach_target), hence the toggled guard.
#if defined(OPTICS_RAY_KERNEL_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef OPTICS_RAY_KERNEL_INL_H_
#undef OPTICS_RAY_KERNEL_INL_H_
#else
#define OPTICS_RAY_KERNEL_INL_H_
#endif

#include <hwy/contrib/math/math-inl.h>
#include <hwy/highway.h>

#include <algorithm>
#include <limits>

#include "Deflector.h"

HWY_BEFORE_NAMESPACE();
namespace optics::detail::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Float lanes, and integers of their width: for blended samples and for point masses' rays.
using DF = hn::ScalableTag<float>;
using VF = hn::Vec<DF>;
using DI = hn::RebindToSigned<DF>;
using VI = hn::Vec<DI>;
using DU = hn::RebindToUnsigned<DF>;
using VU = hn::Vec<DU>;

// The first `count` lanes from p (the rest zero), for a row's last, partial vector.
template <class D>
HWY_INLINE hn::Vec<D> LoadPart(D d, const hn::TFromD<D>* p, int count) {
    if (count == static_cast<int>(hn::Lanes(d))) {
        return hn::LoadU(d, p);
    }
    alignas(64) hn::TFromD<D> part[hn::MaxLanes(d)] = {};
    std::copy(p, p + count, part);
    return hn::Load(d, part);
}

template <class D>
HWY_INLINE void StorePart(hn::Vec<D> v, D d, hn::TFromD<D>* p, int count) {
    if (count == static_cast<int>(hn::Lanes(d))) {
        hn::StoreU(v, d, p);
        return;
    }
    alignas(64) hn::TFromD<D> part[hn::MaxLanes(d)];
    hn::Store(v, d, part);
    std::copy(part, part + count, p);
}

// The model's constants held in vectors of D's lane type: double where a pixel must land exactly
// on the source pixel a plain double loop finds, float where samples are blended anyway.
template <class D>
struct RayKernel {
    using T = hn::TFromD<D>;
    using V = hn::Vec<D>;

    D d;
    V lensX, lensY, g1, g2, c, s, thetaE, e1, e2, m1x, m1y, m2x, m2y, qq, f, sieScale, nan;
    bool round;

    explicit RayKernel(const Deflector& dfl)
        : lensX(Set(dfl.lens.x)),
          lensY(Set(dfl.lens.y)),
          g1(Set(dfl.gamma1)),
          g2(Set(dfl.gamma2)),
          c(Set(dfl.cosAngle)),
          s(Set(dfl.sinAngle)),
          thetaE(Set(dfl.thetaE)),
          e1(Set(dfl.thetaE1Sq)),
          e2(Set(dfl.thetaE2Sq)),
          m1x(Set(dfl.mass1.x)),
          m1y(Set(dfl.mass1.y)),
          m2x(Set(dfl.mass2.x)),
          m2y(Set(dfl.mass2.y)),
          qq(Set(dfl.q * dfl.q)),
          f(Set(dfl.f)),
          sieScale(Set(dfl.sieScale)),
          nan(hn::Set(d, std::numeric_limits<T>::quiet_NaN())),
          round(dfl.f == 0) {}

    V Set(double value) const { return hn::Set(d, static_cast<T>(value)); }

    // α of a point mass of Einstein radius² e2 at distance (dx, dy), added to (ax, ay).
    static HWY_INLINE void AddPointMass(V dx, V dy, V eSq, V& ax, V& ay) {
        const V k = hn::Div(eSq, hn::MulAdd(dx, dx, hn::Mul(dy, dy)));
        ax = hn::MulAdd(k, dx, ax);
        ay = hn::MulAdd(k, dy, ay);
    }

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

// Calls body.template operator()<kind>() for the deflector's model, so that each model's
// loop is compiled with its own β.
template <class Body>
HWY_INLINE void ForModel(ModelKind kind, Body&& body) {
    switch (kind) {
        case ModelKind::Point:
            return body.template operator()<ModelKind::Point>();
        case ModelKind::Sis:
            return body.template operator()<ModelKind::Sis>();
        case ModelKind::Sie:
            return body.template operator()<ModelKind::Sie>();
        case ModelKind::Binary:
            return body.template operator()<ModelKind::Binary>();
    }
}

}  // namespace optics::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif  // OPTICS_RAY_KERNEL_INL_H_
