#include "ui/Application.h"

#include <QApplication>

#include "BackingStorePrefault.h"
#include "ClassicLook.h"
#include "resources/BuiltInPictures.h"
#include "ui/Unit1.h"

std::unique_ptr<TForm1> StartApplication(QApplication& app) {
    ApplyClassicLook(app);
    app.setWindowIcon(resources::ApplicationIcon());
    // Lets desktops match the window with its installed entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.gravitationslinsen.Gravitationslinsen"));
    auto form = std::make_unique<TForm1>();
    PrefaultBackingStoreUntilFirstPaint(*form);
    form->show();
    return form;
}
