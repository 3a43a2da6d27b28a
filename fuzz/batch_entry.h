#pragma once
// The entry of the batch table fuzz target: the bytes of one table go through the batch
// reader, the checker and the writer. Used by the libFuzzer target and by the test that
// replays the seed corpus. Returns true when the header was accepted.
#include <cstddef>
#include <cstdint>

#include "cli/check_column.h"

namespace stavrex::fuzz {

bool BatchEntry(const uint8_t* data, std::size_t size, const cli::CheckData& checkData);

}  // namespace stavrex::fuzz
