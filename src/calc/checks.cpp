#include "calc/checks.h"

#include <limits>

namespace stavrex {
namespace {

using Src = const CheckSource&;

CheckValues sum3(float Uf, float a, float b, float c) { return {Uf, {a, b, c}, 3}; }
CheckValues sum2(float Uf, float a, float b) { return {Uf, {a, b, 0}, 2}; }
CheckValues ratio(float Uf, float stress, float strength) { return {Uf, {stress, strength, 0}, 2}; }

bool group619(Src s) { return s.normal.memberGroup == MemberGroup::Eq619_620; }
bool group623(Src s) { return s.normal.memberGroup == MemberGroup::Eq623_624; }
// The bearing checks belong to a column in compression whose member check was made.
bool bearing(Src s) { return s.normal.memberGroup != MemberGroup::None; }

bool fireDone(Src s) { return s.fire.status.outcome == FireOutcome::Completed; }
bool fire619(Src s) { return fireDone(s) && s.fire.memberGroup == MemberGroup::Eq619_620; }
// Burnt through, no section is left: the stability checks apply and fail without a value.
bool fire623(Src s) {
    return (fireDone(s) && s.fire.memberGroup == MemberGroup::Eq623_624) ||
           s.fire.status.outcome == FireOutcome::BurntThrough;
}
bool burnt(Src s) { return s.fire.status.outcome == FireOutcome::BurntThrough; }
constexpr float kNoValue = std::numeric_limits<float>::quiet_NaN();

const std::array<CheckRow, kCheckCount> kTable{{
    {CheckId::Eq619, "6.19", "EN 1995-1-1 6.2.4, Eq. (6.19)", "Uf_619", CheckFamily::Member, TermForm::Sum, group619,
     [](Src s) { return sum3(s.normal.Uf_619, s.normal.u619_c, s.normal.u619_my, s.normal.u619_mz); }},
    {CheckId::Eq620, "6.20", "EN 1995-1-1 6.2.4, Eq. (6.20)", "Uf_620", CheckFamily::Member, TermForm::Sum, group619,
     [](Src s) { return sum3(s.normal.Uf_620, s.normal.u620_c, s.normal.u620_my, s.normal.u620_mz); }},
    {CheckId::Eq623, "6.23", "EN 1995-1-1 6.3.2(3), Eq. (6.23)", "Uf_623", CheckFamily::Stability, TermForm::Sum,
     group623, [](Src s) { return sum3(s.normal.Uf_623, s.normal.u623_c, s.normal.u623_my, s.normal.u623_mz); }},
    {CheckId::Eq624, "6.24", "EN 1995-1-1 6.3.2(3), Eq. (6.24)", "Uf_624", CheckFamily::Stability, TermForm::Sum,
     group623, [](Src s) { return sum3(s.normal.Uf_624, s.normal.u624_c, s.normal.u624_my, s.normal.u624_mz); }},
    {CheckId::Eq63Top, "6.3 top", "EN 1995-1-1 6.1.5, Eq. (6.3)", "Uf_top", CheckFamily::Bearing, TermForm::Ratio,
     bearing, [](Src s) { return ratio(s.normal.Uf_top, s.normal.sigma_c0d, s.normal.fc90d_top); }},
    {CheckId::Eq63Base, "6.3 base", "EN 1995-1-1 6.1.5, Eq. (6.3)", "Uf_bunn", CheckFamily::Bearing, TermForm::Ratio,
     bearing, [](Src s) { return ratio(s.normal.Uf_bunn, s.normal.sigma_c0d, s.normal.fc90d_bunn); }},
    {CheckId::Eq635, "6.35", "EN 1995-1-1 6.3.3(6), Eq. (6.35)", "Uf_635", CheckFamily::Stability, TermForm::Sum,
     [](Src s) { return s.normal.ltbCheckComputed; },
     [](Src s) { return sum2(s.normal.Uf_635, s.normal.u635_m, s.normal.u635_c); }},
    {CheckId::Eq619Fire, "6.19 fire", "EN 1995-1-2 4.2.2 with EN 1995-1-1 Eq. (6.19)", "Uf_619_fi", CheckFamily::Fire,
     TermForm::Sum, fire619,
     [](Src s) { return sum3(s.fire.Uf_619_fi, s.fire.u619_c_fi, s.fire.u619_my_fi, s.fire.u619_mz_fi); }},
    {CheckId::Eq620Fire, "6.20 fire", "EN 1995-1-2 4.2.2 with EN 1995-1-1 Eq. (6.20)", "Uf_620_fi", CheckFamily::Fire,
     TermForm::Sum, fire619,
     [](Src s) { return sum3(s.fire.Uf_620_fi, s.fire.u620_c_fi, s.fire.u620_my_fi, s.fire.u620_mz_fi); }},
    {CheckId::Eq623Fire, "6.23 fire", "EN 1995-1-2 4.2.2 with EN 1995-1-1 Eq. (6.23)", "Uf_623_fi", CheckFamily::Fire,
     TermForm::Sum, fire623,
     [](Src s) {
         if (burnt(s)) return CheckValues{kNoValue, {}, 0};
         return sum3(s.fire.Uf_623_fi, s.fire.u623_c_fi, s.fire.u623_my_fi, s.fire.u623_mz_fi);
     }},
    {CheckId::Eq624Fire, "6.24 fire", "EN 1995-1-2 4.2.2 with EN 1995-1-1 Eq. (6.24)", "Uf_624_fi", CheckFamily::Fire,
     TermForm::Sum, fire623,
     [](Src s) {
         if (burnt(s)) return CheckValues{kNoValue, {}, 0};
         return sum3(s.fire.Uf_624_fi, s.fire.u624_c_fi, s.fire.u624_my_fi, s.fire.u624_mz_fi);
     }},
    {CheckId::Eq635Fire, "6.35 fire", "EN 1995-1-2 4.2.2 with EN 1995-1-1 Eq. (6.35)", "Uf_635_fi", CheckFamily::Fire,
     TermForm::Sum, [](Src s) { return fireDone(s) && s.fire.ltbCheckComputed; },
     [](Src s) { return sum2(s.fire.Uf_635_fi, s.fire.u635_m_fi, s.fire.u635_c_fi); }},
}};

}  // namespace

const std::array<CheckRow, kCheckCount>& checkTable() { return kTable; }

const CheckRow& checkRow(CheckId id) { return kTable[static_cast<std::size_t>(static_cast<int>(id) - 1)]; }

std::string_view checkName(CheckId id) { return id == CheckId::None ? std::string_view() : checkRow(id).name; }

LargestCheck largestCheck(const DesignResults& normal, const FireResults& fire, CheckScope scope) {
    LargestCheck best;
    forEachCheck(normal, fire, scope, [&best](const CheckRow& row, const CheckValues& v) {
        const float u = rankingUf(v.Uf);
        if (best.check == CheckId::None || u > best.Uf) best = {row.id, u, v.Uf};
    });
    return best;
}

LargestCheck largestCheck(const DesignResults& r) {
    static const FireResults none{};
    return largestCheck(r, none, CheckScope::Normal);
}

}  // namespace stavrex
