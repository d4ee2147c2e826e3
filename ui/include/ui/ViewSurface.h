#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>

#include "render/Canvas.h"
#include "render/PixelViews.h"

// PaintBox1, the 700 × 400 view over Image2. The program draws on its surface through
// Canvas(); what it draws is clipped to the view and reaches the screen at the next turn of
// the event loop. The view keeps nothing of its own: Refresh(), and any repaint the program
// did not ask for (the info panel hidden, the window resized), show the display picture of
// Image2 in that area again. Drawing done while a panel covers the view is lost the same way.
// On a screen with a fractional device pixel ratio the view is drawn smoothly.
class ViewSurface : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = render::kViewWidth;
    static constexpr int kHeight = render::kViewHeight;

    explicit ViewSurface(QWidget* parent = nullptr);

    // The picture beneath the view, shown wherever the view is repainted; placed at (0, 0)
    // without scaling on the paint box's own colour.
    void SetDisplayPicture(const QImage& picture);

    render::Canvas& Canvas() {
        PaintBlank();
        return canvas_;
    }
    // Puts the display picture back on the whole view and repaints it before returning.
    void Refresh();
    // What the view shows, in view coordinates, as of the last paint and the drawing since.
    const QImage& Surface() const {
        PaintBlank();
        return surface_;
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnDrawn(const QRect& rect);
    void ShowDisplayPicture(const QRegion& region);
    // Until the program first draws on the view, the surface is the display picture itself,
    // one image shared and not copied; the first drawing gives the surface pixels of its own.
    bool SurfaceIsDisplay() const { return surface_.constBits() == display_.constBits(); }
    // Until it has a display picture the view shows the paint box's colour. Those pixels are
    // written when first needed; a view that gets its picture at once never needs them.
    void PaintBlank() const;

    // The paint box takes its parent's colour, Panel1's.
    QRgb paintBoxColor_;
    mutable bool blank_ = true;
    mutable QImage display_;
    mutable QImage surface_;
    render::Canvas canvas_;
    // What the program drew where the view could be seen, since the last paint.
    QRegion drawnSinceLastPaint_;
};
