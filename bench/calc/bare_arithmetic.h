#pragma once
// The yardstick of the recalculation benchmark: the arithmetic of one check of the
// default project (a rectangle of solid timber in compression with bending about y,
// lateral torsional buckling checked) written out inline on plain values, with no design
// state, no guard, no check of finiteness and no table, every result stored. Each
// expression is formed as the program forms it (double intermediates, Single results),
// so that both give the same numbers; the benchmark compares them.
#include <cmath>

namespace stavrex::bench {

struct BareInputs {
    float b, h, Ly, Lz, beta_y, beta_z, L_vipp, lef_factor, N, My, Mz, kc90_top, kc90_bunn, ksys;
    float kmod, gammaM, fmk, fc0k, fc90k, E0_05;
};

struct BareResults {
    float A, Iy, Iz, Wy, Wz, iy, iz, kh_y, kh_z, km;
    float fmd_y, fmd_z, fc0d, fc90d;
    float sigma_c0d, sigma_myd, sigma_mzd;
    float Lk_y, Lk_z, beta_c;
    float lambda_y, lambda_rel_y, k_y, kc_y, lambda_z, lambda_rel_z, k_z, kc_z;
    float lef, sigma_mcrit, lambda_rel_m, kcrit;
    float fc90d_top, fc90d_bunn;
    float u623_c, u623_my, u623_mz, Uf_623, u624_c, u624_my, u624_mz, Uf_624;
    float Uf_top, Uf_bunn;
    float u635_m, u635_c, Uf_635;
};

inline float bareSizeFactor(float dim) {
    if (static_cast<double>(dim) >= 150.0) return 1.0f;
    const double p = std::pow(150.0 / static_cast<double>(dim), 0.2);
    return p >= 1.3 ? 1.3f : static_cast<float>(p);
}

// With sizeFactors the size factors are computed (two powers); without, r.kh_y and r.kh_z
// are taken as they are (what a recalculation of an unchanged section reuses).
template <bool sizeFactors>
inline void bareDefaultProjectCheck(const BareInputs& in, BareResults& r) {
    const double b = in.b, h = in.h;
    r.Iy = static_cast<float>(b * h * h * h / 12.0);
    r.Wy = static_cast<float>(r.Iy / (h / 2.0));
    r.Iz = static_cast<float>(h * b * b * b / 12.0);
    r.Wz = static_cast<float>(r.Iz / (b / 2.0));
    r.A = static_cast<float>(h * b);
    r.iy = static_cast<float>(std::sqrt(static_cast<double>(r.Iy) / r.A));
    r.iz = static_cast<float>(std::sqrt(static_cast<double>(r.Iz) / r.A));
    if (sizeFactors) {
        r.kh_y = bareSizeFactor(in.h);
        r.kh_z = bareSizeFactor(in.b);
    }
    r.km = 0.7f;
    const double kmod = in.kmod;
    r.fmd_y = static_cast<float>(kmod * in.fmk * in.ksys * r.kh_y / in.gammaM);
    r.fmd_z = static_cast<float>(kmod * in.fmk * in.ksys * r.kh_z / in.gammaM);
    r.fc0d = static_cast<float>(kmod * in.fc0k * in.ksys / in.gammaM);
    r.fc90d = static_cast<float>(kmod * in.fc90k * in.ksys / in.gammaM);
    r.sigma_c0d = static_cast<float>(static_cast<double>(in.N) * 1000.0 / r.A);
    r.sigma_myd = static_cast<float>(1e6 * std::fabs(in.My) / r.Wy);
    r.sigma_mzd = static_cast<float>(1e6 * std::fabs(in.Mz) / r.Wz);
    r.Lk_y = static_cast<float>(static_cast<double>(in.beta_y) * in.Ly);
    r.Lk_z = static_cast<float>(static_cast<double>(in.beta_z) * in.Lz);
    r.beta_c = 0.2f;
    const double root = std::sqrt(static_cast<double>(in.fc0k) / in.E0_05);
    const auto axis = [&](float Lk, float i, float& lambda, float& lambdaRel, float& k, float& kc) {
        lambda = static_cast<float>(static_cast<double>(Lk) * 1000.0 / i);
        lambdaRel = static_cast<float>(root * (static_cast<double>(lambda) / 3.14));
        const double l = lambdaRel;
        k = static_cast<float>(0.5 * (1.0 + r.beta_c * (l - 0.3) + l * l));
        const double kd = k;
        const double c = 1.0 / (kd + std::sqrt(kd * kd - l * l));
        kc = static_cast<double>(lambda) < 0.001 || c > 1.0 ? 1.0f : static_cast<float>(c);
    };
    axis(r.Lk_y, r.iy, r.lambda_y, r.lambda_rel_y, r.k_y, r.kc_y);
    axis(r.Lk_z, r.iz, r.lambda_z, r.lambda_rel_z, r.k_z, r.kc_z);
    float lef = static_cast<float>(static_cast<double>(in.lef_factor) * in.L_vipp);
    r.lef = static_cast<float>(lef + 2.0 * h / 1000.0);
    r.sigma_mcrit = static_cast<float>(0.78 * b * b * in.E0_05 / (static_cast<double>(r.lef) * 1000.0 * h));
    r.lambda_rel_m = static_cast<float>(std::sqrt(static_cast<double>(in.fmk) / r.sigma_mcrit));
    const double lm = r.lambda_rel_m;
    r.kcrit = r.lambda_rel_m <= 0.75f ? 1.0f
              : r.lambda_rel_m < 1.4f ? static_cast<float>(1.56 - 0.75 * lm)
                                      : static_cast<float>(1.0 / (lm * lm));
    r.fc90d_top = static_cast<float>(static_cast<double>(in.kc90_top) * in.fc90k * kmod * in.ksys / in.gammaM);
    r.fc90d_bunn = static_cast<float>(static_cast<double>(in.kc90_bunn) * in.fc90k * kmod * in.ksys / in.gammaM);
    const auto ratio = [](float s, float f) { return static_cast<float>(static_cast<double>(s) / f); };
    const auto kmRatio = [](float km, float s, float f) { return static_cast<float>(static_cast<double>(km) * s / f); };
    const auto bucklingRatio = [](float s, float kc, float f) {
        return static_cast<float>(static_cast<double>(s) / (static_cast<double>(kc) * f));
    };
    const auto sum = [](float c, float my, float mz) { return static_cast<float>(static_cast<double>(my) + c + mz); };
    r.u623_c = bucklingRatio(r.sigma_c0d, r.kc_y, r.fc0d);
    r.u623_my = ratio(r.sigma_myd, r.fmd_y);
    r.u623_mz = kmRatio(r.km, r.sigma_mzd, r.fmd_z);
    r.Uf_623 = sum(r.u623_c, r.u623_my, r.u623_mz);
    r.u624_c = bucklingRatio(r.sigma_c0d, r.kc_z, r.fc0d);
    r.u624_my = kmRatio(r.km, r.sigma_myd, r.fmd_y);
    r.u624_mz = ratio(r.sigma_mzd, r.fmd_z);
    r.Uf_624 = sum(r.u624_c, r.u624_my, r.u624_mz);
    r.Uf_top = ratio(r.sigma_c0d, r.fc90d_top);
    r.Uf_bunn = ratio(r.sigma_c0d, r.fc90d_bunn);
    const double q = static_cast<double>(r.sigma_myd) / (static_cast<double>(r.kcrit) * r.fmd_y);
    r.u635_m = static_cast<float>(q * q);
    r.u635_c = bucklingRatio(r.sigma_c0d, r.kc_z, r.fc0d);
    r.Uf_635 = static_cast<float>(static_cast<double>(r.u635_c) + r.u635_m);
}

}  // namespace stavrex::bench
