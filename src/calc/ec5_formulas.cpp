#include "calc/ec5_formulas.h"

#include <cmath>

namespace stavrex::ec5 {

std::optional<float> kmod(int16_t loadDurationClass, int16_t serviceClass) {
    // Rows: load-duration class 1..5; columns: service class 1, 2, 3.
    static constexpr float table[5][3] = {
        {0.60f, 0.60f, 0.50f},
        {0.70f, 0.70f, 0.55f},
        {0.80f, 0.80f, 0.65f},
        {0.90f, 0.90f, 0.70f},
        {1.10f, 1.10f, 0.90f},
    };
    if (loadDurationClass < 1 || loadDurationClass > 5) return std::nullopt;
    const int col = (serviceClass == 1) ? 0 : (serviceClass == 2) ? 1 : 2;
    return table[loadDurationClass - 1][col];
}

std::string_view loadDurationName(int16_t loadDurationClass, bool norwegian) {
    static constexpr std::string_view nor[5] = {"Permanent", "Langtidslast", "Halvårslast", "Korttidslast",
                                                "Øyeblikkslast"};
    static constexpr std::string_view eng[5] = {"Permanent", "Long term", "Medium term", "Short term",
                                                "Instantaneous"};
    if (loadDurationClass < 1 || loadDurationClass > 5) return {};
    return norwegian ? nor[loadDurationClass - 1] : eng[loadDurationClass - 1];
}

float sizeFactor(float dim, double limit, double exponent, float cap) {
    if (static_cast<double>(dim) >= limit) return 1.0f;
    const double p = std::pow(limit / static_cast<double>(dim), exponent);
    if (!std::isfinite(p)) return static_cast<float>(p);
    if (p >= static_cast<double>(cap)) return cap;
    return static_cast<float>(p);
}

float khSolidTimber(float dim) { return sizeFactor(dim, 150.0, 0.2, 1.3f); }
float khGlulam(float dim) { return sizeFactor(dim, 600.0, 0.1, 1.1f); }

float relativeSlenderness(float fc0k, float E0_05, float lambda) {
    return static_cast<float>(std::sqrt(static_cast<double>(fc0k) / E0_05) * (static_cast<double>(lambda) / 3.14));
}

float bucklingK(float beta_c, float lambdaRel) {
    const double l = lambdaRel;
    return static_cast<float>(0.5 * (1.0 + beta_c * (l - 0.3) + l * l));
}

float reductionKc(float k, float lambdaRel) {
    const double kd = k;
    const double l = lambdaRel;
    return static_cast<float>(1.0 / (kd + std::sqrt(kd * kd - l * l)));
}

float effectiveLength(float lef_factor, float L_vipp, int16_t loadPoint, float h) {
    // Stored after each line, as the value is kept between them.
    float lef = static_cast<float>(static_cast<double>(lef_factor) * L_vipp);
    if (loadPoint == 0) lef = static_cast<float>(lef + 2.0 * h / 1000.0);
    if (loadPoint == 1) lef = static_cast<float>(lef - 0.5 * h / 1000.0);
    return lef;
}

float sigmaMcrit(float b, float h, float E0_05, float lef) {
    const double bd = b;
    return static_cast<float>(0.78 * bd * bd * E0_05 / (static_cast<double>(lef) * 1000.0 * h));
}

float kcrit(float lambdaRelM) {
    if (lambdaRelM <= 0.75f) return 1.0f;
    if (lambdaRelM < 1.4f) return static_cast<float>(1.56 - 0.75 * static_cast<double>(lambdaRelM));
    const double l = lambdaRelM;
    return static_cast<float>(1.0 / (l * l));
}

}  // namespace stavrex::ec5
