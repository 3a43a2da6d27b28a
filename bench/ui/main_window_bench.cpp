// The main window's speed as the user sees it: one edit of N through the field's
// LostFocus cycle until the window has painted what the edit invalidated (edits
// back to back, and one edit after a pause as a user types, to the first frame and
// to the display server's answer after it), and the start-up until the window's
// first frame is painted.
//
// The window is shown (offscreen unless QT_QPA_PLATFORM says otherwise, for example
// xcb under xvfb-run -a) and the event loop delivers the update requests, so the
// figures hold the painting that a real screen gets. Every paint event of the
// application is counted; a start-up or an edit that paints nothing, or an event
// loop that paints nothing within a second, stops the benchmark with an error
// instead of printing a figure. The data folder is Qt's test location and the
// platform is scripted (96 dots per inch, decimal point).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTimer>

#include "calc/design_state.h"
#include "calc/load_cases.h"
#include "drawing/fonts.h"
#include "files/folders.h"
#include "platform/scripted_platform.h"
#include "ui/field_cycle.h"
#include "ui/main_window.h"
#include "ui/startup.h"

namespace {

using namespace stavrex;

// The scripted platform with a decimal point, in force while it lives.
struct BenchPlatform {
    BenchPlatform() { platform.setDecimalSeparator('.'); }
    ScriptedPlatform platform;
    ScopedPlatform use{platform};
};

// Counts the paint events of every widget and the update requests that the
// top-level windows handle (one per painted frame).
class PaintCounter : public QObject {
public:
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    long paints = 0;
    long frames = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        if (event->type() == QEvent::UpdateRequest &&
            (watched->isWindowType() || (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())))
            ++frames;
        return false;
    }
};

// Runs the event loop until a frame with at least one paint event in it has been
// painted (the paints of one frame are all delivered while one update request or
// expose event is handled). False when none came within a second.
bool paintPending(PaintCounter& counter) {
    const long paintsBefore = counter.paints;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(1000);
    while (counter.paints == paintsBefore) {
        if (!deadline.isActive()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Each iteration types one of two values alternately into the field and leaves it (read,
// check, show, recalculate), then lets the event loop paint what the edit invalidated;
// an edit that paints nothing fails the run. Counts paint events and frames per edit.
bool timeEdits(benchmark::State& st, MainWindow& window, PaintCounter& counter, const char* field, const QString& first,
               const QString& second) {
    QLineEdit* edit = window.control<QLineEdit>(QString::fromLatin1(field));
    const long paintsBefore = counter.paints;
    const long framesBefore = counter.frames;
    int i = 0;
    for (auto _ : st) {
        edit->setText((i++ & 1) ? second : first);
        window.fieldCycle().commit(edit);
        if (!paintPending(counter)) {
            st.SkipWithError("an edit painted nothing");
            return false;
        }
    }
    if (window.resultsStale()) {
        st.SkipWithError("recalculation refused");
        return false;
    }
    using C = benchmark::Counter;
    st.counters["paints"] = C(static_cast<double>(counter.paints - paintsBefore), C::kAvgIterations);
    st.counters["frames"] = C(static_cast<double>(counter.frames - framesBefore), C::kAvgIterations);
    return true;
}

// The median of a run's samples, in microseconds.
double medianMicroseconds(std::vector<double> seconds) {
    if (seconds.empty()) return 0;
    const auto mid = seconds.begin() + static_cast<std::ptrdiff_t>(seconds.size() / 2);
    std::nth_element(seconds.begin(), mid, seconds.end());
    return *mid * 1e6;
}

// Lets the event loop run idle for a while, as between a user's edits: whatever
// was pending is handled, and the caches and the processor cool down meanwhile.
void idle(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

bool startWindow(benchmark::State& st, MainWindow& window, PaintCounter& counter) {
    if (!RunStartup(window, ResolveFolders())) {
        st.SkipWithError("start-up failed");
        return false;
    }
    if (!paintPending(counter)) {
        st.SkipWithError("the window was not painted after start-up");
        return false;
    }
    return true;
}

void BM_EditAxialForceToPixels(benchmark::State& st) {
    BenchPlatform platform;
    DesignState state;
    MainWindow window(state);
    PaintCounter counter;
    if (!startWindow(st, window, counter)) return;
    timeEdits(st, window, counter, "Txt_N", QStringLiteral("5"), QStringLiteral("6.5"));
}
BENCHMARK(BM_EditAxialForceToPixels)->Unit(benchmark::kMicrosecond);

// One edit of N after 150 ms of idle event loop, as a user types one value after
// another: from the field's commit to the first frame painted (the counter
// frame_us, the median), and on to the display server's answer to a round trip
// made after that frame (QGuiApplication::sync: on xcb every request of the frame
// has then been handled by the X server; the time shown and sync_us, the median).
// Each iteration's time is measured by hand, the pause left out.
void BM_EditAxialForceAfterPause(benchmark::State& st) {
    BenchPlatform platform;
    DesignState state;
    MainWindow window(state);
    PaintCounter counter;
    if (!startWindow(st, window, counter)) return;
    QLineEdit* edit = window.control<QLineEdit>(QStringLiteral("Txt_N"));
    const long paintsBefore = counter.paints;
    const long framesBefore = counter.frames;
    std::vector<double> toFrame;
    std::vector<double> toServer;
    int i = 0;
    for (auto _ : st) {
        idle(static_cast<int>(st.range(0)));
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        edit->setText((i++ & 1) ? QStringLiteral("6.5") : QStringLiteral("5"));
        window.fieldCycle().commit(edit);
        if (!paintPending(counter)) {
            st.SkipWithError("an edit painted nothing");
            return;
        }
        const Clock::time_point painted = Clock::now();
        QGuiApplication::sync();
        const Clock::time_point answered = Clock::now();
        toFrame.push_back(std::chrono::duration<double>(painted - start).count());
        toServer.push_back(std::chrono::duration<double>(answered - start).count());
        st.SetIterationTime(toServer.back());
    }
    if (window.resultsStale()) {
        st.SkipWithError("recalculation refused");
        return;
    }
    using C = benchmark::Counter;
    st.counters["frame_us"] = medianMicroseconds(toFrame);
    st.counters["sync_us"] = medianMicroseconds(toServer);
    st.counters["paints"] = C(static_cast<double>(counter.paints - paintsBefore), C::kAvgIterations);
    st.counters["frames"] = C(static_cast<double>(counter.frames - framesBefore), C::kAvgIterations);
}
BENCHMARK(BM_EditAxialForceAfterPause)->Arg(150)->Iterations(60)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One edit of Ly with the typed design loads (argument 0) and with four load cases,
// G, imposed B, snow and wind, with fire design on (argument 1): every combination
// and every accidental one checked, then the window painted.
void BM_EditLengthToPixels(benchmark::State& st) {
    BenchPlatform platform;
    DesignState state;
    MainWindow window(state);
    PaintCounter counter;
    if (!RunStartup(window, ResolveFolders())) {
        st.SkipWithError("start-up failed");
        return;
    }
    if (st.range(0) == 1) {
        LoadCaseInputs& lc = state.loadCases;
        lc.count = 4;
        lc.rows[0] = makeLoadCase(ActionKind::Permanent, "G", 20, 0.5f, 0);
        lc.rows[1] = makeLoadCase(ActionKind::ImposedB, "B", 8, 0.2f, 0);
        lc.rows[2] = makeLoadCase(ActionKind::Snow, "snow", 10, 0, 0);
        lc.rows[3] = makeLoadCase(ActionKind::Wind, "wind", 2, 1.5f, 0.3f);
        state.fire.fireOn = kTrue;
        state.fire.t_fire = 15;
        window.Opt_loads_Click(1);
    }
    if (!paintPending(counter)) {
        st.SkipWithError("the window was not painted after start-up");
        return;
    }
    if (!timeEdits(st, window, counter, "Txt_Ly", QStringLiteral("4"), QStringLiteral("3.5"))) return;
    if (st.range(0) == 1 && !governingCombination(state)) st.SkipWithError("no governing combination");
}
BENCHMARK(BM_EditLengthToPixels)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_StartupToFirstPaintedFrame(benchmark::State& st) {
    BenchPlatform platform;
    const Folders folders = ResolveFolders();
    PaintCounter counter;
    const long paintsBefore = counter.paints;
    for (auto _ : st) {
        DesignState state;
        MainWindow window(state);
        if (!RunStartup(window, folders)) {
            st.SkipWithError("start-up failed");
            return;
        }
        if (!paintPending(counter)) {
            st.SkipWithError("start-up painted nothing");
            return;
        }
    }
    st.counters["paints"] =
        benchmark::Counter(static_cast<double>(counter.paints - paintsBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartupToFirstPaintedFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Stavrex"));
    registerApplicationFonts();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
