#include "PictureLoader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

#include "Translations.h"
#include "imageio/OutputFile.h"
#include "imageio/PictureFile.h"
#include "lab/curves/WriteFailureText.h"

namespace lab {

QString ReadFailureReason(const imageio::PictureReadResult& result) {
    using imageio::ReadError;
    switch (result.error) {
        case ReadError::None:
            return {};
        case ReadError::NotFound:
            return tr("Die Datei gibt es nicht.");
        case ReadError::PermissionDenied:
            return tr("Die Datei darf nicht gelesen werden.");
        case ReadError::IsDirectory:
            return tr("Das ist ein Ordner, kein Bild.");
        case ReadError::NotRegularFile:
            return tr("Das ist keine gewöhnliche Datei.");
        case ReadError::TooLarge:
            return tr("Die Datei ist zu groß.");
        case ReadError::UnknownFormat:
            return tr("Das ist kein Bild in einem bekannten Format.");
        case ReadError::WrongSize:
            return tr("Das Bild hat nicht die nötige Größe.");
        case ReadError::TooManyPixels:
            return result.size.isValid() ? tr("Das Bild ist mit %1 × %2 Pixeln zu groß.")
                                               .arg(result.size.width())
                                               .arg(result.size.height())
                                         : tr("Das Bild hat zu viele Pixel.");
        case ReadError::Damaged:
            return tr("Das Bild ist beschädigt oder unvollständig.");
        case ReadError::ReadFailed:
            return tr("Beim Lesen ist ein Fehler aufgetreten.");
    }
    return {};
}

QString LoadUserPicture(const QString& path, QImage& picture) {
    const imageio::PictureReadResult result = imageio::ReadPicture(path);
    if (!result) {
        const QString message = tr("„%1“ lässt sich nicht als Quelle laden. %2")
                                    .arg(QFileInfo(path).fileName(), ReadFailureReason(result));
        return message;  // the reader's English detail stays out of a German window
    }
    picture = result.picture;
    return {};
}

QString SavePicture(const QString& path, const QImage& picture) {
    return WriteFailureMessage(path, imageio::WritePicture(path, picture, "png"));
}

QString SaveUserFile(const QString& path, const QByteArray& content) {
    return WriteFailureMessage(path, imageio::WriteFileAtomically(path, content));
}

QString WriteFailureMessage(const QString& path, const imageio::WriteResult& result) {
    if (result)
        return {};
    const QString message =
        tr("„%1“ ließ sich nicht schreiben. %2")
            .arg(QFileInfo(path).fileName(), curves::WriteFailureSentence(result.error));
    return message;
}

QString PictureFileFilter() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return tr("Bilder (%1)").arg(patterns.join(QLatin1Char(' '))) + QStringLiteral(";;") +
           tr("Alle Dateien (*)");
}

}  // namespace lab
