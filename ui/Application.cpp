#include "Application.h"

#include <QApplication>

#include "ClassicLook.h"
#include "Unit1.h"
#include "resources/BuiltInPictures.h"

std::unique_ptr<TForm1> StartApplication(QApplication& app) {
    ApplyClassicLook(app);
    app.setWindowIcon(resources::ApplicationIcon());
    auto form = std::make_unique<TForm1>();
    form->show();
    return form;
}
