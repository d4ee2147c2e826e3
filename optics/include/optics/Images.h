#pragma once

#include <memory>
#include <vector>

#include "optics/LensModel.h"
#include "optics/Vec2.h"

namespace optics {

struct PointImage {
    Vec2 position;         // θ of the image
    double magnification;  // signed: negative for a mirrored image
};

struct PointImages {
    std::vector<PointImage> images;  // sorted by |magnification|, largest first
    double totalMagnification = 0;   // Σ |magnification|
};

// The images of a point source at β. Positions are found to far better than 0.01 px and the
// magnifications to 0.1 %, except for images within about 0.5 px of a critical curve.
// The model must be valid.
PointImages FindImages(const LensModel& model, Vec2 source);

// For many sources under one lens (light curves, a live view): prepares the search once.
// `reach` is how far from the lens the sources may lie (in view pixels); sources further out
// are still solved, but each such call prepares anew.
class ImageFinder {
public:
    explicit ImageFinder(const LensModel& model, double reach = 0);
    ~ImageFinder();
    ImageFinder(ImageFinder&&) noexcept;
    ImageFinder& operator=(ImageFinder&&) noexcept;

    PointImages Find(Vec2 source) const;
    const LensModel& Model() const;

private:
    struct Search;
    std::unique_ptr<Search> search_;
};

}  // namespace optics
