#include "ui/ViewSurface.h"

#include <QPaintEvent>
#include <QPainter>
#include <cstring>

#include "PictureScaling.h"

namespace {
QImage Blank(QRgb color) {
    QImage image(ViewSurface::kWidth, ViewSurface::kHeight, QImage::Format_RGB32);
    image.fill(color);
    return image;
}
}  // namespace

ViewSurface::ViewSurface(QWidget* parent)
    : QWidget(parent),
      paintBoxColor_((parent ? parent->palette() : palette()).color(QPalette::Window).rgb()),
      display_(kWidth, kHeight, QImage::Format_RGB32),
      surface_(display_),
      canvas_(surface_) {
    // Every paint covers its whole region from the surface.
    setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_.SetOnDrawn([this](const QRect& rect) { OnDrawn(rect); });
}

void ViewSurface::PaintBlank() const {
    if (!blank_)
        return;
    blank_ = false;
    surface_ = QImage();
    display_.fill(paintBoxColor_);
    surface_ = display_;
}

void ViewSurface::SetDisplayPicture(const QImage& picture) {
    const bool untouched = SurfaceIsDisplay();
    blank_ = false;
    if (picture.size() == display_.size() && picture.format() == QImage::Format_RGB32) {
        // An opaque picture that covers the whole view is what the view shows: kept, not copied.
        display_ = picture;
    } else {
        display_ = Blank(paintBoxColor_);
        QPainter painter(&display_);
        painter.drawImage(0, 0, picture);
    }
    if (untouched)
        surface_ = display_;
    Refresh();
}

void ViewSurface::Refresh() {
    ShowDisplayPicture(QRegion(surface_.rect()));
    drawnSinceLastPaint_ = QRegion();
    repaint();
}

void ViewSurface::OnDrawn(const QRect& rect) {
    // Only what can be seen now survives the coming paint; the rest, under a panel for
    // instance, is lost as it would be on screen.
    drawnSinceLastPaint_ += visibleRegion().intersected(rect);
    update(rect);
}

void ViewSurface::ShowDisplayPicture(const QRegion& region) {
    if (SurfaceIsDisplay())
        return;
    constexpr int kPixelBytes = int(sizeof(QRgb));
    for (const QRect& area : region.intersected(surface_.rect())) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            std::memcpy(surface_.scanLine(y) + area.left() * kPixelBytes,
                        display_.constScanLine(y) + area.left() * kPixelBytes,
                        std::size_t(area.width()) * kPixelBytes);
        }
    }
}

void ViewSurface::paintEvent(QPaintEvent* event) {
    PaintBlank();
    // Parts of this paint the program did not cause itself show the display picture.
    ShowDisplayPicture(event->region().subtracted(drawnSinceLastPaint_));
    drawnSinceLastPaint_ = QRegion();
    QPainter painter(this);
    if (DrawPictureSmoothly(devicePixelRatioF())) {
        // The whole picture under a clip: interpolation then reads the same neighbours on
        // both sides of an area's edge, and no seam shows where areas meet.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setClipRegion(event->region());
        painter.drawImage(0, 0, surface_);
        return;
    }
    for (const QRect& area : event->region())
        painter.drawImage(area.topLeft(), surface_, area);
}
