/*
 * Creates the window, then runs the event loop.
 */
#include <QApplication>

#include "ui/Application.h"
#include "ui/Unit1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Declared after app, so destroyed before it.
    const std::unique_ptr<TForm1> form = StartApplication(app);
    return QApplication::exec();
}
