// Making the one-page report: the A4 PDF written to a file, and the same page
// painted into a PDF in memory (no disk).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDateTime>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdlib>

#include "calc/recalculate.h"
#include "files/material_file.h"
#include "files/setup_file.h"
#include "report/report_job.h"

namespace {

using namespace stavrex;

// The application object lives in main, on its stack: a function-local static one
// would be destroyed among the exit handlers, after the Qt state that its destructor
// still uses (the font cache), and end the run with a segmentation fault.
void app() {
    if (QGuiApplication::instance() == nullptr) std::abort();
}

DesignState defaultProject() {
    DesignState s;
    const QString data = QStringLiteral(STAVREX_SOURCE_DIR "/data/");
    ReadMaterialFile(s, data + "EC5Material.csv");
    ReadSetupFile(s, data + "Stavrexsetup.csv");
    ApplySetup(s);
    s.language = "Eng";
    s.reportTitle = "Calculation of columns according to EC5";
    s.versionText = "Version  1.3.0";
    SetDefaultProjectState(s);
    recalculate(s);
    return s;
}

void BM_ExportReportPdf(benchmark::State& state) {
    app();
    const DesignState s = defaultProject();
    const ReportContext ctx = MakeReportContext(QDateTime::currentDateTime(), '.', "notice");
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    for (auto _ : state) {
        const ReportOutcome out = ExportReportPdf(path, s, ctx);
        if (!out.ok) state.SkipWithError(out.error.c_str());
    }
}
BENCHMARK(BM_ExportReportPdf)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PaintReportInMemory(benchmark::State& state) {
    app();
    const DesignState s = defaultProject();
    const ReportContext ctx = MakeReportContext(QDateTime::currentDateTime(), '.', "notice");
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        SetUpReportPdf(writer);
        QPainter painter(&writer);
        const ReportOutcome out = PaintReport(painter, s, ctx);
        painter.end();
        if (!out.ok) state.SkipWithError(out.error.c_str());
        benchmark::DoNotOptimize(buffer.size());
    }
}
BENCHMARK(BM_PaintReportInMemory)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
