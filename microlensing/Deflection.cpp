#include "microlensing/Deflection.h"

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

namespace microlensing {
namespace {

// About this many stars to a cell: 9 cells' worth are summed directly for every ray.
constexpr double kStarsPerCell = 2;
// A star's share of a coefficient below this is left out, and its tail added to the bound.
constexpr double kNegligible = 1e-20;

}  // namespace

Vec2 DirectDeflection(const StarField& field, Vec2 theta) {
    double ax = 0, ay = 0;
    for (const Star& star : field.stars) {
        const double dx = theta.x - star.position.x, dy = theta.y - star.position.y;
        const double f = star.mass / (dx * dx + dy * dy);
        ax += f * dx;
        ay += f * dy;
    }
    return {ax + (field.kappaSmooth + field.gamma) * theta.x,
            ay + (field.kappaSmooth - field.gamma) * theta.y};
}

CellDeflection::CellDeflection(const StarField& field, double halfWidthX, double halfWidthY,
                               const std::function<bool()>& cancelled)
    : kappaSmooth_(field.kappaSmooth), gamma_(field.gamma) {
    const double radius = std::max({field.starRadius, halfWidthX, halfWidthY});
    const double density =
        double(std::max<std::size_t>(field.stars.size(), 1)) / (std::numbers::pi * radius * radius);
    side_ = std::sqrt(kStarsPerCell / density);
    inverseSide_ = 1 / side_;
    columns_ = std::max(1, int(std::ceil(2 * halfWidthX / side_)));
    rows_ = std::max(1, int(std::ceil(2 * halfWidthY / side_)));
    originX_ = -columns_ * side_ / 2;
    originY_ = -rows_ * side_ / 2;

    // The stars binned on the lattice extended over the whole disc.
    const int extraX = int(std::ceil((radius - columns_ * side_ / 2) / side_)) + 2;
    const int extraY = int(std::ceil((radius - rows_ * side_ / 2) / side_)) + 2;
    const int binColumns = columns_ + 2 * extraX, binRows = rows_ + 2 * extraY;
    std::vector<int> binOf(field.stars.size());
    std::vector<int> firstInBin(std::size_t(binColumns) * binRows + 1, 0);
    for (std::size_t i = 0; i < field.stars.size(); ++i) {
        const Vec2 p = field.stars[i].position;
        const int bx =
            std::clamp(int(std::floor((p.x - originX_) / side_)) + extraX, 0, binColumns - 1);
        const int by =
            std::clamp(int(std::floor((p.y - originY_) / side_)) + extraY, 0, binRows - 1);
        binOf[i] = by * binColumns + bx;
        ++firstInBin[std::size_t(binOf[i]) + 1];
    }
    for (std::size_t b = 1; b < firstInBin.size(); ++b) {
        firstInBin[b] += firstInBin[b - 1];
    }
    std::vector<int> order(field.stars.size());
    {
        std::vector<int> next(firstInBin.begin(), firstInBin.end() - 1);
        for (std::size_t i = 0; i < field.stars.size(); ++i) {
            order[std::size_t(next[std::size_t(binOf[i])]++)] = int(i);
        }
    }

    cells_.resize(std::size_t(columns_) * rows_);
    const double halfDiagonal = side_ / std::numbers::sqrt2;
    double worst = 0;
    std::atomic<bool> stopped{false};
#pragma omp parallel for schedule(dynamic) reduction(max : worst)
    for (int index = 0; index < columns_ * rows_; ++index) {
        if (stopped.load(std::memory_order_relaxed)) {
            continue;
        }
        if (cancelled && omp_get_thread_num() == 0 && cancelled()) {
            stopped = true;
            continue;
        }
        const int cx = index % columns_, cy = index / columns_;
        Cell& cell = cells_[std::size_t(index)];
        const double centreX = originX_ + (cx + 0.5) * side_;
        const double centreY = originY_ + (cy + 0.5) * side_;
        cell.centre = {centreX, -centreY};
        const int bx = cx + extraX, by = cy + extraY;
        for (int ny = by - 1; ny <= by + 1; ++ny) {
            for (int nx = bx - 1; nx <= bx + 1; ++nx) {
                const int bin = ny * binColumns + nx;
                for (int k = firstInBin[std::size_t(bin)]; k < firstInBin[std::size_t(bin) + 1];
                     ++k) {
                    const Star& star = field.stars[std::size_t(order[std::size_t(k)])];
                    cell.nearX.push_back(star.position.x);
                    cell.nearY.push_back(star.position.y);
                    cell.nearMass.push_back(star.mass);
                }
            }
        }
        // bRe/bIm: the coefficients; bound[p]: E_p of stars that use all p terms;
        // tail[p]: the fixed remainders of stars cut at p terms, summed into E_q for q ≥ p.
        double bRe[kMaxTerms] = {}, bIm[kMaxTerms] = {};
        double bound[kMaxTerms + 1] = {}, tail[kMaxTerms + 1] = {};
        for (std::size_t i = 0; i < field.stars.size(); ++i) {
            const int bin = binOf[i];
            const int sx = bin % binColumns, sy = bin / binColumns;
            if (std::abs(sx - bx) <= 1 && std::abs(sy - by) <= 1) {
                continue;
            }
            const Star& star = field.stars[i];
            // d = conj(θ_i − c); 1/d, and t = m/d^(k+1) term by term.
            const double dRe = star.position.x - centreX, dIm = -(star.position.y - centreY);
            const double d2 = dRe * dRe + dIm * dIm;
            const double invRe = dRe / d2, invIm = -dIm / d2;
            const double invAbs = 1 / std::sqrt(d2);
            const double rho = halfDiagonal * invAbs;
            const double a = star.mass * invAbs / (1 - rho);
            double tRe = star.mass * invRe, tIm = star.mass * invIm;
            double remainder = a;  // a ρ^k
            int k = 0;
            for (; k < kMaxTerms; ++k) {
                bRe[k] -= tRe;
                bIm[k] -= tIm;
                bound[k] += remainder;
                const double re = tRe * invRe - tIm * invIm;
                tIm = tRe * invIm + tIm * invRe;
                tRe = re;
                remainder *= rho;
                if (remainder < kNegligible) {
                    ++k;
                    break;
                }
            }
            tail[k] += remainder;
        }
        // E_p = Σ (stars still contributing at p) a ρ^p + Σ (stars cut at q ≤ p) a ρ^q.
        double cut = 0;
        int terms = kMaxTerms;
        double error = 0;
        for (int p = 0; p <= kMaxTerms; ++p) {
            cut += tail[p];
            error = (p < kMaxTerms ? bound[p] : 0) + cut;
            if (error <= kTolerance || p == kMaxTerms) {
                terms = p;
                break;
            }
        }
        cell.terms.resize(std::size_t(terms));
        for (int k = 0; k < terms; ++k) {
            cell.terms[std::size_t(k)] = {bRe[k], bIm[k]};
        }
        worst = std::max(worst, error);
    }
    errorBound_ = worst;
    complete_ = !stopped;
}

int CellDeflection::ColumnOf(double x) const {
    return std::clamp(int(std::floor((x - originX_) * inverseSide_)), 0, columns_ - 1);
}

const CellDeflection::Cell& CellDeflection::CellAt(double x, double y) const {
    const int cy = std::clamp(int(std::floor((y - originY_) * inverseSide_)), 0, rows_ - 1);
    return cells_[std::size_t(cy) * columns_ + ColumnOf(x)];
}

// The deflection of kBatch rays of one cell at once: their Horner chains and near sums are
// independent, so the processor overlaps them instead of waiting on each product in turn.
template <int kCount>
void CellDeflection::Evaluate(const Cell& cell, const double* x, double y, Vec2* out) const {
    // The far field: Horner in u = conj(θ) − conj(c), by hand (std::complex's product checks
    // for infinities on every step).
    double uRe[kCount], sRe[kCount] = {}, sIm[kCount] = {};
    const double uIm = -y - cell.centre.imag();
    for (int r = 0; r < kCount; ++r) {
        uRe[r] = x[r] - cell.centre.real();
    }
    for (std::size_t k = cell.terms.size(); k-- > 0;) {
        const double bRe = cell.terms[k].real(), bIm = cell.terms[k].imag();
        for (int r = 0; r < kCount; ++r) {
            const double re = sRe[r] * uRe[r] - sIm[r] * uIm + bRe;
            sIm[r] = sRe[r] * uIm + sIm[r] * uRe[r] + bIm;
            sRe[r] = re;
        }
    }
    const std::size_t near = cell.nearX.size();
    const double* nx = cell.nearX.data();
    const double* ny = cell.nearY.data();
    const double* nm = cell.nearMass.data();
    for (std::size_t i = 0; i < near; ++i) {
        const double dy = y - ny[i], dy2 = dy * dy;
        for (int r = 0; r < kCount; ++r) {
            const double dx = x[r] - nx[i];
            const double f = nm[i] / (dx * dx + dy2);
            sRe[r] += f * dx;
            sIm[r] += f * dy;
        }
    }
    for (int r = 0; r < kCount; ++r) {
        out[r] = {sRe[r] + (kappaSmooth_ + gamma_) * x[r], sIm[r] + (kappaSmooth_ - gamma_) * y};
    }
}

Vec2 CellDeflection::operator()(Vec2 theta) const {
    Vec2 out;
    Evaluate<1>(CellAt(theta.x, theta.y), &theta.x, theta.y, &out);
    return out;
}

void CellDeflection::Row(double x0, double step, double y, int count, Vec2* out) const {
    double x[kBatch];
    int i = 0;
    while (i < count) {
        const Cell& cell = CellAt(x0 + i * step, y);
        // A batch of rays that all lie in this cell, or one ray.
        if (i + kBatch <= count &&
            ColumnOf(x0 + (i + kBatch - 1) * step) == ColumnOf(x0 + i * step)) {
            for (int r = 0; r < kBatch; ++r) {
                x[r] = x0 + (i + r) * step;
            }
            Evaluate<kBatch>(cell, x, y, out + i);
            i += kBatch;
        } else {
            x[0] = x0 + i * step;
            Evaluate<1>(cell, x, y, out + i);
            ++i;
        }
    }
}

}  // namespace microlensing
