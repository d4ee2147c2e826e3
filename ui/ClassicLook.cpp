#include "ClassicLook.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include "ClassicFonts.h"

namespace {

constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive,
                                            QPalette::Disabled};

// The style's palette with every colour marked as set, so that none falls back to the
// desktop theme's (whose highlight, for one, is not the classic navy).
QPalette Complete(QPalette palette) {
    for (QPalette::ColorGroup group : kGroups) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = QPalette::ColorRole(role);
            palette.setBrush(group, r, palette.brush(group, r));
        }
    }
    return palette;
}

}  // namespace

void ApplyClassicLook(QApplication& app) {
    RegisterClassicFonts(/*bitmapFaceFits=*/app.devicePixelRatio() == 1.0);
    if (QStyle* windows = QStyleFactory::create(QStringLiteral("Windows"))) {
        app.setStyle(windows);
        app.setPalette(Complete(windows->standardPalette()));
    }
}

void KeepButtonFace(QWidget& widget) {
    QPalette palette = widget.palette();
    for (QPalette::ColorGroup group : kGroups)
        palette.setBrush(group, QPalette::Window, palette.brush(group, QPalette::Button));
    widget.setPalette(palette);
}
