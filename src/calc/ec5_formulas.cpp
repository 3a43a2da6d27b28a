#include "calc/ec5_formulas.h"

#include <cmath>

namespace stavrex::ec5 {

std::optional<float> kmod(int16_t loadDurationClass, int16_t serviceClass) {
    if (loadDurationClass < 1 || loadDurationClass > 5) return std::nullopt;
    return kmodOfClass(loadDurationClass, serviceClass);
}

std::string_view loadDurationName(int16_t loadDurationClass, bool norwegian) {
    static constexpr std::string_view nor[5] = {"Permanent", "Langtidslast", "Halvårslast", "Korttidslast",
                                                "Øyeblikkslast"};
    static constexpr std::string_view eng[5] = {"Permanent", "Long term", "Medium term", "Short term", "Instantaneous"};
    if (loadDurationClass < 1 || loadDurationClass > 5) return {};
    return norwegian ? nor[loadDurationClass - 1] : eng[loadDurationClass - 1];
}

}  // namespace stavrex::ec5
