/*
 * Range-checks the load-duration class before two lookups, a kmod value and a text key, that index
 * five-row tables.
 */
#include "calc/ec5_formulas.h"

#include <cmath>

#include "calc/texts.h"

namespace stavrex::ec5 {

std::optional<float> kmod(int16_t loadDurationClass, int16_t serviceClass) {
    if (loadDurationClass < 1 || loadDurationClass > 5) return std::nullopt;
    // kmodOfClass indexes with the class minus 1 unchecked, so class 0 would read row -1 without
    // the test above.
    return kmodOfClass(loadDurationClass, serviceClass);
}

std::string_view loadDurationName(int16_t loadDurationClass, bool norwegian) {
    static constexpr const char* keys[5] = {"calc.load_duration_1", "calc.load_duration_2", "calc.load_duration_3",
                                            "calc.load_duration_4", "calc.load_duration_5"};
    if (loadDurationClass < 1 || loadDurationClass > 5) return {};
    // Class 5 reads keys[4], the last entry.
    return textFor(keys[loadDurationClass - 1], norwegian);
}

}  // namespace stavrex::ec5
