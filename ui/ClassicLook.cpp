#include "ClassicLook.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace {

// Debian's fonts-wine: "MS Sans Serif" holds only bitmap strikes, the right one for the
// 8-point regular text; Tahoma is its scalable relative, for the 10-point bold captions.
// Tahoma's own bold file is left out: at 13 pixels its stems stay one pixel thin, while the
// bold that Qt derives from the regular outlines reads as the classic bold caption.
constexpr const char* kWineFontDir = "/usr/share/wine/fonts/";

void RegisterWineFonts() {
    static const bool registered = [] {
        for (const char* file : {"ms_sans_serif.ttf", "tahoma.ttf"})
            QFontDatabase::addApplicationFont(QString::fromLatin1(kWineFontDir) +
                                              QString::fromLatin1(file));
        return true;
    }();
    (void)registered;
}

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
    RegisterWineFonts();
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
