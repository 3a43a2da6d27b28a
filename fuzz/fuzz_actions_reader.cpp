// libFuzzer target: the reader of the second setup file (the partial factors on actions).
#include "reader_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    stavrex::fuzz::ActionsReaderEntry(data, size);
    return 0;
}
