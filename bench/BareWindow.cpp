// The baseline of the start-up benchmark: a Qt window with one widget and nothing else, shown
// at its own size, or maximised like the program's window with --maximised.
#include <QApplication>
#include <QLabel>

#include <cstring>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Gravitationslinsen"));
    label.resize(1210, 893);
    if (argc > 1 && std::strcmp(argv[1], "--maximised") == 0)
        label.showMaximized();
    else
        label.show();
    return QApplication::exec();
}
