// libFuzzer target: the reader of the table of available sections.
#include "reader_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    stavrex::fuzz::SectionReaderEntry(data, size);
    return 0;
}
