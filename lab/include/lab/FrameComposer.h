#pragma once

#include <QImage>

#include "lab/LensSystem.h"
#include "lab/Scene.h"

namespace lab {

// One whole frame of the image view: the lensed picture at `zoom` output pixels per frame
// pixel with the scene's overlays drawn over it, and for the star source each image marked
// with its magnification. At zoom 1 and without overlays it is the renderer's picture.
// Once `cancelled` returns true the frame is given up: the result is then unfinished. On a
// screen of `deviceRatio` device pixels per logical pixel a smooth frame takes as many rays per
// logical pixel as at ratio 1, not per device pixel: at ratio 2 it looks as smooth with a
// quarter of the rays.
QImage ComposeFrame(const Scene& scene, const QImage& sourcePicture, const LensSystem& lens,
                    optics::Sampling sampling, double zoom,
                    const std::function<bool()>& cancelled = {}, double deviceRatio = 1);

// The frame drawn while something moves: sampled at the nearest source pixel, the quick curves
// with no more points than a quarter of an output pixel needs. It costs a fraction of
// ComposeFrame's and differs from it by no more than the eye can tell in motion.
QImage ComposeMovingFrame(const Scene& scene, const QImage& sourcePicture, const LensSystem& lens,
                          double zoom);

// Smooth sampling's rays per device pixel along each axis at `deviceRatio`: 4 at ratio 1.
int SmoothGridAt(double deviceRatio);

// The size of a frame rendered at `zoom`.
QSize FrameSize(double zoom);

}  // namespace lab
