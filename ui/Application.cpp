#include "ui/Application.h"

#include <QApplication>

#include "ClassicLook.h"
#include "lens/DeflectionTable.h"
#include "render/LensedImagePass.h"
#include "resources/BuiltInPictures.h"
#include "ui/Unit1.h"

void PrepareApplication() {
    lens::DeflectionTable table;
    lens::ComputeDeflectionTable(lens::kModelConstants, table, {});
    // The built-in source picture: 700 pixels of 32 bits to a row, with no padding.
    render::PrepareSourceOffsets(table, render::kViewWidth);
}

std::unique_ptr<TForm1> StartApplication(QApplication& app) {
    ApplyClassicLook(app);
    app.setWindowIcon(resources::ApplicationIcon());
    // Lets desktops match the window with its installed entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.gravitationslinsen.Gravitationslinsen"));
    auto form = std::make_unique<TForm1>();
    form->show();
    return form;
}
