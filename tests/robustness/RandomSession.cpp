#include "RandomSession.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "lens/LensOffsets.h"
#include "resources/BuiltInPictures.h"
#include "ui/Unit1.h"

namespace robustness {

namespace {

using windowtest::Control;

constexpr int kFullProgress = 780;
constexpr int kLastTableEntry = 540;
constexpr int kFirstPassRow = 300;
// Lensed pictures kept to compare later "Start"s at the same lens position with.
constexpr std::size_t kKeptResults = 48;

// A read-out as the window must show it: hundredths with exactly two decimals.
QString ReadOut(int hundredths) {
    return QString::asprintf("%.2f", hundredths / 100.0);
}

struct NamedKey {
    Qt::Key key;
    const char* name;
};
constexpr NamedKey kKeys[] = {
    {Qt::Key_Left, "Left"},       {Qt::Key_Right, "Right"},   {Qt::Key_Up, "Up"},
    {Qt::Key_Down, "Down"},       {Qt::Key_PageUp, "PgUp"},   {Qt::Key_PageDown, "PgDn"},
    {Qt::Key_Home, "Home"},       {Qt::Key_End, "End"},       {Qt::Key_Tab, "Tab"},
    {Qt::Key_Backtab, "Backtab"}, {Qt::Key_Return, "Return"}, {Qt::Key_Enter, "Enter"},
    {Qt::Key_Space, "Space"},     {Qt::Key_Escape, "Esc"},
};
constexpr int kSliderKeys = 8;  // the first eight move a slider

const char* KeyName(Qt::Key key) {
    for (const NamedKey& named : kKeys) {
        if (named.key == key)
            return named.name;
    }
    return "?";
}

bool ActivatesButton(Qt::Key key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

// The command a click on a control gives, if it gives one.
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

// Where within a check box a click ticks or clears it: its box and its caption.
QRect CheckBoxClickArea(const QCheckBox& box) {
    QStyleOptionButton option;
    option.initFrom(&box);
    option.text = box.text();
    option.icon = box.icon();
    option.iconSize = box.iconSize();
    return box.style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, &box);
}

}  // namespace

RandomSession::Kind RandomSession::NextKind() {
    // Weights in thousandths. "Ende" and the close box are rare: each ends the program, and
    // the window is opened again.
    static const std::pair<Kind, int> kWeights[] = {
        {Kind::ClickControl, 150},
        {Kind::ClickPoint, 80},
        {Kind::ClickSlider, 100},
        {Kind::Key, 260},
        {Kind::SetSlider, 100},
        {Kind::Start, 60},
        {Kind::Loeschen, 50},
        {Kind::Info, 20},
        {Kind::ZumProgramm, 40},
        {Kind::CheckBox, 90},
        {Kind::StartWithQueuedInput, 50},
        {Kind::Ende, 1},
        {Kind::CloseBox, 1},
    };
    int total = 0;
    for (const auto& [kind, weight] : kWeights)
        total += weight;
    int pick = Below(total);
    for (const auto& [kind, weight] : kWeights) {
        if (pick < weight)
            return kind;
        pick -= weight;
    }
    return Kind::Key;
}

QString RandomSession::Run(int events) {
    Open();
    for (int n = 0; n < events && failure_.isEmpty(); ++n) {
        const QImage resultBefore = form_->Result();
        const int startsBefore = expected_.starts;
        SendEvent();
        QCoreApplication::processEvents();
        CheckResult(resultBefore, startsBefore);
        Check();
    }
    if (failure_.isEmpty() && form_) {
        log_.Note("Ende after the last event");
        C<QAbstractButton>("Button2").click();
        if (form_->isVisible())
            Fail(QStringLiteral("\"Ende\" left the window open"));
    }
    starts_ += expected_.starts;
    qInfo("%d events: %d \"Start\"s, %d with queued input, %d re-openings", log_.Size(), starts_,
          queuedBatches_, reopenings_);
    form_.reset();
    return failure_;
}

void RandomSession::Fail(const QString& rule) {
    if (failure_.isEmpty())
        failure_ = rule;
}

void RandomSession::Open() {
    form_ = windowtest::StartWindow();
    expected_ = ExpectedState{};
    armed_.reset();
    QObject::connect(&C<QProgressBar>("ProgressBar1"), &QProgressBar::valueChanged, form_.get(),
                     [this](int position) { OnProgress(position); });
    if (form_->Result() != resources::SourcePicture())
        Fail(QStringLiteral("ResultBitmap does not start as the source picture"));
    Check();
}

void RandomSession::Reopen() {
    // The window must really be gone: no window of the program stays on screen.
    if (form_->isVisible() || form_->windowHandle()->isVisible())
        Fail(QStringLiteral("the window is still open after \"Ende\" or the close box"));
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            Fail(QStringLiteral("a window stays open: %1").arg(window->objectName()));
    }
    if (!failure_.isEmpty())
        return;
    log_.Note("window closed, opened again");
    starts_ += expected_.starts;
    ++reopenings_;
    form_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Open();
}

void RandomSession::SendEvent() {
    static const char* const kControls[] = {
        "Panel1",    "Image2",  "PaintBox1", "ScrollBar2", "ScrollBar1",   "Edit2",  "Edit1",
        "Panel2",    "Button1", "Button3",   "Button4",    "ProgressBar1", "Panel7", "CheckBox1",
        "CheckBox2", "Panel3",  "Image3",    "Label1",     "Button7",
    };
    switch (NextKind()) {
        case Kind::ClickControl: {
            const QString control = kControls[Below(std::size(kControls))];
            ClickAt(ClickPoint(control), control.toStdString());
            break;
        }
        case Kind::ClickPoint: {
            // Anywhere in the window but on "Ende", which comes rarely and on its own.
            QPoint point;
            do {
                point = QPoint(Below(form_->width()), Below(form_->height()));
            } while (form_->childAt(point) == &C("Button2"));
            ClickAt(point, "point");
            break;
        }
        case Kind::ClickSlider: {
            const int slider = 1 + Below(2);
            ClickAt(RandomPointOnSlider(slider), slider == 1 ? "ScrollBar1" : "ScrollBar2");
            break;
        }
        case Kind::Key:
            PressKey(kKeys[Below(std::size(kKeys))].key, false);
            break;
        case Kind::SetSlider:
            SetSlider();
            break;
        case Kind::Start:
            ClickAt(ClickPoint("Button1"), "Start");
            break;
        case Kind::Loeschen:
            ClickAt(ClickPoint("Button3"), "Löschen");
            break;
        case Kind::Info:
            ClickAt(ClickPoint("Button4"), "Info");
            break;
        case Kind::ZumProgramm:
            ClickAt(ClickPoint("Button7"), "zum Programm");
            break;
        case Kind::CheckBox:
            ClickAt(ClickPoint(OneIn(2) ? "CheckBox1" : "CheckBox2"), "check box");
            break;
        case Kind::StartWithQueuedInput:
            StartWithQueuedInput();
            break;
        case Kind::Ende:
            if (!expected_.infoPanelShown) {
                ClickAt(ClickPoint("Button2"), "Ende");
            } else {
                // Covered by the info panel, "Ende" is still reached with the keyboard.
                C("Button2").setFocus();
                PressKey(Qt::Key_Return, true);
            }
            break;
        case Kind::CloseBox:
            CloseBox();
            break;
    }
}

QPoint RandomSession::ClickPoint(const QString& control) const {
    QWidget& widget = C(control);
    QPoint centre = widget.rect().center();
    if (auto* box = qobject_cast<QCheckBox*>(&widget))
        centre = CheckBoxClickArea(*box).center();
    return widget.mapTo(form_.get(), centre);
}

QPoint RandomSession::RandomPointOnSlider(int slider) {
    const QWidget& bar = C(slider == 1 ? "ScrollBar1" : "ScrollBar2");
    const bool horizontal = slider == 1;
    const int length = horizontal ? bar.width() : bar.height();
    const int thickness = horizontal ? bar.height() : bar.width();
    // A quarter on each arrow, the rest anywhere: track and thumb.
    int along;
    switch (Below(4)) {
        case 0:
            along = Below(thickness);
            break;
        case 1:
            along = length - 1 - Below(thickness);
            break;
        default:
            along = Below(length);
    }
    const int across = thickness / 2;
    return bar.mapTo(form_.get(), horizontal ? QPoint(along, across) : QPoint(across, along));
}

void RandomSession::ClickAt(QPoint point, const std::string& what) {
    QWidget* hit = form_->childAt(point);
    QWidget* target = hit ? hit : form_.get();
    const QPoint local = target->mapFrom(form_.get(), point);
    std::optional<Command> command = CommandOf(target->objectName());
    if (auto* box = qobject_cast<QCheckBox*>(target);
        box && !CheckBoxClickArea(*box).contains(local))
        command.reset();
    log_.Add("click " + what + " at (" + std::to_string(point.x()) + "," +
             std::to_string(point.y()) + ") on " + target->objectName().toStdString());

    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, local);

    // Where a click on a slider's arrows, track or thumb leads depends on the style; the
    // slider itself says where it went, and the rest must follow from that.
    if (const int slider = SliderNumber(target))
        expected_.MoveSlider(slider, static_cast<QScrollBar*>(target)->value());
    if (command)
        expected_.Apply(*command);
}

void RandomSession::PressKey(Qt::Key key, bool allowEnde) {
    QWidget* focus = QApplication::focusWidget();
    QWidget* target = focus ? focus : form_.get();
    if (target == &C("Button2") && ActivatesButton(key) && !allowEnde)
        key = Qt::Key_Tab;
    log_.Add(std::string("key ") + KeyName(key) + " on " + target->objectName().toStdString() +
             (allowEnde ? " (focus set)" : ""));

    std::optional<Command> command;
    if (qobject_cast<QAbstractButton*>(target)) {
        // Return, Enter and Space click a focused button; only Space ticks a check box.
        const bool checkBox = qobject_cast<QCheckBox*>(target) != nullptr;
        if (checkBox ? key == Qt::Key_Space : ActivatesButton(key))
            command = CommandOf(target->objectName());
    }
    const int slider = SliderNumber(target);
    const int position = slider ? expected_.SliderAfterKey(slider, key) : 0;

    QTest::keyClick(target, key);

    if (slider)
        expected_.MoveSlider(slider, position);
    if (command)
        expected_.Apply(*command);
}

void RandomSession::SetSlider() {
    const int slider = 1 + Below(2);
    auto& bar = C<QScrollBar>(slider == 1 ? "ScrollBar1" : "ScrollBar2");
    // Small steps as a drag makes them, or a jump anywhere, now and then past the ends.
    const int position = OneIn(2) ? bar.value() + Below(31) - 15
                                  : bar.minimum() - 20 + Below(bar.maximum() - bar.minimum() + 41);
    log_.Add("set " + bar.objectName().toStdString() + " " + std::to_string(position));
    bar.setValue(position);
    expected_.MoveSlider(slider, position);
}

void RandomSession::CloseBox() {
    log_.Add("close box");
    // As the platform delivers it: a close request to the window.
    QCloseEvent close;
    QCoreApplication::sendEvent(form_->windowHandle(), &close);
    expected_.Apply(Command::Ende);
}

QueuedInput RandomSession::RandomQueuedInput() {
    switch (Below(10)) {
        case 0:
        case 1:
            return QueuedInput::Of(QueuedInput::Click, "Button1");
        case 2:
        case 3:
            return QueuedInput::Of(QueuedInput::Click, "Button3");
        case 4:
            return QueuedInput::Of(QueuedInput::Click, OneIn(2) ? "CheckBox1" : "CheckBox2");
        case 5:
            return QueuedInput::Of(QueuedInput::Click, OneIn(2) ? "Button4" : "Button7");
        case 6:
        case 7: {
            QueuedInput input = QueuedInput::Of(QueuedInput::SliderKey, {}, 1 + Below(2));
            input.key = kKeys[Below(kSliderKeys)].key;
            return input;
        }
        default: {
            QueuedInput input = QueuedInput::Of(QueuedInput::SliderSet, {}, 1 + Below(2));
            input.position =
                input.slider == 1
                    ? Below(2 * ExpectedState::kSlider1Max + 1) + ExpectedState::kSlider1Min
                    : Below(2 * ExpectedState::kSlider2Max + 1) + ExpectedState::kSlider2Min;
            return input;
        }
    }
}

QueuedBatch RandomSession::RandomBatch() {
    QueuedBatch batch;
    batch.phase = static_cast<Phase>(Below(4));
    switch (batch.phase) {
        case Phase::Table:
            batch.trigger = 1 + Below(kLastTableEntry);
            break;
        case Phase::Pass:
            batch.trigger = kFirstPassRow + Below(kFullProgress - kFirstPassRow + 1);
            break;
        default:
            break;
    }
    const int count = 1 + Below(4);
    for (int n = 0; n < count; ++n)
        batch.inputs.push_back(RandomQueuedInput());
    // Rarely the program is ended while "Start" runs; it closes only once "Start" is done.
    if (OneIn(60))
        batch.inputs.push_back(QueuedInput::Of(QueuedInput::Click, "Button2"));
    else if (OneIn(60))
        batch.inputs.push_back(QueuedInput::Of(QueuedInput::CloseBox));
    return batch;
}

void RandomSession::StartWithQueuedInput() {
    const QueuedBatch batch = RandomBatch();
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
    log_.Add(what);
    ++queuedBatches_;

    if (batch.phase == Phase::BeforeStart) {
        Post(batch);
    } else {
        armed_ = batch;
        progressWasReset_ = false;
    }
    auto& start = C<QAbstractButton>("Button1");
    if (!expected_.infoPanelShown) {
        QTest::mouseClick(&start, Qt::LeftButton);
    } else {
        // Under the info panel "Start" is reached with the keyboard.
        start.setFocus();
        QTest::keyClick(&start, Qt::Key_Return);
    }
    if (armed_) {
        Fail(QStringLiteral("the progress bar never reached %1 in the %2 phase of \"Start\"")
                 .arg(batch.trigger)
                 .arg(PhaseName(batch.phase)));
        armed_.reset();
    }

    // Input handled at the turns of the message loop inside "Start" comes before the pass;
    // input made during the pass waits until "Start" has returned.
    if (batch.phase == Phase::Pass)
        expected_.Apply(Command::Start);
    if (batch.phase == Phase::LoeschenTurn)
        expected_.Apply(Command::Loeschen);
    for (const QueuedInput& input : batch.inputs)
        ExpectQueued(input);
    if (batch.phase != Phase::Pass)
        expected_.Apply(Command::Start);
}

void RandomSession::Post(const QueuedBatch& batch) {
    QWindow* window = form_->windowHandle();
    for (const QueuedInput& input : batch.inputs) {
        switch (input.kind) {
            case QueuedInput::Click: {
                // Whatever lies at that point when the click is handled receives it, as with
                // a click the platform queues for the window.
                const QPoint point = ClickPoint(input.control);
                QMetaObject::invokeMethod(
                    form_.get(),
                    [form = form_.get(), point] {
                        QWidget* hit = form->childAt(point);
                        QWidget* target = hit ? hit : form;
                        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier,
                                          target->mapFrom(form, point));
                    },
                    Qt::QueuedConnection);
                break;
            }
            case QueuedInput::SliderKey: {
                QWidget* bar = &C(input.slider == 1 ? "ScrollBar1" : "ScrollBar2");
                QCoreApplication::postEvent(
                    bar, new QKeyEvent(QEvent::KeyPress, input.key, Qt::NoModifier));
                QCoreApplication::postEvent(
                    bar, new QKeyEvent(QEvent::KeyRelease, input.key, Qt::NoModifier));
                break;
            }
            case QueuedInput::SliderSet: {
                auto* bar = &C<QScrollBar>(input.slider == 1 ? "ScrollBar1" : "ScrollBar2");
                QMetaObject::invokeMethod(
                    bar, [bar, position = input.position] { bar->setValue(position); },
                    Qt::QueuedConnection);
                break;
            }
            case QueuedInput::CloseBox:
                QCoreApplication::postEvent(window, new QCloseEvent);
                break;
        }
    }
}

void RandomSession::ExpectQueued(const QueuedInput& input) {
    switch (input.kind) {
        case QueuedInput::Click: {
            // Every control but "zum Programm" lies under the info panel, and "zum Programm"
            // is on it.
            const bool onInfoPanel = input.control == QLatin1String("Button7");
            if (onInfoPanel == expected_.infoPanelShown)
                expected_.Apply(*CommandOf(input.control));
            break;
        }
        case QueuedInput::SliderKey:
            expected_.MoveSlider(input.slider, expected_.SliderAfterKey(input.slider, input.key));
            break;
        case QueuedInput::SliderSet:
            expected_.MoveSlider(input.slider, input.position);
            break;
        case QueuedInput::CloseBox:
            expected_.Apply(Command::Ende);
            break;
    }
}

void RandomSession::OnProgress(int position) {
    if (position < 0 || position > kFullProgress)
        Fail(QStringLiteral("progress bar at %1, outside 0…780").arg(position));
    if (position == kFullProgress) {
        // The pass has just ended; it must have used the sliders' positions as they are now.
        lastPass_ = {C<QScrollBar>("ScrollBar1").value(), C<QScrollBar>("ScrollBar2").value()};
        if (form_->LensModel().offsets != lens::LensOffsetsAt(lastPass_.first, lastPass_.second))
            Fail(QStringLiteral("the pass used a lens position other than the sliders' (%1, %2)")
                     .arg(lastPass_.first)
                     .arg(lastPass_.second));
    }
    if (!armed_)
        return;
    bool post = false;
    switch (armed_->phase) {
        case Phase::Table:
            post = position == armed_->trigger;
            break;
        case Phase::LoeschenTurn:
            post = position == 0;
            break;
        case Phase::Pass:
            post = progressWasReset_ && position == armed_->trigger;
            progressWasReset_ = progressWasReset_ || position == 0;
            break;
        case Phase::BeforeStart:
            break;
    }
    if (post) {
        const QueuedBatch batch = std::move(*armed_);
        armed_.reset();
        Post(batch);
    }
}

void RandomSession::CheckResult(const QImage& before, int startsBefore) {
    if (expected_.starts == startsBefore) {
        if (form_->Result() != before)
            Fail(QStringLiteral("ResultBitmap changed without a \"Start\""));
        return;
    }
    // A "Start" at a lens position seen before must give the same lensed picture again.
    const auto kept = results_.find(lastPass_);
    if (kept != results_.end()) {
        if (form_->Result() != kept->second)
            Fail(QStringLiteral("ResultBitmap differs from an earlier \"Start\" at (%1, %2)")
                     .arg(lastPass_.first)
                     .arg(lastPass_.second));
    } else if (results_.size() < kKeptResults) {
        results_.emplace(lastPass_, form_->Result());
    }
}

void RandomSession::Check() {
    if (!failure_.isEmpty())
        return;
    if (!expected_.open) {
        Reopen();
        return;
    }
    if (!form_->isVisible()) {
        Fail(QStringLiteral("the window closed"));
        return;
    }
    auto expect = [this](bool holds, const QString& rule) {
        if (!holds)
            Fail(rule);
    };
    expect(C("Panel3").isHidden() != expected_.infoPanelShown,
           expected_.infoPanelShown ? "the info panel is hidden" : "the info panel is shown");
    const auto& achsen = C<QCheckBox>("CheckBox1");
    const auto& einsteinradius = C<QCheckBox>("CheckBox2");
    expect(achsen.isEnabled() == expected_.boxesEnabled &&
               einsteinradius.isEnabled() == expected_.boxesEnabled,
           QStringLiteral("the overlay boxes should be %1")
               .arg(expected_.boxesEnabled ? "enabled" : "disabled"));
    expect(achsen.isChecked() == expected_.achsen,
           QStringLiteral("\"Achsen\" should be %1").arg(expected_.achsen ? "ticked" : "clear"));
    expect(einsteinradius.isChecked() == expected_.einsteinradius,
           QStringLiteral("\"Einsteinradius\" should be %1")
               .arg(expected_.einsteinradius ? "ticked" : "clear"));
    const int progress = C<QProgressBar>("ProgressBar1").value();
    expect(
        progress == expected_.progress,
        QStringLiteral("progress bar at %1 instead of %2").arg(progress).arg(expected_.progress));
    const int slider1 = C<QScrollBar>("ScrollBar1").value();
    const int slider2 = C<QScrollBar>("ScrollBar2").value();
    expect(slider1 == expected_.slider1 && slider2 == expected_.slider2,
           QStringLiteral("sliders at (%1, %2) instead of (%3, %4)")
               .arg(slider1)
               .arg(slider2)
               .arg(expected_.slider1)
               .arg(expected_.slider2));
    const QString edit1 = C<QLineEdit>("Edit1").text();
    const QString edit2 = C<QLineEdit>("Edit2").text();
    expect(edit1 == ReadOut(slider1),
           QStringLiteral("Edit1 reads %1 for position %2").arg(edit1).arg(slider1));
    expect(edit2 == ReadOut(-slider2),
           QStringLiteral("Edit2 reads %1 for position %2").arg(edit2).arg(slider2));
}

}  // namespace robustness
