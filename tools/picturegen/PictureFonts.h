#pragma once

#include <QFont>
#include <QString>

namespace picturegen {

// The typefaces of the info page and the icon, loaded from the font files of Debian's
// fonts-liberation2 by path, so that the pictures never depend on which face fontconfig would
// pick: Liberation Sans for the text, Liberation Serif for the formulas.
class PictureFonts {
public:
    // Loads the font files; false (with a message on stderr) when one is missing.
    bool Load();

    // Text faces, smoothed with grey levels only.
    QFont Sans(int pixelSize, bool bold = false) const;
    QFont Serif(int pixelSize, bool bold = false, bool italic = false) const;

private:
    QFont Make(const QString& family, int pixelSize, bool bold, bool italic) const;

    QString sans_;
    QString serif_;
};

}  // namespace picturegen
