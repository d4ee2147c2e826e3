/*
 * Plays random events on a live window and keeps a model of their effects, expected_, in step with
 * it. Run takes snapshots, lets SendEvent deliver one event and update expected_, empties the
 * message queue and has CheckAfter compare the two. During a "Start" control also comes in through
 * the progress bar's signal: OnProgress posts the armed batch and records the lens position in
 * lastPass_ for the later picture check. The first broken rule stays in failure_ and ends the
 * loop.
 */
#include "RandomSession.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QProgressBar>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include "QueuedInput.h"
#include "WindowInput.h"
#include "lens/LensOffsets.h"
#include "resources/BuiltInPictures.h"
#include "ui/ViewSurface.h"

namespace robustness {

namespace {}  // namespace

QString RandomSession::Run(int events) {
    Open();
    for (int n = 0; n < events && failure_.isEmpty(); ++n) {
        // Shallow copies: the window's drawing detaches from them.
        const QImage resultBefore = form_->Result();
        const QImage viewBefore = Control<ViewSurface>("PaintBox1").Surface();
        const ExpectedState before = expected_;
        const EventKind kind = SendEvent();
        // Input posted during the pass is still waiting when SendEvent returns. It has to be
        // handled before the check, because expected_ already includes its effects.
        QCoreApplication::processEvents();
        CheckAfter(kind, before, resultBefore, viewBefore);
    }
    if (failure_.isEmpty() && form_) {
        log_.Note("Ende after the last event");
        // click() goes straight to the button, so the info panel lying over it does not matter.
        Control<QAbstractButton>("Button2").click();
        if (form_->isVisible())
            Fail(QStringLiteral("\"Ende\" left the window open"));
    }
    // Adds the last window's count; Reopen has added those of the windows before it.
    starts_ += expected_.starts;
    qInfo("%d events: %d \"Start\"s, %d with queued input, %d re-openings", log_.Size(), starts_,
          queuedBatches_, reopenings_);
    form_.reset();
    return failure_;
}

// An empty rule means that a check passed, so the results of the check functions can be handed
// over as they are. Once a failure is stored, later ones are dropped, since they may merely follow
// from it.
void RandomSession::Fail(const QString& rule) {
    if (failure_.isEmpty())
        failure_ = rule;
}

// Window, model and armed batch start afresh together. Whatever is still needed from the old
// expected_, such as its count of starts, must be taken before this call.
void RandomSession::Open() {
    form_ = windowtest::StartWindow();
    expected_ = ExpectedState{};
    armed_.Disarm();
    // The window is the context object, so the connection ends with it and each newly opened
    // window has to be connected again.
    QObject::connect(&Control<QProgressBar>("ProgressBar1"), &QProgressBar::valueChanged,
                     form_.get(), [this](int position) { OnProgress(position); });
    if (form_->Result() != resources::SourcePicture())
        Fail(QStringLiteral("ResultBitmap does not start as the source picture"));
    Fail(CheckControls(*form_, expected_));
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
    // Destroys objects handed to deleteLater before the next window exists. Calls of processEvents
    // outside a running event loop would leave them waiting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Open();
}

EventKind RandomSession::SendEvent() {
    // Button2 is left out, since a click on it is "Ende". Controls that may be covered are listed
    // all the same: ClickAt works with the widget that lies on top at the point.
    static const char* const kControls[] = {
        "Panel1",    "Image2",  "PaintBox1", "ScrollBar2", "ScrollBar1",   "Edit2",  "Edit1",
        "Panel2",    "Button1", "Button3",   "Button4",    "ProgressBar1", "Panel7", "CheckBox1",
        "CheckBox2", "Panel3",  "Image3",    "Label1",     "Button7",
    };
    const EventKind kind = events_.NextKind();
    switch (kind) {
        case EventKind::ClickControl: {
            const QString control = kControls[events_.Below(std::size(kControls))];
            ClickAt(ClickPoint(*form_, control), control.toStdString());
            break;
        }
        case EventKind::ClickPoint: {
            // Anywhere in the window but on "Ende", which comes rarely and on its own.
            QPoint point;
            // Draws again while the point falls on an uncovered Button2. Under the info panel
            // childAt does not find the button there, and the point is kept.
            do {
                point = QPoint(events_.Below(form_->width()), events_.Below(form_->height()));
            } while (form_->childAt(point) == &Control("Button2"));
            ClickAt(point, "point");
            break;
        }
        case EventKind::ClickSlider: {
            const int slider = 1 + events_.Below(2);
            ClickAt(RandomPointOnSlider(slider), slider == 1 ? "ScrollBar1" : "ScrollBar2");
            break;
        }
        case EventKind::Key:
            PressKey(events_.AnyKey(), false);
            break;
        case EventKind::SetSlider:
            SetSlider();
            break;
        case EventKind::Start:
            // The click may land on the info panel instead of the button. ClickAt takes the
            // expected effect from the widget really hit, so this event does not have to lead to a
            // "Start".
            ClickAt(ClickPoint(*form_, "Button1"), "Start");
            break;
        case EventKind::Loeschen:
            ClickAt(ClickPoint(*form_, "Button3"), "Löschen");
            break;
        case EventKind::Info:
            ClickAt(ClickPoint(*form_, "Button4"), "Info");
            break;
        case EventKind::ZumProgramm:
            ClickAt(ClickPoint(*form_, "Button7"), "zum Programm");
            break;
        case EventKind::CheckBox:
            ClickAt(ClickPoint(*form_, events_.OneIn(2) ? "CheckBox1" : "CheckBox2"), "check box");
            break;
        case EventKind::StartWithQueuedInput:
            StartWithQueuedInput();
            break;
        case EventKind::Ende:
            if (!expected_.infoPanelShown) {
                ClickAt(ClickPoint(*form_, "Button2"), "Ende");
            } else {
                // Covered by the info panel, "Ende" is still reached with the keyboard.
                Control("Button2").setFocus();
                PressKey(Qt::Key_Return, true);
            }
            break;
        case EventKind::CloseBox:
            CloseBox();
            break;
    }
    return kind;
}

// Gives a point in window coordinates, halfway across the bar. An arrow is taken to be a square at
// the bar's end, as long as the bar is thick: with length 200 and thickness 16, the first case
// gives 0 to 15 and the second 184 to 199.
QPoint RandomSession::RandomPointOnSlider(int slider) {
    const QWidget& bar = Control(slider == 1 ? "ScrollBar1" : "ScrollBar2");
    const bool horizontal = slider == 1;
    const int length = horizontal ? bar.width() : bar.height();
    const int thickness = horizontal ? bar.height() : bar.width();
    // A quarter on each arrow, the rest anywhere: track and thumb.
    int along;
    switch (events_.Below(4)) {
        case 0:
            along = events_.Below(thickness);
            break;
        case 1:
            along = length - 1 - events_.Below(thickness);
            break;
        default:
            along = events_.Below(length);
    }
    const int across = thickness / 2;
    return bar.mapTo(form_.get(), horizontal ? QPoint(along, across) : QPoint(across, along));
}

// Clicks what the user would hit at a point in window coordinates, or the window itself where no
// child lies. The command is derived from the hit widget's name and applied to expected_ after the
// click; `what` serves the log alone.
void RandomSession::ClickAt(QPoint point, const std::string& what) {
    QWidget* hit = form_->childAt(point);
    QWidget* target = hit ? hit : form_.get();
    const QPoint local = target->mapFrom(form_.get(), point);
    std::optional<Command> command = CommandOf(target->objectName());
    // A check box reacts only within its click area, which can be smaller than the widget. A click
    // beside it must leave the model unchanged.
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

// Sends the key to the focused widget, or to the window when nothing has the focus. Unlike ClickAt
// it predicts a slider's new position from the model instead of reading it back, so a wrong key
// step shows up in CheckControls.
void RandomSession::PressKey(Qt::Key key, bool allowEnde) {
    QWidget* focus = QApplication::focusWidget();
    QWidget* target = focus ? focus : form_.get();
    // A random key must not end the program by chance, so a key that would click "Ende" becomes
    // Tab. This happens before logging, so the log names the key really sent.
    if (target == &Control("Button2") && ActivatesButton(key) && !allowEnde)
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
    // 0 means that the target is not a slider.
    const int slider = SliderNumber(target);
    const int position = slider ? expected_.SliderAfterKey(slider, key) : 0;

    QTest::keyClick(target, key);

    if (slider)
        expected_.MoveSlider(slider, position);
    if (command)
        expected_.Apply(*command);
}

// A small step is -15 to 15 from the present value. A jump reaches 20 beyond both ends: for a
// range of -100 to 100, Below(241) gives -120 to 120. The position goes unclamped to both the bar
// and the model, which each have to clamp it alike.
void RandomSession::SetSlider() {
    const int slider = 1 + events_.Below(2);
    auto& bar = Control<QScrollBar>(slider == 1 ? "ScrollBar1" : "ScrollBar2");
    // Small steps as a drag makes them, or a jump anywhere, now and then past the ends.
    const int position =
        events_.OneIn(2) ? bar.value() + events_.Below(31) - 15
                         : bar.minimum() - 20 + events_.Below(bar.maximum() - bar.minimum() + 41);
    log_.Add("set " + bar.objectName().toStdString() + " " + std::to_string(position));
    bar.setValue(position);
    expected_.MoveSlider(slider, position);
}

void RandomSession::CloseBox() {
    log_.Add("close box");
    // As the platform delivers it: a close request to the window.
    QCloseEvent close;
    // sendEvent returns after the request has been handled, so the window's answer is complete
    // before the checks.
    QCoreApplication::sendEvent(form_->windowHandle(), &close);
    expected_.Apply(Command::Ende);
}

// Runs a "Start" with a batch of input arriving at a chosen moment, then replays the same effects
// on expected_ in the order in which the window must handle them. A batch for BeforeStart is
// posted at once; the others wait in armed_ until OnProgress sees their trigger position.
void RandomSession::StartWithQueuedInput() {
    const QueuedBatch batch = events_.Batch();
    log_.Add(Describe(batch));
    ++queuedBatches_;

    if (batch.phase == Phase::BeforeStart)
        PostBatch(*form_, batch);
    else
        armed_.Arm(batch);
    auto& start = Control<QAbstractButton>("Button1");
    if (!expected_.infoPanelShown) {
        QTest::mouseClick(&start, Qt::LeftButton);
    } else {
        // Under the info panel "Start" is reached with the keyboard.
        start.setFocus();
        QTest::keyClick(&start, Qt::Key_Return);
    }
    // A batch still armed here was not posted, because its trigger position did not come up.
    // Disarming also keeps it from going out during a later "Start".
    if (armed_.Disarm())
        Fail(QStringLiteral("the progress bar never reached %1 in the %2 phase of \"Start\"")
                 .arg(batch.trigger)
                 .arg(PhaseName(batch.phase)));

    // Input handled at the turns of the message loop inside "Start" comes before the pass;
    // input made during the pass waits until "Start" has returned.
    if (batch.phase == Phase::Pass)
        expected_.Apply(Command::Start);
    // This batch is posted at the progress reset, just before the turn of "Löschen", so the effect
    // of "Löschen" comes ahead of the queued inputs.
    if (batch.phase == Phase::LoeschenTurn)
        expected_.Apply(Command::Loeschen);
    for (const QueuedInput& input : batch.inputs)
        ExpectQueued(input);
    if (batch.phase != Phase::Pass)
        expected_.Apply(Command::Start);
}

// Applies one queued input to the model. The inputs must come in posting order, as a click can
// show or hide the info panel and so decide whether the next click reaches its control.
void RandomSession::ExpectQueued(const QueuedInput& input) {
    switch (input.kind) {
        case QueuedInput::Click: {
            // Every control but "zum Programm" lies under the info panel, and "zum Programm"
            // is on it.
            const bool onInfoPanel = input.control == QLatin1String("Button7");
            // The click counts if the control is on the panel and the panel is shown, or if
            // neither is so. With the panel shown, Button7 counts and Button1 does not. CommandOf
            // must know every control name that Batch can queue, as its result is used unchecked.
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

// Runs inside "Start", at each change of the bar's value. A failure noted here does not interrupt
// the "Start"; Run stops after the event.
void RandomSession::OnProgress(int position) {
    if (position < 0 || position > kFullProgress)
        Fail(QStringLiteral("progress bar at %1, outside 0…780").arg(position));
    // Sliders may move again before CheckAfter runs, so the position belonging to the picture is
    // kept now. If a batch causes several passes, the last one counts, as its picture is the one
    // left in ResultBitmap.
    if (position == kFullProgress) {
        // The pass has just ended; it must have used the sliders' positions as they are now.
        lastPass_ = {Control<QScrollBar>("ScrollBar1").value(),
                     Control<QScrollBar>("ScrollBar2").value()};
        if (form_->LensModel().offsets != lens::LensOffsetsAt(lastPass_.first, lastPass_.second))
            Fail(QStringLiteral("the pass used a lens position other than the sliders' (%1, %2)")
                     .arg(lastPass_.first)
                     .arg(lastPass_.second));
    }
    if (const std::optional<QueuedBatch> due = armed_.Due(position))
        PostBatch(*form_, *due);
}

// Compares window and model after one event, from the general rules to the special ones. The state
// before the event tells whether a "Start" took place and which overlay was newly ticked.
void RandomSession::CheckAfter(EventKind kind, const ExpectedState& before,
                               const QImage& resultBefore, const QImage& viewBefore) {
    if (!failure_.isEmpty())
        return;
    // A window that should be closed is checked by Reopen instead; the rules below need an open
    // one.
    if (!expected_.open) {
        Reopen();
        return;
    }
    if (!form_->isVisible()) {
        Fail(QStringLiteral("the window closed"));
        return;
    }
    if (expected_.starts == before.starts) {
        if (form_->Result() != resultBefore)
            Fail(QStringLiteral("ResultBitmap changed without a \"Start\""));
    } else {
        // Uses lastPass_ and not the model's sliders: input queued during the pass may have moved
        // them after the picture was drawn.
        Fail(pictures_.Check(form_->Result(), lastPass_));
    }
    Fail(CheckControls(*form_, expected_));
    if (!failure_.isEmpty() || expected_.infoPanelShown)
        return;
    // What the view must show, where one event alone decides it.
    if (kind == EventKind::Start && expected_.starts != before.starts)
        Fail(CheckViewAfterStart(*form_, expected_));
    // Covers the change from clear to ticked, where the new view is the old one with an overlay
    // drawn on top. Clearing a box has no such simple prediction from viewBefore and is left to
    // CheckControls.
    if (kind == EventKind::CheckBox && !before.infoPanelShown) {
        if (expected_.achsen && !before.achsen)
            Fail(CheckOverlayTicked(*form_, expected_, viewBefore, Command::ToggleAchsen));
        if (expected_.einsteinradius && !before.einsteinradius)
            Fail(CheckOverlayTicked(*form_, expected_, viewBefore, Command::ToggleEinsteinradius));
    }
}

}  // namespace robustness
