#pragma once

#include <QIcon>
#include <QImage>

namespace resources {

// The built-in pictures, each in QImage::Format_RGB32.
QImage SourcePicture();   // 700 × 400: the undistorted galaxy
QImage DisplayPicture();  // 700 × 400: the source picture with two near-white axis lines
QImage InfoPicture();     // 784 × 558: the page that explains lensing

// The application icon: one 32 × 32 image in the 16 standard colours.
inline constexpr const char* kApplicationIconPath = ":/pictures/gravitationslinsen.ico";
QIcon ApplicationIcon();

}  // namespace resources
