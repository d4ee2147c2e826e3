// Random input on the main window: clicks anywhere, keys to whatever has the focus, slider
// moves, the commands in any order, and input queued while a "Start" runs. After every event
// the window must show the state its events leave behind; nothing may crash or leak.
// GL_ROBUSTNESS_SEED and GL_ROBUSTNESS_EVENTS replay a run; GL_ROBUSTNESS_TRACE=1 prints it.
#include <QTest>
#include <cstdint>
#include <cstdlib>

#include "EventLog.h"
#include "RandomSession.h"

namespace {

constexpr std::uint64_t kDefaultSeed = 20240611;
constexpr int kDefaultEvents = 10000;
constexpr int kEventsShownOnFailure = 60;

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

}  // namespace

class RandomInputTest : public QObject {
    Q_OBJECT

private slots:
    void windowKeepsItsStateUnderRandomInput();
};

void RandomInputTest::windowKeepsItsStateUnderRandomInput() {
    const std::uint64_t seed = EnvNumber("GL_ROBUSTNESS_SEED", kDefaultSeed);
    const int events = static_cast<int>(EnvNumber("GL_ROBUSTNESS_EVENTS", kDefaultEvents));
    robustness::EventLog log(seed, events, EnvNumber("GL_ROBUSTNESS_TRACE", 0) != 0);

    const QString failure = robustness::RandomSession(seed, log).Run(events);

    if (!failure.isEmpty()) {
        log.Print(kEventsShownOnFailure);
        QFAIL(qPrintable(failure));
    }
}

QTEST_MAIN(RandomInputTest)
#include "RandomInputTest.moc"
