// libFuzzer target: the project file reader, with a mutation that mends the extension
// block's lengths and CRC (project_mutator.h), so that its sections are fuzzed too.
#include "project_mutator.h"
#include "reader_entries.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    stavrex::fuzz::ProjectReaderEntry(data, size);
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    return stavrex::fuzz::MutateProjectFile(data, size, maxSize, seed, LLVMFuzzerMutate);
}
