#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "EventLog.h"
#include "ExpectedState.h"
#include "QueuedInput.h"
#include "WindowFixture.h"
#include "ui/Unit1.h"

namespace robustness {

// Drives one window, and the ones opened after "Ende" or the close box, with random events
// drawn from the seed, and checks after each event what the window must show.
class RandomSession {
public:
    RandomSession(std::uint64_t seed, EventLog& log) : random_(seed), log_(log) {}

    // Sends `events` random events; returns the first broken rule, or an empty string.
    QString Run(int events);

private:
    enum class Kind {
        ClickControl,
        ClickPoint,
        ClickSlider,
        Key,
        SetSlider,
        Start,
        Loeschen,
        Info,
        ZumProgramm,
        CheckBox,
        StartWithQueuedInput,
        Ende,
        CloseBox,
    };

    int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
    bool OneIn(int n) { return Below(n) == 0; }
    Kind NextKind();

    void Open();
    void Reopen();
    void SendEvent();
    void Check();
    void CheckResult(const QImage& before, int startsBefore);
    void Fail(const QString& rule);

    template <class T = QWidget>
    T& C(const char* name) const {
        return windowtest::Control<T>(*form_, name);
    }
    QWidget& C(const QString& name) const {
        return windowtest::Control(*form_, name.toLatin1().constData());
    }
    // Where a click on the control lands, in the window's coordinates.
    QPoint ClickPoint(const QString& control) const;
    QPoint RandomPointOnSlider(int slider);

    void ClickAt(QPoint point, const std::string& what);
    void PressKey(Qt::Key key, bool allowEnde);
    void SetSlider();
    void StartWithQueuedInput();
    QueuedBatch RandomBatch();
    QueuedInput RandomQueuedInput();
    void Post(const QueuedBatch& batch);
    void ExpectQueued(const QueuedInput& input);
    void CloseBox();
    void OnProgress(int position);

    std::mt19937_64 random_;
    EventLog& log_;
    std::unique_ptr<TForm1> form_;
    ExpectedState expected_;
    QString failure_;

    int starts_ = 0;
    int queuedBatches_ = 0;
    int reopenings_ = 0;

    std::optional<QueuedBatch> armed_;
    bool progressWasReset_ = false;
    std::pair<int, int> lastPass_;
    std::map<std::pair<int, int>, QImage> results_;
};

}  // namespace robustness
