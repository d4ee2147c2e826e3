// The baseline of the start-up benchmark: a Qt window with one widget and nothing else.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Gravitationslinsen"));
    label.resize(1210, 893);
    label.show();
    return QApplication::exec();
}
