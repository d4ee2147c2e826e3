#pragma once

#include <complex>
#include <functional>
#include <vector>

#include "microlensing/StarField.h"

namespace microlensing {

// α(θ) = Σ m_i (θ − θ_i)/|θ − θ_i|² + κ_s θ + (γ x, −γ y), summed over every star.
Vec2 DirectDeflection(const StarField& field, Vec2 theta);

// The deflection on a lattice of square cells over an image-plane rectangle. In a cell, the
// stars of the cell and its neighbours (a block of 3 × 3 cells) are summed directly; the rest
// form a field that is smooth in the cell, evaluated by its Taylor series about the cell's
// centre c. In complex form, with w = conj(θ), w_i = conj(θ_i), u = w − conj(c),
// d_i = w_i − conj(c): α_x + i α_y = Σ m_i / (w − w_i) and
//   Σ_far m_i / (u − d_i) = Σ_k b_k u^k,  b_k = −Σ_far m_i / d_i^(k+1).
// Cut after p terms, the error is at most
//   E_p = Σ_far (m_i / |d_i|) ρ_i^p / (1 − ρ_i),  ρ_i = r_c / |d_i| < 1,
// r_c the cell's half-diagonal; each cell takes the fewest terms with E_p ≤ kTolerance (at most
// kMaxTerms), and ErrorBound() is the largest E_p of all cells. Far stars lie at least 1.5
// cells from the centre, so ρ_i ≤ √2/3.
class CellDeflection {
public:
    static constexpr double kTolerance = 1e-7;  // Einstein radii
    static constexpr int kMaxTerms = 48;

    // The rectangle |x| ≤ halfWidthX, |y| ≤ halfWidthY; the cell side follows from the star
    // density, about kStarsPerCell stars to a cell. Making the cells sums every star for every
    // cell; once `cancelled` (asked now and then, from one thread) says so, the rest are left
    // out and the object is not Complete() and must not be used.
    CellDeflection(const StarField& field, double halfWidthX, double halfWidthY,
                   const std::function<bool()>& cancelled = {});
    bool Complete() const { return complete_; }

    // θ must lie in the rectangle.
    Vec2 operator()(Vec2 theta) const;

    // Evaluates `count` rays at (x0 + i·step, y), i = 0 … count − 1, into `out`.
    void Row(double x0, double step, double y, int count, Vec2* out) const;

    double ErrorBound() const { return errorBound_; }
    double CellSide() const { return side_; }

private:
    struct Cell {
        std::complex<double> centre;              // conj(c)
        std::vector<std::complex<double>> terms;  // b_0 … b_(p−1)
        std::vector<double> nearX, nearY, nearMass;
    };
    static constexpr int kBatch = 4;
    int ColumnOf(double x) const;
    const Cell& CellAt(double x, double y) const;
    template <int kCount>
    void Evaluate(const Cell& cell, const double* x, double y, Vec2* out) const;

    double kappaSmooth_ = 0;
    double gamma_ = 0;
    double side_ = 1;
    double inverseSide_ = 1;
    double originX_ = 0, originY_ = 0;
    int columns_ = 0, rows_ = 0;
    std::vector<Cell> cells_;
    double errorBound_ = 0;
    bool complete_ = true;
};

}  // namespace microlensing
