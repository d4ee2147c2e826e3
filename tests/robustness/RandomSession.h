#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "ArmedBatch.h"
#include "EventLog.h"
#include "ExpectedState.h"
#include "RandomEvents.h"
#include "WindowChecks.h"
#include "WindowFixture.h"
#include "ui/Unit1.h"

namespace robustness {

// Drives one window, and the ones opened after "Ende" or the close box, with random events
// drawn from the seed, and checks after each event what the window must show.
class RandomSession {
public:
    RandomSession(std::uint64_t seed, EventLog& log) : events_(seed), log_(log) {}

    // Sends `events` random events; returns the first broken rule, or an empty string.
    QString Run(int events);

private:
    void Open();
    void Reopen();
    EventKind SendEvent();
    // The rules after one event, from the state before it.
    void CheckAfter(EventKind kind, const ExpectedState& before, const QImage& resultBefore,
                    const QImage& viewBefore);
    void Fail(const QString& rule);

    template <class T = QWidget>
    T& Control(const char* name) const {
        return windowtest::Control<T>(*form_, name);
    }
    QPoint RandomPointOnSlider(int slider);

    void ClickAt(QPoint point, const std::string& what);
    void PressKey(Qt::Key key, bool allowEnde);
    void SetSlider();
    void StartWithQueuedInput();
    void ExpectQueued(const QueuedInput& input);
    void CloseBox();
    void OnProgress(int position);

    RandomEvents events_;
    EventLog& log_;
    std::unique_ptr<TForm1> form_;
    ExpectedState expected_;
    QString failure_;

    int starts_ = 0;
    int queuedBatches_ = 0;
    int reopenings_ = 0;

    ArmedBatch armed_;
    std::pair<int, int> lastPass_;
    LensedPictures pictures_;
};

}  // namespace robustness
