// Random input on the main window: clicks anywhere, keys to whatever has the focus, slider
// moves, the commands in any order, and input queued while a "Start" runs. After every event
// the window must show the state its events leave behind; nothing may crash or leak.
//
// GL_ROBUSTNESS_SEED and GL_ROBUSTNESS_EVENTS (whole positive numbers) replay a run;
// GL_ROBUSTNESS_TRACE=1 prints it. Qt Test ends a test function after QTEST_FUNCTION_TIMEOUT
// milliseconds; unless that is set, a run gets 30 ms per event and at least 5 minutes, so
// that a long replay under AddressSanitizer runs to its end:
//     GL_ROBUSTNESS_EVENTS=50000 ./gl_robustness_RandomInputTest
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "EventLog.h"
#include "RandomSession.h"

namespace {

constexpr std::uint64_t kDefaultSeed = 20240611;
constexpr std::uint64_t kDefaultEvents = 10000;
constexpr std::uint64_t kMaxEvents = 100'000'000;
constexpr int kEventsShownOnFailure = 60;
constexpr qint64 kMsPerEvent = 30;
constexpr qint64 kShortestTimeoutMs = 5 * 60 * 1000;

// The variable's value as a whole number from 1 to `max` in decimal digits, the fallback when
// it is unset; nothing when it is anything else ("abc", "-5", "1e3", "0").
std::optional<std::uint64_t> PositiveNumber(const char* name, std::uint64_t fallback,
                                            std::uint64_t max) {
    const QByteArray text = qgetenv(name);
    if (text.isEmpty())
        return fallback;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > max)
            return std::nullopt;
    }
    return value > 0 ? std::optional(value) : std::nullopt;
}

std::optional<std::uint64_t> Seed() {
    return PositiveNumber("GL_ROBUSTNESS_SEED", kDefaultSeed, UINT64_MAX / 10);
}

std::optional<std::uint64_t> Events() {
    return PositiveNumber("GL_ROBUSTNESS_EVENTS", kDefaultEvents, kMaxEvents);
}

}  // namespace

class RandomInputTest : public QObject {
    Q_OBJECT

private slots:
    void windowKeepsItsStateUnderRandomInput();
};

void RandomInputTest::windowKeepsItsStateUnderRandomInput() {
    const std::optional<std::uint64_t> seed = Seed();
    const std::optional<std::uint64_t> events = Events();
    if (!seed)
        QFAIL(qPrintable(QStringLiteral("GL_ROBUSTNESS_SEED is '%1', not a whole positive number")
                             .arg(QString::fromLocal8Bit(qgetenv("GL_ROBUSTNESS_SEED")))));
    if (!events)
        QFAIL(qPrintable(QStringLiteral("GL_ROBUSTNESS_EVENTS is '%1', not a whole number from 1 "
                                        "to %2")
                             .arg(QString::fromLocal8Bit(qgetenv("GL_ROBUSTNESS_EVENTS")))
                             .arg(kMaxEvents)));
    robustness::EventLog log(*seed, static_cast<int>(*events),
                             qEnvironmentVariableIntValue("GL_ROBUSTNESS_TRACE") != 0);

    const QString failure = robustness::RandomSession(*seed, log).Run(static_cast<int>(*events));

    if (!failure.isEmpty()) {
        log.Print(kEventsShownOnFailure);
        QFAIL(qPrintable(failure));
    }
}

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
        const qint64 events = static_cast<qint64>(Events().value_or(kDefaultEvents));
        qputenv("QTEST_FUNCTION_TIMEOUT",
                QByteArray::number(std::max(kShortestTimeoutMs, events * kMsPerEvent)));
    }
    QApplication app(argc, argv);
    RandomInputTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "RandomInputTest.moc"
