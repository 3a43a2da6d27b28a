// Project file write and read-and-apply (goal: a median below 100 us each, for the
// default project's file of about 6 kB), and the number reader.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "calc/recalculate.h"
#include "files/material_file.h"
#include "files/number_reading.h"
#include "files/project_file.h"
#include "files/setup_file.h"

namespace stavrex {
namespace {

QString shipped(const char* name) {
    const char* share = std::getenv("STAVREX_BUILD_SHARE");
    return (share ? QString::fromUtf8(share) : QDir::currentPath() + "/../share/stavrex") + "/" + name;
}

DesignState startedState() {
    DesignState s;
    ReadMaterialFile(s, shipped(kMaterialFileName));
    ReadSetupFile(s, shipped(kSetupFileName));
    ApplySetup(s);
    SetDefaultProjectState(s);
    recalculate(s);
    return s;
}

void BM_EncodeProject(benchmark::State& st) {
    const DesignState s = startedState();
    for (auto _ : st) benchmark::DoNotOptimize(EncodeProjectFile(ProjectFromState(s)));
}
BENCHMARK(BM_EncodeProject);

// A temporary folder on the disk of the temporary folder, or in memory (tmpfs): the
// save's flush to disk (fsync) and rename dominate on a disk, so the in-memory case
// measures the program's own work.
QString benchFolder(bool inMemory) {
    if (inMemory && QDir(QStringLiteral("/dev/shm")).exists()) return QStringLiteral("/dev/shm/stavrex-bench-XXXXXX");
    return QDir::tempPath() + QStringLiteral("/stavrex-bench-XXXXXX");
}

// The whole save: encode, temporary file, write, flush, replace.
void BM_WriteProjectFile(benchmark::State& st) {
    const DesignState s = startedState();
    QTemporaryDir dir(benchFolder(st.range(0) != 0));
    const QString path = dir.path() + "/bench.stvx";
    for (auto _ : st) {
        if (!WriteProjectFile(s, path).ok) st.SkipWithError("write failed");
    }
    st.counters["bytes"] = static_cast<double>(EncodeProjectFile(ProjectFromState(s)).size());
}
BENCHMARK(BM_WriteProjectFile)->ArgName("tmpfs")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The whole open without the window: read the file, check it, put it into the state.
void BM_ReadAndApplyProjectFile(benchmark::State& st) {
    DesignState s = startedState();
    QTemporaryDir dir(benchFolder(st.range(0) != 0));
    const QString path = dir.path() + "/bench.stvx";
    WriteProjectFile(s, path);
    for (auto _ : st) {
        const ProjectReadResult r = ReadProjectFile(path);
        if (!r.ok()) st.SkipWithError("read failed");
        ApplyProjectFile(s, r.file);
        benchmark::DoNotOptimize(s.matLast);
    }
}
BENCHMARK(BM_ReadAndApplyProjectFile)->ArgName("tmpfs")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ReadNumber(benchmark::State& st) {
    for (auto _ : st) {
        benchmark::DoNotOptimize(ReadNumber(" 2,5"));
        benchmark::DoNotOptimize(ReadNumber("13800"));
        benchmark::DoNotOptimize(ReadNumber("1.25E-1"));
    }
}
BENCHMARK(BM_ReadNumber);

}  // namespace
}  // namespace stavrex
