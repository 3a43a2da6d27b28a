// The main window's speed: one edit of N through the field's LostFocus cycle to
// every label and picture of the window updated and painted, and the start-up to
// the window shown and painted once. Runs offscreen, with the data folder in Qt's
// test location and a scripted platform (96 dots per inch, decimal point).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QStandardPaths>
#include <memory>

#include "calc/design_state.h"
#include "drawing/fonts.h"
#include "files/folders.h"
#include "platform/scripted_platform.h"
#include "ui/field_cycle.h"
#include "ui/main_window.h"
#include "ui/startup.h"

namespace {

using namespace stavrex;

void BM_EditAxialForce(benchmark::State& st) {
    ScriptedPlatform platform;
    platform.setDecimalSeparator('.');
    ScopedPlatform use(platform);
    DesignState state;
    MainWindow window(state);
    if (!RunStartup(window, ResolveFolders())) {
        st.SkipWithError("start-up failed");
        return;
    }
    window.repaint();
    QLineEdit* n = window.control<QLineEdit>(QStringLiteral("Txt_N"));
    int i = 0;
    for (auto _ : st) {
        n->setText((i++ & 1) ? QStringLiteral("6.5") : QStringLiteral("5"));
        window.fieldCycle().commit(n);  // LostFocus: read, check, show, recalculate
        window.repaint();               // every label and picture painted
    }
    if (window.resultsStale()) st.SkipWithError("recalculation refused");
    st.counters["recalculations"] = benchmark::Counter(window.recalculationCount(), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EditAxialForce)->Unit(benchmark::kMicrosecond);

void BM_StartupToFirstPaint(benchmark::State& st) {
    ScriptedPlatform platform;
    platform.setDecimalSeparator('.');
    ScopedPlatform use(platform);
    const Folders folders = ResolveFolders();
    for (auto _ : st) {
        DesignState state;
        MainWindow window(state);
        if (!RunStartup(window, folders)) {
            st.SkipWithError("start-up failed");
            return;
        }
        window.repaint();
    }
}
BENCHMARK(BM_StartupToFirstPaint)->Unit(benchmark::kMillisecond);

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
