/*
 * Registers the font files with Qt and builds fonts from the family names Qt reports for them.
 * Load must succeed before Sans or Serif is called, because both pass on the names it stores.
 */
#include "PictureFonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <cstdio>

namespace picturegen {

namespace {

// Ends in a slash because the file name is appended directly.
constexpr const char* kFontDirectory = "/usr/share/fonts/truetype/liberation2/";

// Registers one font file and returns its family name, or an empty string.
QString AddFont(const char* file) {
    const QString path = QString::fromLatin1(kFontDirectory) + QString::fromLatin1(file);
    // Returns -1 on failure. Qt's font database needs the application object to exist by now.
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty()) {
        std::fprintf(stderr, "picturegen: cannot load %s (run tools/setup.sh)\n", qPrintable(path));
        return {};
    }
    return families.front();
}

}  // namespace

bool PictureFonts::Load() {
    sans_ = AddFont("LiberationSans-Regular.ttf");
    const bool sansBold = !AddFont("LiberationSans-Bold.ttf").isEmpty();
    serif_ = AddFont("LiberationSerif-Regular.ttf");
    // Stops at the first style that fails, so later ones are neither registered nor reported. Only
    // the regular faces' family names are kept; the other styles are reached through the bold and
    // italic flags.
    const bool serifStyles = !AddFont("LiberationSerif-Bold.ttf").isEmpty() &&
                             !AddFont("LiberationSerif-Italic.ttf").isEmpty() &&
                             !AddFont("LiberationSerif-BoldItalic.ttf").isEmpty();
    return !sans_.isEmpty() && sansBold && !serif_.isEmpty() && serifStyles;
}

QFont PictureFonts::Sans(int pixelSize, bool bold) const {
    return Make(sans_, pixelSize, bold, false);
}

QFont PictureFonts::Serif(int pixelSize, bool bold, bool italic) const {
    return Make(serif_, pixelSize, bold, italic);
}

QFont PictureFonts::Make(const QString& family, int pixelSize, bool bold, bool italic) const {
    QFont font(family);
    // Sized in pixels, so the layout does not depend on the screen's resolution.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setKerning(true);
    // Grey-level smoothing only: subpixel smoothing would leave coloured fringes in the picture.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias |
                                               QFont::NoFontMerging));
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

}  // namespace picturegen
