// gl-icon-to-png: writes the image of one size out of an .ico file as a PNG, for the icon theme.
// Usage: gl-icon-to-png <icon.ico> <size> <out.png>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <cstdio>

namespace {
int Fail(const QString& message) {
    std::fprintf(stderr, "gl-icon-to-png: %s\n", qPrintable(message));
    return 1;
}
}  // namespace

int main(int argc, char* argv[]) {
    // The application object makes Qt find its image-format plug-ins, which read .ico.
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4) {
        return Fail("usage: gl-icon-to-png <icon.ico> <size> <out.png>");
    }
    const QString& iconPath = arguments[1];
    bool isNumber = false;
    const int size = arguments[2].toInt(&isNumber);
    if (!isNumber || size <= 0) {
        return Fail(QString("size must be a positive whole number, not '%1'").arg(arguments[2]));
    }

    // An .ico may hold several images; take the one of the asked size, never a scaled one.
    QImageReader reader(iconPath, "ico");
    const int imageCount = reader.imageCount();
    if (imageCount <= 0) {
        return Fail(QString("cannot read '%1' as an icon: %2").arg(iconPath, reader.errorString()));
    }
    for (int index = 0; index < imageCount; ++index) {
        reader.jumpToImage(index);
        const QImage image = reader.read();
        if (image.isNull()) {
            return Fail(QString("cannot read '%1': %2").arg(iconPath, reader.errorString()));
        }
        if (image.width() == size && image.height() == size) {
            if (!image.save(arguments[3], "PNG")) {
                return Fail(QString("cannot write '%1'").arg(arguments[3]));
            }
            return 0;
        }
    }
    return Fail(QString("'%1' holds no %2 x %2 image").arg(iconPath).arg(size));
}
