#include "WindowInput.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWindow>
#include <map>

#include "RandomEvents.h"
#include "WindowFixture.h"

namespace robustness {

using windowtest::Control;

std::optional<Command> CommandOf(const QString& control) {
    static const std::map<QString, Command> commands{
        {"Button1", Command::Start},
        {"Button2", Command::Ende},
        {"Button3", Command::Loeschen},
        {"Button4", Command::Info},
        {"Button7", Command::ZumProgramm},
        {"CheckBox1", Command::ToggleAchsen},
        {"CheckBox2", Command::ToggleEinsteinradius},
    };
    const auto found = commands.find(control);
    return found == commands.end() ? std::nullopt : std::optional(found->second);
}

int SliderNumber(const QWidget* widget) {
    if (widget->objectName() == QLatin1String("ScrollBar1"))
        return 1;
    return widget->objectName() == QLatin1String("ScrollBar2") ? 2 : 0;
}

QRect CheckBoxClickArea(const QCheckBox& box) {
    QStyleOptionButton option;
    option.initFrom(&box);
    option.text = box.text();
    option.icon = box.icon();
    option.iconSize = box.iconSize();
    return box.style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, &box);
}

QPoint ClickPoint(const QWidget& form, const QString& control) {
    QWidget& widget = Control(form, control.toLatin1().constData());
    QPoint centre = widget.rect().center();
    if (auto* box = qobject_cast<QCheckBox*>(&widget))
        centre = CheckBoxClickArea(*box).center();
    return widget.mapTo(&form, centre);
}

void PostBatch(QWidget& form, const QueuedBatch& batch) {
    for (const QueuedInput& input : batch.inputs) {
        const char* slider = input.slider == 1 ? "ScrollBar1" : "ScrollBar2";
        switch (input.kind) {
            case QueuedInput::Click: {
                // Whatever lies at that point when the click is handled receives it, as with
                // a click the platform queues for the window.
                const QPoint point = ClickPoint(form, input.control);
                QMetaObject::invokeMethod(
                    &form,
                    [form = &form, point] {
                        QWidget* hit = form->childAt(point);
                        QWidget* target = hit ? hit : form;
                        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier,
                                          target->mapFrom(form, point));
                    },
                    Qt::QueuedConnection);
                break;
            }
            case QueuedInput::SliderKey: {
                QWidget* bar = &Control(form, slider);
                QCoreApplication::postEvent(
                    bar, new QKeyEvent(QEvent::KeyPress, input.key, Qt::NoModifier));
                QCoreApplication::postEvent(
                    bar, new QKeyEvent(QEvent::KeyRelease, input.key, Qt::NoModifier));
                break;
            }
            case QueuedInput::SliderSet: {
                auto* bar = &Control<QScrollBar>(form, slider);
                QMetaObject::invokeMethod(
                    bar, [bar, position = input.position] { bar->setValue(position); },
                    Qt::QueuedConnection);
                break;
            }
            case QueuedInput::CloseBox:
                QCoreApplication::postEvent(form.windowHandle(), new QCloseEvent);
                break;
        }
    }
}

std::string Describe(const QueuedBatch& batch) {
    std::string what = std::string("start, queued ") + PhaseName(batch.phase);
    if (batch.phase == Phase::Table || batch.phase == Phase::Pass)
        what += "@" + std::to_string(batch.trigger);
    what += ":";
    for (const QueuedInput& input : batch.inputs) {
        switch (input.kind) {
            case QueuedInput::Click:
                what += " click " + input.control.toStdString();
                break;
            case QueuedInput::SliderKey:
                what += " key " + std::string(KeyName(input.key)) + " on ScrollBar" +
                        std::to_string(input.slider);
                break;
            case QueuedInput::SliderSet:
                what += " set ScrollBar" + std::to_string(input.slider) + " " +
                        std::to_string(input.position);
                break;
            case QueuedInput::CloseBox:
                what += " close box";
                break;
        }
        what += ";";
    }
    return what;
}

}  // namespace robustness
