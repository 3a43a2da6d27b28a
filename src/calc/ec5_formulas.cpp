#include "calc/ec5_formulas.h"

#include <cmath>

#include "calc/texts.h"

namespace stavrex::ec5 {

std::optional<float> kmod(int16_t loadDurationClass, int16_t serviceClass) {
    // Rows: load-duration class 1..5; columns: service class 1, 2, 3.
    static constexpr float table[5][3] = {
        {0.60f, 0.60f, 0.50f}, {0.70f, 0.70f, 0.55f}, {0.80f, 0.80f, 0.65f},
        {0.90f, 0.90f, 0.70f}, {1.10f, 1.10f, 0.90f},
    };
    if (loadDurationClass < 1 || loadDurationClass > 5) return std::nullopt;
    const int col = (serviceClass == 1) ? 0 : (serviceClass == 2) ? 1 : 2;
    return table[loadDurationClass - 1][col];
}

std::string_view loadDurationName(int16_t loadDurationClass, bool norwegian) {
    static constexpr const char* keys[5] = {"calc.load_duration_1", "calc.load_duration_2", "calc.load_duration_3",
                                            "calc.load_duration_4", "calc.load_duration_5"};
    if (loadDurationClass < 1 || loadDurationClass > 5) return {};
    return textFor(keys[loadDurationClass - 1], norwegian);
}

}  // namespace stavrex::ec5
