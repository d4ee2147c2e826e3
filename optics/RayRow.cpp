// Rays in SIMD vectors of doubles, for the best instruction set the CPU offers.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "RayRow.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/highway.h>

#include "RayKernel-inl.h"
#include "RayRow.h"

HWY_BEFORE_NAMESPACE();
namespace optics::detail::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using D = hn::ScalableTag<double>;
using V = hn::Vec<D>;

void ShootRowVector(const Deflector& dfl, double x0, double step, double y, int n, double* betaX,
                    double* betaY) {
    const RayKernel<D> kernel(dfl);
    ForModel(dfl.kind, [&]<ModelKind kKind>() {
        const D d;
        const int lanes = static_cast<int>(hn::Lanes(d));
        const V laneOffsets = hn::Mul(hn::Iota(d, 0), hn::Set(d, step));
        const V thetaY = hn::Set(d, y);
        for (int k = 0; k < n; k += lanes) {
            V bx, by;
            kernel.template Beta<kKind>(hn::Add(hn::Set(d, x0 + k * step), laneOffsets), thetaY, bx,
                                        by);
            const int count = std::min(lanes, n - k);
            StorePart(bx, d, betaX + k, count);
            StorePart(by, d, betaY + k, count);
        }
    });
}

void ShootPointsVector(const Deflector& dfl, const double* thetaX, const double* thetaY, int n,
                       double* betaX, double* betaY) {
    const RayKernel<D> kernel(dfl);
    ForModel(dfl.kind, [&]<ModelKind kKind>() {
        const D d;
        const int lanes = static_cast<int>(hn::Lanes(d));
        for (int k = 0; k < n; k += lanes) {
            const int count = std::min(lanes, n - k);
            V bx, by;
            kernel.template Beta<kKind>(LoadPart(d, thetaX + k, count),
                                        LoadPart(d, thetaY + k, count), bx, by);
            StorePart(bx, d, betaX + k, count);
            StorePart(by, d, betaY + k, count);
        }
    });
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

}  // namespace optics::detail
#endif
