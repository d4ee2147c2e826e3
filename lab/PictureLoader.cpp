#include "PictureLoader.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QStringList>

namespace lab {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("lab::PictureLoader", text);
}

// The size is read from the file's header before anything is decoded, so that a small file
// that claims a huge picture is refused without allocating it.
constexpr qint64 kMaximumPixels = 50'000'000;
constexpr int kMaximumSide = 20'000;

}  // namespace

QString LoadUserPicture(const QString& path, QImage& picture) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(int(kMaximumPixels * 8 / (1024 * 1024)) + 1);
    if (!reader.canRead())
        return tr("„%1“ lässt sich nicht als Bild lesen: %2").arg(path, reader.errorString());
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > kMaximumSide || size.height() > kMaximumSide ||
                           qint64(size.width()) * size.height() > kMaximumPixels))
        return tr("„%1“ ist mit %2 × %3 Pixeln zu groß.")
            .arg(path)
            .arg(size.width())
            .arg(size.height());
    QImage decoded = reader.read();
    if (decoded.isNull())
        return tr("„%1“ ist beschädigt oder unlesbar: %2").arg(path, reader.errorString());
    picture = decoded;
    return {};
}

QString PictureFileFilter() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return tr("Bilder (%1)").arg(patterns.join(QLatin1Char(' '))) + QStringLiteral(";;") +
           tr("Alle Dateien (*)");
}

}  // namespace lab
