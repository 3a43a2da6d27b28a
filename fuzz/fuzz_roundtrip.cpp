// libFuzzer target: the options of stavrex-check, saved as a project file and read back.
#include <cstdlib>
#include <string>

#include "roundtrip_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const stavrex::cli::CheckData checkData = [] {
        stavrex::cli::CheckData d;
        std::string error;
        if (!stavrex::cli::loadCheckData(STAVREX_FUZZ_DATA_FOLDER, d, &error)) std::abort();
        return d;
    }();
    stavrex::fuzz::RoundTripEntry(data, size, checkData);
    return 0;
}
