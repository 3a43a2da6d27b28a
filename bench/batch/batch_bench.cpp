// Throughput of the batch checker: columns per second over generated tables, read from
// a file and written to a file as stavrex-check --batch does it, and the peak resident
// memory after each run (it must not grow with the number of rows). The table is
// written to a temporary file before the timing; each run reads it and writes the
// result table to a new file, whose size is checked.
//   grid    a parametric study: every combination of material, b, h, L, N and My, the
//           last column changing fastest, as a study is written
//   random  every field of every row drawn anew from the same short lists
//   unique  as random, with N, My, Ly and Lz written with decimals that never repeat
//           (no value is met twice: the worst case for reuse)
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <istream>
#include <map>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/batch.h"
// The same source measures a build of the batch from before --jobs, for comparing both
// in one run.
#if __has_include("cli/batch_table.h")
#define STAVREX_BATCH_JOBS
#endif
#include "cli/check_column.h"

namespace {

using namespace stavrex::cli;

const std::vector<std::vector<std::string>> kValues = {
    {"C18", "C24", "C30", "GL24H", "GL28C", "GL30C", "GL32H", "D30"},
    {"48", "73", "98", "115", "140", "165", "190", "215", "240", "265"},
    {"0", "45", "90", "135", "180"},  // h - b
    {"2,4", "3", "3.6", "4.2", "4.8"},
    {"5", "10", "20", "40", "60", "80", "100", "150", "200", "300"},
    {"0", "1", "2", "4", "6", "8", "10", "12.5", "15", "20"},
};

// A CSV table of `rows` columns written while it is read.
class GeneratedTable : public std::streambuf {
public:
    enum class Shape { Grid, Random, Unique };

    GeneratedTable(long rows, Shape shape)
        : rows_(rows), random_(shape != Shape::Grid), unique_(shape == Shape::Unique) {
        buf_ = "material;b;h;Ly;Lz;N;My\n";
        setg(buf_.data(), buf_.data(), buf_.data() + buf_.size());
    }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        buf_.clear();
        for (int k = 0; k < 512 && next_ < rows_; ++k, ++next_) appendRow();
        if (buf_.empty()) return traits_type::eof();
        setg(buf_.data(), buf_.data(), buf_.data() + buf_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    std::size_t pick(std::size_t column) {
        const std::size_t n = kValues[column].size();
        if (random_) {
            seed_ = seed_ * 6364136223846793005ULL + 1442695040888963407ULL;
            return static_cast<std::size_t>(seed_ >> 33) % n;
        }
        // Mixed-radix digits of the row number, the last column fastest.
        long r = next_;
        for (std::size_t c = kValues.size() - 1; c > column; --c) r /= static_cast<long>(kValues[c].size());
        return static_cast<std::size_t>(r % static_cast<long>(n));
    }

    // A decimal of the row number that no other row has, around base.
    void appendUnique(int base) {
        buf_ += std::to_string(base + next_ / 1000000);
        buf_ += '.';
        std::string frac = std::to_string(next_ % 1000000);
        buf_.append(6 - frac.size(), '0');
        buf_ += frac;
    }

    void appendRow() {
        std::array<std::size_t, 6> i{};
        for (std::size_t c = 0; c < i.size(); ++c) i[c] = pick(c);
        const int b = std::stoi(kValues[1][i[1]]);
        const int h = b + std::stoi(kValues[2][i[2]]);
        if (unique_) {
            buf_ += kValues[0][i[0]];
            buf_ += ';';
            buf_ += kValues[1][i[1]];
            buf_ += ';';
            buf_ += std::to_string(h);
            for (int base : {3, 1, 20, 2}) {
                buf_ += ';';
                appendUnique(base);
            }
            buf_ += '\n';
            return;
        }
        buf_ += kValues[0][i[0]];
        buf_ += ';';
        buf_ += kValues[1][i[1]];
        buf_ += ';';
        buf_ += std::to_string(h);
        buf_ += ';';
        buf_ += kValues[3][i[3]];
        buf_ += ';';
        buf_ += kValues[3][(i[3] + 2) % kValues[3].size()];
        buf_ += ';';
        buf_ += kValues[4][i[4]];
        buf_ += ';';
        buf_ += kValues[5][i[5]];
        buf_ += '\n';
    }

    long rows_;
    bool random_;
    bool unique_;
    long next_ = 0;
    std::uint64_t seed_ = 12345;
    std::string buf_;
};

const CheckData& data() {
    static const CheckData d = [] {
        CheckData x;
        std::string error;
        if (!loadCheckData(STAVREX_BENCH_SHARE, x, &error)) std::fprintf(stderr, "%s\n", error.c_str());
        return x;
    }();
    return d;
}

double peakRssMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// A temporary folder for the tables of the run, removed at exit.
struct ScratchFolder {
    std::string path;
    ScratchFolder() {
        const char* tmp = std::getenv("TMPDIR");
        path = std::string(tmp && *tmp ? tmp : "/tmp") + "/stavrex_batch_bench_XXXXXX";
        if (!mkdtemp(path.data())) std::abort();
    }
    ~ScratchFolder() {
        const std::string cmd = "rm -rf '" + path + "'";
        if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", path.c_str());
    }
};

const std::string& scratchFolder() {
    static const ScratchFolder folder;
    return folder.path;
}

// The table of `rows` rows of a shape as a file, written once per process.
const std::string& tableFile(long rows, GeneratedTable::Shape shape) {
    static std::map<std::pair<long, int>, std::string> files;
    std::string& path = files[{rows, static_cast<int>(shape)}];
    if (path.empty()) {
        path =
            scratchFolder() + "/table_" + std::to_string(static_cast<int>(shape)) + "_" + std::to_string(rows) + ".csv";
        GeneratedTable table(rows, shape);
        std::istream in(&table);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << in.rdbuf();
    }
    return path;
}

void runTable(benchmark::State& state, GeneratedTable::Shape shape) {
    const long rows = state.range(0);
    const std::string& input = tableFile(rows, shape);
    const std::string output = scratchFolder() + "/result.csv";
    const CommandLine base;
#ifdef STAVREX_BATCH_JOBS
    BatchSettings settings;
    settings.jobs = static_cast<int>(state.range(1));
#endif
    long long checked = 0;
    long long written = 0;
    for (auto _ : state) {
        // The result of the run before is removed untimed: truncating it would measure the
        // kernel freeing some 100 MiB of cached pages, not the batch.
        state.PauseTiming();
        std::remove(output.c_str());
        state.ResumeTiming();
        std::ifstream in(input, std::ios::binary);
        std::ofstream out(output, std::ios::binary | std::ios::trunc);
#ifdef STAVREX_BATCH_JOBS
        const BatchSummary s = runBatch(in, out, data(), base, settings);
#else
        const BatchSummary s = runBatch(in, out, data(), base);
#endif
        out.close();
        checked += s.rows;
        if (s.rows != rows || s.errors != 0) state.SkipWithError("rows lost or refused");
        if (!out) state.SkipWithError("the result table could not be written");
        std::ifstream back(output, std::ios::binary | std::ios::ate);
        written = static_cast<long long>(back.tellg());
        if (written < rows * 40) state.SkipWithError("the result table is too short");
    }
    state.SetItemsProcessed(checked);
    state.counters["peak_rss_MiB"] = peakRssMiB();
    state.counters["output_MiB"] = static_cast<double>(written) / (1 << 20);
}

void BM_BatchGrid(benchmark::State& state) { runTable(state, GeneratedTable::Shape::Grid); }
void BM_BatchRandom(benchmark::State& state) { runTable(state, GeneratedTable::Shape::Random); }
void BM_BatchUnique(benchmark::State& state) { runTable(state, GeneratedTable::Shape::Unique); }

}  // namespace

// Every table is timed alike: five runs each, on the wall clock.
static void tableRuns(benchmark::internal::Benchmark* b) {
#ifdef STAVREX_BATCH_JOBS
    // Arguments: rows, jobs. 100k before 1M rows: the peak memory after the longer run
    // shows any growth. Then the 1M table on 15 threads, as --jobs 15 runs it.
    b->Args({100000, 1})->Args({1000000, 1})->Args({1000000, 15});
#else
    b->Arg(100000)->Arg(1000000);
#endif
    b->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
}

BENCHMARK(BM_BatchGrid)->Apply(tableRuns);
BENCHMARK(BM_BatchRandom)->Apply(tableRuns);
BENCHMARK(BM_BatchUnique)->Apply(tableRuns);
