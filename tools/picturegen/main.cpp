// gravitationslinsen-picturegen OUTPUT_DIRECTORY
//
// Makes the program's built-in pictures and its icon, the same bytes on every run:
// source.bmp, display.bmp, info.bmp, gravitationslinsen.ico and gravitationslinsen-128.png.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "BmpFile.h"
#include "DisplayPicture.h"
#include "GalaxyPicture.h"
#include "IcoFile.h"
#include "IconPicture.h"
#include "InfoPage.h"
#include "PictureFonts.h"

namespace {

bool WriteFile(const QDir& dir, const char* name, const QByteArray& bytes) {
    QFile file(dir.filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "picturegen: cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

QByteArray EncodePng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

int main(int argc, char* argv[]) {
    // No window is shown; the offscreen platform is all that font loading needs.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
        return 2;
    }
    picturegen::PictureFonts fonts;
    if (!fonts.Load()) {
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QImage source = picturegen::MakeSourcePicture(true);
    const picturegen::IconPixels icon = picturegen::MakeIcon(fonts);
    const bool written =
        WriteFile(out, "source.bmp", picturegen::EncodeBmp24(source)) &&
        WriteFile(out, "display.bmp",
                  picturegen::EncodeBmp24(picturegen::MakeDisplayPicture(source))) &&
        WriteFile(out, "info.bmp", picturegen::EncodeBmp24(picturegen::MakeInfoPicture(fonts))) &&
        WriteFile(out, "gravitationslinsen.ico", picturegen::EncodeIco16(icon)) &&
        WriteFile(out, "gravitationslinsen-128.png",
                  EncodePng(picturegen::MakeLargeIcon(fonts, 128)));
    return written ? 0 : 1;
}
