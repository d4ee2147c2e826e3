#include "ui/HandlerGuard.h"

#include <QMessageBox>
#include <QString>
#include <exception>

void RunHandler(QWidget* parent, const std::function<void()>& handler) {
    QString message;
    try {
        handler();
        return;
    } catch (const std::exception& error) {
        message = QString::fromLocal8Bit(error.what());
    } catch (...) {
        message = QStringLiteral("Unbekannter Fehler");
    }
    QMessageBox::critical(parent, QStringLiteral("Gravitationslinsen"), message);
}
