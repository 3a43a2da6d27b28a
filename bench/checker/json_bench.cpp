// The JSON object of one checked column (stavrex-check --json): the walk written as text,
// and the numbers of it alone (the shortest decimal that reads back as each Single).
//   column       a column of the default project with its loads
//   fire_cases   with fire design and three load cases (their combinations and the
//                accidental ones besides)
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/check_column.h"
#include "cli/check_output.h"

namespace {

using namespace stavrex::cli;

const CheckData& data() {
    static const CheckData d = [] {
        CheckData loaded;
        if (!loadCheckData(STAVREX_BENCH_SHARE, loaded, nullptr)) std::abort();
        return loaded;
    }();
    return d;
}

void writeJson(benchmark::State& state, const std::vector<std::string>& args) {
    const CheckResult r = checkColumn(data(), parseCommandLine(args));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream out;
        writeCheckJson(out, data(), r);
        bytes += out.str().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void BM_JsonOfAColumn(benchmark::State& state) { writeJson(state, {"--b", "98", "--h", "198", "--N", "40"}); }
BENCHMARK(BM_JsonOfAColumn);

void BM_JsonOfAColumnWithFireAndLoadCases(benchmark::State& state) {
    writeJson(state, {"--fire", "30", "--load-case", "G:20:1.5:0", "--load-case", "snow:12:0:0.5", "--load-case",
                      "wind:N=3:Vz=2", "--psi1-fire"});
}
BENCHMARK(BM_JsonOfAColumnWithFireAndLoadCases);

// Singles of every exponent of a column's values, drawn once.
void BM_JsonNumber(benchmark::State& state) {
    std::mt19937 random(1995);
    std::uniform_real_distribution<float> mantissa(1.0f, 10.0f);
    std::uniform_int_distribution<int> exponent(-6, 6);
    std::vector<float> values(4096);
    for (float& v : values) v = mantissa(random) * std::pow(10.0f, static_cast<float>(exponent(random)));
    std::size_t i = 0, length = 0;
    for (auto _ : state) {
        length += jsonNumber(values[i++ & 4095]).size();
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_JsonNumber);

}  // namespace
