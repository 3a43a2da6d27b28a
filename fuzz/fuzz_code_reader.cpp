// libFuzzer target: the reader of code set files (*.stvcode).
#include "reader_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    stavrex::fuzz::CodeReaderEntry(data, size);
    return 0;
}
