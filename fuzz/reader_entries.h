#pragma once
// One entry per reader of outside files: the bytes of one file go through the reader
// and, where there is one, through its writer and back. Used by the libFuzzer targets
// and by the test that replays the seed corpus. Each returns true when the reader
// accepted the bytes as a good file.
#include <cstddef>
#include <cstdint>

namespace stavrex::fuzz {

bool ProjectReaderEntry(const uint8_t* data, std::size_t size);
bool MaterialReaderEntry(const uint8_t* data, std::size_t size);
bool SetupReaderEntry(const uint8_t* data, std::size_t size);
bool SectionReaderEntry(const uint8_t* data, std::size_t size);
bool ActionsReaderEntry(const uint8_t* data, std::size_t size);
bool CodeReaderEntry(const uint8_t* data, std::size_t size);

}  // namespace stavrex::fuzz
