#pragma once

#include <QImage>
#include <QPointF>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "lab/Scene.h"

namespace lab {

using Polyline = std::vector<QPointF>;

// Critical curves, caustics and the isothermal lenses' cut, in view pixels from the frame
// centre. A caustic that is a single point is a polyline of one point.
struct LensCurves {
    std::vector<Polyline> critical;
    std::vector<Polyline> caustics;
    std::vector<Polyline> cut;
};

struct PointImage {
    QPointF position;      // θ, view pixels from the frame centre
    double magnification;  // signed: negative for a mirrored image
};

// Where one ray meets the source plane and how much it magnifies there.
struct Ray {
    QPointF source;        // β
    double magnification;  // signed
};

// The lens of one scene, as the lab asks the optics library about it. Copies share the
// curves, which are worked out the first time they are asked for.
class LensSystem {
public:
    explicit LensSystem(const Scene& scene);
    ~LensSystem();
    LensSystem(const LensSystem&);
    LensSystem& operator=(const LensSystem&);

    // Renders the lensed picture into `frame` (RGB32) at `zoom` output pixels per view pixel:
    // pixel (i, j) sees θ = ((i − width/2)/zoom, (j − height/2)/zoom), so that at zoom 1 a
    // 700 × 400 frame's pixel (i, j) sees (i − 350, j − 200). `source` is RGB32, centred on
    // `sourceOffset` in the source plane. Once `cancelled` returns true (it is asked between
    // rows, on any of the frame's threads) the frame is left unfinished. A smooth frame takes
    // `smoothGrid` × `smoothGrid` rays a pixel.
    void render(const QImage& source, QPointF sourceOffset, optics::Sampling sampling, double zoom,
                QImage& frame, std::function<bool()> cancelled = {}, int smoothGrid = 4) const;

    // No value where the ray has none (the point mass's own position).
    std::optional<Ray> shoot(QPointF angle) const;

    // The images of a point source at β, sorted by |μ| descending.
    std::vector<PointImage> images(QPointF source) const;

    const LensCurves& curves() const;
    // For a frame drawn while something moves: the curves, or when a lens that differs only in
    // θE was traced last, its curves enlarged to this θE (the same curves, with steps between
    // their points up to four times longer or shorter). Dragging θE then traces nothing.
    const LensCurves& quickCurves() const;

    // Where the point masses of the model stand: one for the point mass, two for the binary.
    std::vector<QPointF> pointMasses() const;

private:
    struct Data;
    std::shared_ptr<Data> data_;
};

}  // namespace lab
