#pragma once
// The one table of code checks. Every code check of the column is a row: its id, its
// name as shown, its clause, the result key of its utilisation, its family, when it
// applies and the results it reads. The verdict, the combinations, sizing, the fire
// check, the window, the report, the checker's text and JSON, and the batch walk it.
// Adding a check is a row here, its formula function (ec5_formulas.h) and its piece of
// the pictures and the report.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

#include "calc/design_state.h"

namespace stavrex {

enum class CheckId : int16_t {
    None = 0,
    Eq619,
    Eq620,
    Eq623,
    Eq624,
    Eq63Top,
    Eq63Base,
    Eq635,
    Eq617,
    Eq618,
    Eq611,
    Eq612,
    Eq633,
    Eq619Fire,
    Eq620Fire,
    Eq623Fire,
    Eq624Fire,
    Eq635Fire,
    Eq617Fire,
    Eq618Fire,
    Eq611Fire,
    Eq612Fire,
    Eq633Fire,
    Eq613z,
    Eq613y,
    Eq613zFire,
    Eq613yFire,
};

enum class CheckFamily : int16_t { Member, Bearing, Stability, Fire };

// How the terms of a check are shown: "a + b + c" (a sum of utilisations) or
// "sigma / f" (a stress over a strength).
enum class TermForm : int16_t { Sum, Ratio };

// The numbers of one check: its utilisation and the terms it is formed from.
struct CheckValues {
    float Uf = 0;
    std::array<float, 3> term{};
    int16_t terms = 0;
};

// What a check reads: the normal results and the fire results of the same column.
struct CheckSource {
    const DesignResults& normal;
    const FireResults& fire;
};

struct CheckRow {
    CheckId id;
    const char* name;    // as shown: "6.23", "6.3 top", "6.35 fire"
    const char* clause;  // of EN 1995-1-1 (the fire rows by EN 1995-1-2 4.2.2)
    const char* ufKey;   // the utilisation's result name (JSON, batch column): "Uf_623", "Uf_623_fi"
    CheckFamily family;
    TermForm form;
    bool (*applies)(const CheckSource&);
    CheckValues (*values)(const CheckSource&);
};

constexpr int kCheckCount = 26;

namespace checks_detail {
using Src = const CheckSource&;

constexpr CheckValues sum3(float Uf, float a, float b, float c) { return {Uf, {a, b, c}, 3}; }
constexpr CheckValues sum2(float Uf, float a, float b) { return {Uf, {a, b, 0}, 2}; }
constexpr CheckValues ratio(float Uf, float stress, float strength) { return {Uf, {stress, strength, 0}, 2}; }

constexpr bool group619(Src s) { return s.normal.memberGroup == MemberGroup::Eq619_620; }
constexpr bool group623(Src s) { return s.normal.memberGroup == MemberGroup::Eq623_624; }
// The bearing checks belong to a column in compression whose member check was made.
constexpr bool bearing(Src s) {
    return s.normal.memberGroup == MemberGroup::Eq619_620 || s.normal.memberGroup == MemberGroup::Eq623_624;
}
constexpr bool group617(Src s) { return s.normal.memberGroup == MemberGroup::Eq617_618; }
constexpr bool group611(Src s) { return s.normal.memberGroup == MemberGroup::Eq611_612; }

constexpr bool fireDone(Src s) { return s.fire.status.outcome == FireOutcome::Completed; }
constexpr bool fire619(Src s) { return fireDone(s) && s.fire.memberGroup == MemberGroup::Eq619_620; }
// Burnt through, no section is left: the stability checks apply and fail without a value.
constexpr bool fire623(Src s) {
    return (fireDone(s) && s.fire.memberGroup == MemberGroup::Eq623_624) ||
           s.fire.status.outcome == FireOutcome::BurntThrough;
}
constexpr bool fire617(Src s) { return fireDone(s) && s.fire.memberGroup == MemberGroup::Eq617_618; }
constexpr bool fire611(Src s) { return fireDone(s) && s.fire.memberGroup == MemberGroup::Eq611_612; }
constexpr bool burnt(Src s) { return s.fire.status.outcome == FireOutcome::BurntThrough; }
constexpr float kNoValue = std::numeric_limits<float>::quiet_NaN();

}  // namespace checks_detail

// The rows: the normal design first, then fire. The compression checks (6.19 to 6.35)
// come before those of a column without compression (6.17, 6.18, 6.11, 6.12, 6.33), which
// never apply beside them, so that the batch's columns of the compression checks keep
// their places.
inline constexpr std::array<CheckRow, kCheckCount> kCheckTable{{
    {CheckId::Eq619, "6.19", "EN 1995-1-1 6.2.4, Eq. (6.19)", "Uf_619", CheckFamily::Member, TermForm::Sum,
     checks_detail::group619,
     [](checks_detail::Src s) {
         return checks_detail::sum3(s.normal.Uf_619, s.normal.u619_c, s.normal.u619_my, s.normal.u619_mz);
     }},
    {CheckId::Eq620, "6.20", "EN 1995-1-1 6.2.4, Eq. (6.20)", "Uf_620", CheckFamily::Member, TermForm::Sum,
     checks_detail::group619,
     [](checks_detail::Src s) {
         return checks_detail::sum3(s.normal.Uf_620, s.normal.u620_c, s.normal.u620_my, s.normal.u620_mz);
     }},
    {CheckId::Eq623, "6.23", "EN 1995-1-1 6.3.2(3), Eq. (6.23)", "Uf_623", CheckFamily::Stability, TermForm::Sum,
     checks_detail::group623,
     [](checks_detail::Src s) {
         return checks_detail::sum3(s.normal.Uf_623, s.normal.u623_c, s.normal.u623_my, s.normal.u623_mz);
     }},
    {CheckId::Eq624, "6.24", "EN 1995-1-1 6.3.2(3), Eq. (6.24)", "Uf_624", CheckFamily::Stability, TermForm::Sum,
     checks_detail::group623,
     [](checks_detail::Src s) {
         return checks_detail::sum3(s.normal.Uf_624, s.normal.u624_c, s.normal.u624_my, s.normal.u624_mz);
     }},
    {CheckId::Eq63Top, "6.3 top", "EN 1995-1-1 6.1.5, Eq. (6.3)", "Uf_top", CheckFamily::Bearing, TermForm::Ratio,
     checks_detail::bearing,
     [](checks_detail::Src s) {
         return checks_detail::ratio(s.normal.Uf_top, s.normal.sigma_c0d, s.normal.fc90d_top);
     }},
    {CheckId::Eq63Base, "6.3 base", "EN 1995-1-1 6.1.5, Eq. (6.3)", "Uf_bunn", CheckFamily::Bearing, TermForm::Ratio,
     checks_detail::bearing,
     [](checks_detail::Src s) {
         return checks_detail::ratio(s.normal.Uf_bunn, s.normal.sigma_c0d, s.normal.fc90d_bunn);
     }},
    {CheckId::Eq635, "6.35", "EN 1995-1-1 6.3.3(6), Eq. (6.35)", "Uf_635", CheckFamily::Stability, TermForm::Sum,
     [](checks_detail::Src s) { return s.normal.ltbCheckComputed; },
     [](checks_detail::Src s) { return checks_detail::sum2(s.normal.Uf_635, s.normal.u635_m, s.normal.u635_c); }},
    {CheckId::Eq617, "6.17", "EN 1995-1-1 6.2.3, Eq. (6.17)", "Uf_617", CheckFamily::Member, TermForm::Sum,
     checks_detail::group617,
     [](checks_detail::Src s) {
         return checks_detail::sum3(s.normal.Uf_617, s.normal.u617_t, s.normal.u617_my, s.normal.u617_mz);
     }},
    {CheckId::Eq618, "6.18", "EN 1995-1-1 6.2.3, Eq. (6.18)", "Uf_618", CheckFamily::Member, TermForm::Sum,
     checks_detail::group617,
     [](checks_detail::Src s) {
         return checks_detail::sum3(s.normal.Uf_618, s.normal.u618_t, s.normal.u618_my, s.normal.u618_mz);
     }},
    {CheckId::Eq611, "6.11", "EN 1995-1-1 6.1.6, Eq. (6.11)", "Uf_611", CheckFamily::Member, TermForm::Sum,
     checks_detail::group611,
     [](checks_detail::Src s) { return checks_detail::sum2(s.normal.Uf_611, s.normal.u611_my, s.normal.u611_mz); }},
    {CheckId::Eq612, "6.12", "EN 1995-1-1 6.1.6, Eq. (6.12)", "Uf_612", CheckFamily::Member, TermForm::Sum,
     checks_detail::group611,
     [](checks_detail::Src s) { return checks_detail::sum2(s.normal.Uf_612, s.normal.u612_my, s.normal.u612_mz); }},
    {CheckId::Eq633, "6.33", "EN 1995-1-1 6.3.3(3), Eq. (6.33)", "Uf_633", CheckFamily::Stability, TermForm::Ratio,
     [](checks_detail::Src s) { return s.normal.ltbBendingComputed; },
     [](checks_detail::Src s) {
         return checks_detail::ratio(s.normal.Uf_633, s.normal.sigma_myd, s.normal.kcrit * s.normal.fmd_y);
     }},
    // Shear, each axis on its own, only where its shear force is above 0.
    {CheckId::Eq613z, "6.13 z", "EN 1995-1-1 6.1.7, Eq. (6.13)", "Uf_613_z", CheckFamily::Member, TermForm::Ratio,
     [](checks_detail::Src s) { return s.normal.shearZComputed; },
     [](checks_detail::Src s) { return checks_detail::ratio(s.normal.Uf_613_z, s.normal.tau_z, s.normal.fvd); }},
    {CheckId::Eq613y, "6.13 y", "EN 1995-1-1 6.1.7, Eq. (6.13)", "Uf_613_y", CheckFamily::Member, TermForm::Ratio,
     [](checks_detail::Src s) { return s.normal.shearYComputed; },
     [](checks_detail::Src s) { return checks_detail::ratio(s.normal.Uf_613_y, s.normal.tau_y, s.normal.fvd); }},
    {CheckId::Eq619Fire, "6.19 fire", "EN 1995-1-2 4.2.2 with EN 1995-1-1 Eq. (6.19)", "Uf_619_fi", CheckFamily::Fire,
     TermForm::Sum, checks_detail::fire619,
     [](checks_detail::Src s) {
         return checks_detail::sum3(s.fire.Uf_619_fi, s.fire.u619_c_fi, s.fire.u619_my_fi, s.fire.u619_mz_fi);
     }},
    {CheckId::Eq620Fire, "6.20 fire", "EN 1995-1-2 4.2.2 with EN 1995-1-1 Eq. (6.20)", "Uf_620_fi", CheckFamily::Fire,
     TermForm::Sum, checks_detail::fire619,
     [](checks_detail::Src s) {
         return checks_detail::sum3(s.fire.Uf_620_fi, s.fire.u620_c_fi, s.fire.u620_my_fi, s.fire.u620_mz_fi);
     }},
    {CheckId::Eq623Fire, "6.23 fire", "EN 1995-1-2 4.2.2 with EN 1995-1-1 Eq. (6.23)", "Uf_623_fi", CheckFamily::Fire,
     TermForm::Sum, checks_detail::fire623,
     [](checks_detail::Src s) {
         if (checks_detail::burnt(s)) return CheckValues{checks_detail::kNoValue, {}, 0};
         return checks_detail::sum3(s.fire.Uf_623_fi, s.fire.u623_c_fi, s.fire.u623_my_fi, s.fire.u623_mz_fi);
     }},
    {CheckId::Eq624Fire, "6.24 fire", "EN 1995-1-2 4.2.2 with EN 1995-1-1 Eq. (6.24)", "Uf_624_fi", CheckFamily::Fire,
     TermForm::Sum, checks_detail::fire623,
     [](checks_detail::Src s) {
         if (checks_detail::burnt(s)) return CheckValues{checks_detail::kNoValue, {}, 0};
         return checks_detail::sum3(s.fire.Uf_624_fi, s.fire.u624_c_fi, s.fire.u624_my_fi, s.fire.u624_mz_fi);
     }},
    {CheckId::Eq635Fire, "6.35 fire", "EN 1995-1-2 4.2.2 with EN 1995-1-1 Eq. (6.35)", "Uf_635_fi", CheckFamily::Fire,
     TermForm::Sum, [](checks_detail::Src s) { return checks_detail::fireDone(s) && s.fire.ltbCheckComputed; },
     [](checks_detail::Src s) { return checks_detail::sum2(s.fire.Uf_635_fi, s.fire.u635_m_fi, s.fire.u635_c_fi); }},
    {CheckId::Eq617Fire, "6.17 fire", "EN 1995-1-2 4.2.2 with EN 1995-1-1 Eq. (6.17)", "Uf_617_fi", CheckFamily::Fire,
     TermForm::Sum, checks_detail::fire617,
     [](checks_detail::Src s) {
         return checks_detail::sum3(s.fire.Uf_617_fi, s.fire.u617_t_fi, s.fire.u617_my_fi, s.fire.u617_mz_fi);
     }},
    {CheckId::Eq618Fire, "6.18 fire", "EN 1995-1-2 4.2.2 with EN 1995-1-1 Eq. (6.18)", "Uf_618_fi", CheckFamily::Fire,
     TermForm::Sum, checks_detail::fire617,
     [](checks_detail::Src s) {
         return checks_detail::sum3(s.fire.Uf_618_fi, s.fire.u618_t_fi, s.fire.u618_my_fi, s.fire.u618_mz_fi);
     }},
    {CheckId::Eq611Fire, "6.11 fire", "EN 1995-1-2 4.2.2 with EN 1995-1-1 Eq. (6.11)", "Uf_611_fi", CheckFamily::Fire,
     TermForm::Sum, checks_detail::fire611,
     [](checks_detail::Src s) { return checks_detail::sum2(s.fire.Uf_611_fi, s.fire.u611_my_fi, s.fire.u611_mz_fi); }},
    {CheckId::Eq612Fire, "6.12 fire", "EN 1995-1-2 4.2.2 with EN 1995-1-1 Eq. (6.12)", "Uf_612_fi", CheckFamily::Fire,
     TermForm::Sum, checks_detail::fire611,
     [](checks_detail::Src s) { return checks_detail::sum2(s.fire.Uf_612_fi, s.fire.u612_my_fi, s.fire.u612_mz_fi); }},
    {CheckId::Eq633Fire, "6.33 fire", "EN 1995-1-2 4.2.2 with EN 1995-1-1 Eq. (6.33)", "Uf_633_fi", CheckFamily::Fire,
     TermForm::Ratio, [](checks_detail::Src s) { return checks_detail::fireDone(s) && s.fire.ltbBendingComputed; },
     [](checks_detail::Src s) {
         return checks_detail::ratio(s.fire.Uf_633_fi, s.fire.sigma_myd_fi, s.fire.kcrit_fi * s.fire.fmd_y_fi);
     }},
    {CheckId::Eq613zFire, "6.13 z fire", "EN 1995-1-2 4.2.2 with EN 1995-1-1 Eq. (6.13)", "Uf_613_z_fi",
     CheckFamily::Fire, TermForm::Ratio,
     [](checks_detail::Src s) { return checks_detail::fireDone(s) && s.fire.shearZComputed; },
     [](checks_detail::Src s) { return checks_detail::ratio(s.fire.Uf_613_z_fi, s.fire.tau_z_fi, s.fire.fvd_fi); }},
    {CheckId::Eq613yFire, "6.13 y fire", "EN 1995-1-2 4.2.2 with EN 1995-1-1 Eq. (6.13)", "Uf_613_y_fi",
     CheckFamily::Fire, TermForm::Ratio,
     [](checks_detail::Src s) { return checks_detail::fireDone(s) && s.fire.shearYComputed; },
     [](checks_detail::Src s) { return checks_detail::ratio(s.fire.Uf_613_y_fi, s.fire.tau_y_fi, s.fire.fvd_fi); }},
}};

// The rows in the order in which every output shows them: the member check, the
// bearing at top and base, lateral torsional buckling, then the same in fire.
inline const std::array<CheckRow, kCheckCount>& checkTable() { return kCheckTable; }
const CheckRow& checkRow(CheckId id);  // id must not be None

// The number of rows of the normal design (every family but fire), which come first in
// the table, so that a row's index among them is its index in the table.
constexpr std::size_t normalCheckCount() {
    std::size_t n = 0;
    for (const CheckRow& row : kCheckTable) n += row.family != CheckFamily::Fire;
    return n;
}

// "6.19", ..., "6.35 fire"; empty for None.
std::string_view checkName(CheckId id);

// A check's name as shown in a language: its words that are rows of the table of texts
// ("top", "base", "fire") in that language ("6.3 topp", "6.24 brann").
std::string checkNameIn(std::string_view name, bool norwegian);

// A check is proven only by a utilisation from 0 to 1.0: a negative or non-finite Uf
// (impossible material values, a broken input, a burnt-through section) never counts.
inline bool UtilisationOk(float uf) { return std::isfinite(uf) && uf >= 0.0f && uf <= 1.0f; }

// The value by which checks are ranked: an unproven utilisation ranks above every other.
inline float rankingUf(float uf) {
    return (std::isfinite(uf) && uf >= 0) ? uf : std::numeric_limits<float>::infinity();
}

// Calls f(row, values) for every row of the families asked for that applies to the
// results, in the table's order.
enum class CheckScope : int16_t { Normal, Fire, All };
namespace checks_detail {
// One row at a time, each a constant of the table, so that its functions are called
// (and inlined) directly: the fire-resistance search walks the fire rows many times.
template <CheckScope Scope, std::size_t I, typename F>
inline void visitRow(const CheckSource& src, F& f) {
    constexpr const CheckRow& row = kCheckTable[I];
    constexpr bool isFire = row.family == CheckFamily::Fire;
    if constexpr ((Scope == CheckScope::Normal && isFire) || (Scope == CheckScope::Fire && !isFire)) {
        return;
    } else {
        constexpr auto applies = row.applies;
        constexpr auto values = row.values;
        if (applies(src)) f(row, values(src));
    }
}
template <CheckScope Scope, typename F, std::size_t... I>
inline void visitRows(const CheckSource& src, F& f, std::index_sequence<I...>) {
    (visitRow<Scope, I>(src, f), ...);
}
}  // namespace checks_detail

// The scope as a constant: the rows of the other scope are left out at compile time.
template <CheckScope Scope, typename F>
void forEachCheck(const DesignResults& normal, const FireResults& fire, F&& f) {
    const CheckSource src{normal, fire};
    checks_detail::visitRows<Scope>(src, f, std::make_index_sequence<kCheckCount>{});
}

template <typename F>
void forEachCheck(const DesignResults& normal, const FireResults& fire, CheckScope scope, F&& f) {
    switch (scope) {
    case CheckScope::Normal: forEachCheck<CheckScope::Normal>(normal, fire, f); break;
    case CheckScope::Fire: forEachCheck<CheckScope::Fire>(normal, fire, f); break;
    case CheckScope::All: forEachCheck<CheckScope::All>(normal, fire, f); break;
    }
}

struct LargestCheck {
    CheckId check = CheckId::None;
    float Uf = 0;     // rankingUf of the check's utilisation (infinity when unproven)
    float shown = 0;  // its utilisation as computed (NaN where burnt through)
};

// The governing check (largest Uf, an unproven one first) of a scope; check None when
// no check applies.
LargestCheck largestCheck(const DesignResults& normal, const FireResults& fire, CheckScope scope);
// Of the normal design of a recalculated state.
LargestCheck largestCheck(const DesignResults& r);

}  // namespace stavrex
