// libFuzzer target: the setup file reader.
#include "reader_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    stavrex::fuzz::SetupReaderEntry(data, size);
    return 0;
}
