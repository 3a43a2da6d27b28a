// libFuzzer target: the project file reader.
#include "reader_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    stavrex::fuzz::ProjectReaderEntry(data, size);
    return 0;
}
