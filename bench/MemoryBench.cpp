// The program's memory: peak and current resident set after start-up and after 100 and 200
// "Start"s, on the headless offscreen platform. Each "Start" reuses what the window already
// holds, so the figures after 100 and after 200 must be the same.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QWindow>
#include <cstdio>

#include "ui/Application.h"
#include "ui/Unit1.h"

namespace {

struct Memory {
    long peakKb = -1;     // VmHWM: the most the process has ever had resident
    long currentKb = -1;  // VmRSS
};

Memory ReadMemory() {
    Memory memory;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return memory;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2)
            continue;
        if (fields[0] == "VmHWM:")
            memory.peakKb = fields[1].toLong();
        else if (fields[0] == "VmRSS:")
            memory.currentKb = fields[1].toLong();
    }
    return memory;
}

void Report(const char* when, const Memory& memory) {
    std::printf("%-22s VmHWM %7ld kB   VmRSS %7ld kB\n", when, memory.peakKb, memory.currentKb);
}

// Waits, as the program's own message loop would run, until the window is on screen and has
// the focus.
bool WaitUntilShown(const QWidget& window) {
    QElapsedTimer waited;
    waited.start();
    while (
        !(window.windowHandle() && window.windowHandle()->isExposed() && window.isActiveWindow())) {
        if (waited.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    QCoreApplication::processEvents();
    return true;
}

QAbstractButton& Button(const QWidget& form, const char* name) {
    auto* button = form.findChild<QAbstractButton*>(QString::fromLatin1(name));
    if (!button)
        qFatal("no button %s", name);
    return *button;
}

// Runs `count` "Start"s, each followed by a turn of the message loop.
double RunStarts(const QWidget& form, int count) {
    QAbstractButton& start = Button(form, "Button1");
    QElapsedTimer timer;
    timer.start();
    for (int n = 0; n < count; ++n) {
        start.click();
        QCoreApplication::processEvents();
    }
    return double(timer.nsecsElapsed()) / 1e6 / count;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Headless unless told otherwise; the figures are those of the program's own process.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::unique_ptr<TForm1> form = StartApplication(app);
    if (!WaitUntilShown(*form)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    const Memory started = ReadMemory();
    Report("after start-up", started);

    // Leave the info panel, so that each "Start" draws on the view.
    Button(*form, "Button7").click();
    QCoreApplication::processEvents();

    const double first = RunStarts(*form, 100);
    const Memory after100 = ReadMemory();
    Report("after 100 \"Start\"s", after100);
    const double second = RunStarts(*form, 100);
    const Memory after200 = ReadMemory();
    Report("after 200 \"Start\"s", after200);

    std::printf("growth from 100 to 200 \"Start\"s: VmHWM %+ld kB, VmRSS %+ld kB\n",
                after200.peakKb - after100.peakKb, after200.currentKb - after100.currentKb);
    std::printf("one \"Start\" with its turn of the message loop: %.2f ms, then %.2f ms\n", first,
                second);
    return 0;
}
