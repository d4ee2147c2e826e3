// Speed of the window's commands end to end, in the main window built as the program builds it:
// one "Start" (table, pass, drawing, progress bar and the message-loop turns, up to the paint
// that shows the result), a slider step and an overlay toggle.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QScrollBar>
#include <memory>
#include <vector>

#include "ui/Application.h"
#include "ui/Unit1.h"

namespace {

TForm1* form = nullptr;

template <class T>
T& Control(const char* name) {
    T* control = form->findChild<T*>(QString::fromLatin1(name));
    if (!control)
        qFatal("no control named %s", name);
    return *control;
}

// Every progress position one "Start" sets, in order: the table 1 … 540, "Löschen" 0, the pass
// 300 … 780.
std::vector<int> ExpectedProgress() {
    std::vector<int> positions;
    for (int p = 1; p <= 540; ++p)
        positions.push_back(p);
    positions.push_back(0);
    for (int p = 300; p <= 780; ++p)
        positions.push_back(p);
    return positions;
}

// The click on "Start" and the turn of the message loop that paints its result.
void ClickStart() {
    form->Button1Click(nullptr);
    QCoreApplication::processEvents();
}

void Start(benchmark::State& state) {
    // The bar stands at 780 after the previous "Start", so each of its positions is a change.
    ClickStart();
    std::vector<int> positions;
    positions.reserve(2048);
    const QMetaObject::Connection counting =
        QObject::connect(&Control<QProgressBar>("ProgressBar1"), &QProgressBar::valueChanged,
                         [&positions](int value) { positions.push_back(value); });
    std::int64_t starts = 0;
    for (auto _ : state) {
        positions.clear();
        ClickStart();
        ++starts;
    }
    QObject::disconnect(counting);
    if (positions != ExpectedProgress()) {
        state.SkipWithError("the last \"Start\" did not set every progress position in order");
    }
    state.counters["positions"] = double(positions.size());
}
BENCHMARK(Start)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15)->MinTime(0.2);

// One step right and one back: two slider handlers and their paints.
void SliderStepAndBack(benchmark::State& state) {
    QScrollBar& slider = Control<QScrollBar>("ScrollBar1");
    const int position = slider.value();
    for (auto _ : state) {
        slider.setValue(position + 1);
        QCoreApplication::processEvents();
        slider.setValue(position);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(SliderStepAndBack)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(15);

// "Einsteinradius" ticked and cleared again: the ring, then the result view rebuilt.
void RingTickAndClear(benchmark::State& state) {
    ClickStart();
    QCheckBox& box = Control<QCheckBox>("CheckBox2");
    for (auto _ : state) {
        box.setChecked(true);
        QCoreApplication::processEvents();
        box.setChecked(false);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(RingTickAndClear)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(15);

void WaitUntilActive(QWidget& window) {
    QElapsedTimer waited;
    waited.start();
    while (!window.isActiveWindow() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

}  // namespace

int main(int argc, char** argv) {
    // Headless unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const std::unique_ptr<TForm1> window = StartApplication(app);
    form = window.get();
    WaitUntilActive(*form);
    form->Button7Click(nullptr);  // "zum Programm"
    QCoreApplication::processEvents();

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
