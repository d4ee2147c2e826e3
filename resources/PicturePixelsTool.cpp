// gravitationslinsen-picture-pixels OUTPUT.cpp NAME=PICTURE...
//
// Decodes each picture (a BMP, the icon) once, at build time, into 32-bit pixels
// (PICTURE.pixels beside OUTPUT.cpp) and writes OUTPUT.cpp, which compiles those pixels into
// the program as the `resources::PicturePixels NAME`. The program then wraps them in a QImage
// without decoding or copying anything at start-up.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <cstdio>

namespace {

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "picture-pixels: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp NAME=PICTURE...\n", argv[0]);
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    const QDir folder = QFileInfo(output).absoluteDir();
    QByteArray assembly;
    QByteArray definitions;
    for (int n = 2; n < argc; ++n) {
        const QByteArray argument(argv[n]);
        const qsizetype equals = argument.indexOf('=');
        if (equals <= 0) {
            std::fprintf(stderr, "picture-pixels: expected NAME=PICTURE, got %s\n", argv[n]);
            return 2;
        }
        const QByteArray name = argument.left(equals);
        const QString picturePath = QString::fromLocal8Bit(argument.mid(equals + 1));
        // Qt's own decoding, as loading the file at run time would do; opaque pictures in RGB32,
        // the icon with its transparency as its reader gives it.
        const QImage decoded(picturePath);
        const bool alpha = decoded.hasAlphaChannel();
        const QImage picture = decoded.convertToFormat(alpha ? QImage::Format_ARGB32_Premultiplied
                                                             : QImage::Format_RGB32);
        if (picture.isNull()) {
            std::fprintf(stderr, "picture-pixels: cannot read %s\n", qPrintable(picturePath));
            return 1;
        }
        // Rows without padding: the program's QImage takes width × 4 bytes a row.
        const qsizetype rowBytes = qsizetype(picture.width()) * 4;
        QByteArray pixels;
        pixels.reserve(rowBytes * picture.height());
        for (int y = 0; y < picture.height(); ++y) {
            pixels.append(reinterpret_cast<const char*>(picture.constScanLine(y)), rowBytes);
        }
        const QString pixelPath =
            folder.filePath(QFileInfo(picturePath).completeBaseName() + QStringLiteral(".pixels"));
        if (!WriteFile(pixelPath, pixels)) {
            return 1;
        }

        const QByteArray symbol = "gl_picture_pixels_" + name;
        assembly += "    .globl " + symbol + "\n    .hidden " + symbol + "\n    .type " + symbol +
                    ", @object\n    .size " + symbol + ", " + QByteArray::number(pixels.size()) +
                    "\n    .balign 64\n" + symbol + ":\n    .incbin \"" +
                    QFile::encodeName(pixelPath) + "\"\n";
        definitions += "extern \"C\" const unsigned char " + symbol + "[];\n";
        definitions +=
            "const PicturePixels " + name + "{" + symbol + ", " +
            QByteArray::number(picture.width()) + ", " + QByteArray::number(picture.height()) +
            (alpha ? ", QImage::Format_ARGB32_Premultiplied" : ", QImage::Format_RGB32") + "};\n";
    }

    const QByteArray source =
        "// Made by gravitationslinsen-picture-pixels; the pixels are the .pixels files beside "
        "it.\n#include \"PicturePixels.h\"\n\n"
        "// Read-only data, aligned for QImage, mapped from the program file on first use.\n"
        "asm(R\"(\n    .section .rodata.gl_picture_pixels, \"a\"\n" +
        assembly + "    .previous\n)\");\n\nnamespace resources {\n\n" + definitions +
        "\n}  // namespace resources\n";
    return WriteFile(output, source) ? 0 : 1;
}
