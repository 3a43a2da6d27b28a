#pragma once
// The entry of the round-trip fuzz target: the bytes are the arguments of stavrex-check,
// one a line. What the options accept and the checker would save is read back from the
// project file to the same state. Used by the libFuzzer target and by the test that
// replays its seed corpus. Returns true when the options were accepted.
#include <cstddef>
#include <cstdint>

#include "cli/check_column.h"

namespace stavrex::fuzz {

bool RoundTripEntry(const uint8_t* data, std::size_t size, const cli::CheckData& checkData);

}  // namespace stavrex::fuzz
