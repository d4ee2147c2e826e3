#include "ClassicFonts.h"

#include <fontconfig/fontconfig.h>

#include <QFont>
#include <QFontDatabase>
#include <QStandardPaths>
#include <QString>

namespace {

constexpr const char* kBitmapFamily = "MS Sans Serif";
constexpr const char* kScalableFamily = "Tahoma";

// Whether fontconfig's own font list holds the family; then Qt finds it without help.
bool FontconfigKnows(const char* family) {
    FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString,
                                        reinterpret_cast<const FcChar8*>(family), nullptr);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    const bool known = fonts && fonts->nfont > 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return known;
}

void RegisterWineFont(const char* family, const char* file) {
    if (FontconfigKnows(family))
        return;
    const QString path =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                               QStringLiteral("wine/fonts/") + QString::fromLatin1(file));
    if (!path.isEmpty())
        QFontDatabase::addApplicationFont(path);
}

}  // namespace

void RegisterClassicFonts(bool bitmapFaceFits) {
    static const bool registered = [bitmapFaceFits] {
        // Tahoma's own bold file is left out: at 13 pixels its stems stay one pixel thin,
        // while the bold that Qt derives from the regular outlines reads as the classic bold.
        RegisterWineFont(kScalableFamily, "tahoma.ttf");
        if (bitmapFaceFits) {
            RegisterWineFont(kBitmapFamily, "ms_sans_serif.ttf");
        } else {
            QFont::insertSubstitution(QString::fromLatin1(kBitmapFamily),
                                      QString::fromLatin1(kScalableFamily));
        }
        return true;
    }();
    (void)registered;
}
