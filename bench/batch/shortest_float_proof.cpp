// Compares writeShortestFloat (the batch's writer of numbers, src/cli/shortest_float.h)
// with std::to_chars over all 2^32 Singles, with the point and with the comma, on every
// core; prints the first differences and how many there were. Exit status 0 when there
// were none. Takes some seconds on 15 cores:
//   build/bin/shortest_float_proof
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "cli/shortest_float.h"

int main() {
    using stavrex::cli::kShortestFloatRoom;
    using stavrex::cli::writeShortestFloat;
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<unsigned long long> differences{0};
    std::mutex printing;
    std::vector<std::thread> workers;
    for (unsigned k = 0; k < threads; ++k) {
        workers.emplace_back([&, k] {
            unsigned long long found = 0;
            for (std::uint64_t i = k; i < (std::uint64_t{1} << 32); i += threads) {
                const auto bits = static_cast<std::uint32_t>(i);
                float v;
                std::memcpy(&v, &bits, sizeof v);
                char expected[64], got[kShortestFloatRoom + 8];
                char* const end = std::to_chars(expected, expected + sizeof expected, v).ptr;
                const char mark = (bits & 1) != 0 ? ',' : '.';
                if (mark != '.') std::replace(expected, end, '.', mark);
                char* const gotEnd = writeShortestFloat(got, v, mark);
                if (end - expected == gotEnd - got &&
                    std::memcmp(expected, got, static_cast<std::size_t>(end - expected)) == 0)
                    continue;
                if (++found <= 3) {
                    std::lock_guard<std::mutex> lock(printing);
                    std::printf("%08x: %.*s, std::to_chars: %.*s\n", bits, static_cast<int>(gotEnd - got), got,
                                static_cast<int>(end - expected), expected);
                }
            }
            differences += found;
        });
    }
    for (std::thread& t : workers) t.join();
    std::printf("%llu of 2^32 Singles written otherwise than by std::to_chars\n", differences.load());
    return differences == 0 ? 0 : 1;
}
