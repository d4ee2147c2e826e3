// The lab on the screens schools have, run once for each (see CMakeLists.txt): the window fits
// the screen, every control can be reached, and the source view is large enough to work in.
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

#include "LabTestSupport.h"
#include "lab/LabWindow.h"
#include "lab/SourceView.h"

class ScreenFitTest : public QObject {
    Q_OBJECT
private slots:
    void theWindowFitsTheScreen() {
        auto window = labtest::StartLab({"--model", "binary"});
        const QRect screen = window->screen()->availableGeometry();
        QVERIFY2(screen.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("%1 × %2 on %3 × %4")
                                .arg(window->frameGeometry().width())
                                .arg(window->frameGeometry().height())
                                .arg(screen.width())
                                .arg(screen.height())));
    }

    // Each control of each page, scrolled to where needed, shows whole inside the window and on
    // the screen.
    void everyControlCanBeReached_data() {
        QTest::addColumn<QString>("model");
        for (const char* model : {"point", "sie", "binary"})
            QTest::newRow(model) << model;
    }
    void everyControlCanBeReached() {
        QFETCH(QString, model);
        auto window = labtest::StartLab({"--model", model});
        auto* pages = window->findChild<QTabWidget*>(QStringLiteral("pages"));
        QVERIFY(pages);
        int checked = 0;
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            QWidget* current = pages->currentWidget();
            auto* scroll = qobject_cast<QScrollArea*>(current);
            if (!scroll)
                scroll = current->findChild<QScrollArea*>();
            for (QWidget* control : current->findChildren<QWidget*>()) {
                if (!(qobject_cast<QAbstractButton*>(control) ||
                      qobject_cast<QAbstractSlider*>(control) ||
                      qobject_cast<QAbstractSpinBox*>(control) ||
                      qobject_cast<QComboBox*>(control)) ||
                    !control->isVisibleTo(window.get()) ||
                    qobject_cast<QAbstractSlider*>(control->parentWidget()))
                    continue;
                // The whole control, as a user scrolls to it (ensureWidgetVisible would only
                // bring a spin box's text cursor into view).
                if (scroll && scroll->widget()->isAncestorOf(control)) {
                    const QPoint at = control->mapTo(scroll->widget(), QPoint(0, 0));
                    const int halfWidth = (control->width() + 1) / 2;
                    const int halfHeight = (control->height() + 1) / 2;
                    scroll->ensureVisible(at.x() + halfWidth, at.y() + halfHeight, halfWidth,
                                          halfHeight);
                }
                QCoreApplication::processEvents();
                const QRect shown = control->visibleRegion().boundingRect();
                QVERIFY2(
                    shown == control->rect(),
                    qPrintable(control->objectName() + " " + control->metaObject()->className() +
                               " shows " + QString::number(shown.width()) + " × " +
                               QString::number(shown.height()) + " of " +
                               QString::number(control->width()) + " × " +
                               QString::number(control->height())));
                const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
                QVERIFY2(window->screen()->availableGeometry().contains(onScreen),
                         qPrintable(control->objectName() + " lies off the screen"));
                ++checked;
            }
        }
        QVERIFY(checked > 20);
    }

    // The source plane at no less than 0.4 of the frame's size (280 × 160): the track's ends
    // are then far enough apart to grab.
    void theSourceViewIsLargeEnoughToWorkIn() {
        auto window = labtest::StartLab();
        const QSize shown = window->sourceView().geometryNow().target().size();
        QVERIFY2(shown.width() >= 280 && shown.height() >= 160,
                 qPrintable(QStringLiteral("%1 × %2").arg(shown.width()).arg(shown.height())));
    }
};

QTEST_MAIN(ScreenFitTest)
#include "ScreenFitTest.moc"
