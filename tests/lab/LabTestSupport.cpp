/*
 * Drives the lab from tests: starts it with emptied settings, runs the command-line renderer for a
 * reference picture, answers message boxes and grabs what the image view shows. A failure to start
 * or to render ends the whole test program through qFatal, so callers need no check for a missing
 * window. Both picture functions convert to Format_RGB32, so that their images can be compared
 * pixel by pixel.
 */
#include "LabTestSupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "lab/ImageView.h"
#include "lab/LabApplication.h"
#include "lab/LabWindow.h"
#include "lab/SceneModel.h"

namespace labtest {

std::unique_ptr<lab::LabWindow> StartLab(const QStringList& arguments) {
    QSettings().clear();
    int exitCode = 0;
    std::unique_ptr<lab::LabWindow> window = lab::StartLab(arguments, exitCode);
    if (!window)
        qFatal("the lab did not start (exit code %d)", exitCode);
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("the lab's window was not exposed");
    return window;
}

QImage RendererPicture(const QStringList& arguments) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("expected.png"));
    QProcess renderer;
    renderer.start(QStringLiteral(GRAVITATIONSLINSEN_RENDERER),
                   arguments + QStringList{QStringLiteral("-o"), out});
    if (!renderer.waitForFinished(60000) || renderer.exitCode() != 0)
        qFatal("the renderer failed: %s", renderer.readAllStandardError().constData());
    return QImage(out).convertToFormat(QImage::Format_RGB32);
}

QString MessageFrom(const std::function<void()>& action) {
    QString text;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->done(QMessageBox::Ok);
        }
    });
    // A modal box keeps action() from returning, so the timer must already be running; it fires
    // inside the box's event loop, and done() lets action() go on. With several boxes in turn, the
    // last one's text stays.
    closer.start();
    action();
    return text;
}

QImage ShownImage(lab::LabWindow& window) {
    // A frame drawn while something moves is only a quick likeness; none if it never settles.
    if (!QTest::qWaitFor([&window] { return !window.model().moving(); }))
        return {};
    lab::ImageView& view = window.imageView();
    return view.grab(view.geometryNow().target()).toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace labtest
