// Writes the lab's icon as a PNG of the given size, for the icon theme.
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "LabIcon.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("usage: gl-lab-icon SIZE OUT.png\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int size = std::atoi(argv[1]);
    return lab::LabIconImage(size).save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}
