#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>
#include <sstream>
#include <string>
#include <string_view>

#include "calc/combination_check.h"
#include "calc/fire.h"
#include "calc/code_set.h"
#include "calc/inputs.h"
#include "calc/load_cases.h"
#include "calc/recalculate.h"
#include "calc/verdict.h"
#include "cli/check_output.h"

namespace stavrex::cli {

std::string jsonString(std::string_view s) {
    std::string out = "\"";
    for (const char ch : s) {
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out.push_back(ch);  // UTF-8 passes through
            }
        }
    }
    return out + "\"";
}

// The shortest decimal that reads back as the same Single, written with
// std::to_chars, which (unlike printf) never follows the C locale: Qt sets that from
// the environment when --pdf or --pictures start it, and a decimal comma would make
// "0,42" of 0.42. Whole numbers below 1e15 in plain digits, others as %g would write
// them (1e-05, 1.5e+20).
std::string jsonNumber(float v) {
    if (!std::isfinite(v)) return "null";
    char buf[64];
    const double d = v;
    if (d == std::floor(d) && std::fabs(d) < 1e15) {
        const auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, 0);
        return std::string(buf, r.ptr);
    }
    std::to_chars_result r{};
    for (int p = 1; p <= 9; ++p) {
        r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, p);
        float back = 0;
        const auto read = std::from_chars(buf, r.ptr, back);
        if (read.ec == std::errc() && back == v) break;
    }
    return std::string(buf, r.ptr);
}

namespace {

class ObjectWriter final : public ResultFields {
public:
    ObjectWriter(std::ostream& out, int indent) : out_(out), indent_(indent) { out_ << "{"; }
    void raw(std::string_view key, const std::string& value) {
        out_ << (first_ ? "\n" : ",\n") << std::string(static_cast<std::size_t>(indent_ + 2), ' ') << jsonString(key)
             << ": " << value;
        first_ = false;
    }
    void number(std::string_view key, float v) { raw(key, jsonNumber(v)); }
    void numberIf(std::string_view key, float v, bool computed) override {
        raw(key, computed ? jsonNumber(v) : "null");
    }
    void textIf(std::string_view key, std::string_view v, bool computed) override {
        raw(key, computed ? jsonString(v) : "null");
    }
    void booleanIf(std::string_view key, bool v, bool computed) override {
        raw(key, computed ? (v ? "true" : "false") : "null");
    }
    void integerIf(std::string_view key, int v, bool computed) override {
        raw(key, computed ? std::to_string(v) : "null");
    }
    void integer(std::string_view key, int v) { raw(key, std::to_string(v)); }
    void text(std::string_view key, std::string_view v) { raw(key, jsonString(v)); }
    void boolean(std::string_view key, bool v) { raw(key, v ? "true" : "false"); }
    void close() { out_ << "\n" << std::string(static_cast<std::size_t>(indent_), ' ') << "}"; }

private:
    std::ostream& out_;
    int indent_;
    bool first_ = true;
};

std::string materialId(const DesignState& s, int16_t i) {
    const MaterialRecord* m = selectedMaterial(s, i);
    return m ? m->Id : std::string();
}

// The code set in force: its name, note, whether a value differs from the set as chosen,
// and every value under the key of the set file.
std::string codeSetObject(const DesignState& s) {
    const CodeSet set = codeSetInForce(s);
    std::ostringstream o;
    ObjectWriter w(o, 4);
    w.text("name", set.name);
    w.text("note", set.note);
    w.boolean("modified", codeSetModified(s));
    std::ostringstream v;
    ObjectWriter values(v, 6);
    for (const CodeSetKey& k : codeSetKeys()) {
        if (k.type == CodeSetValueType::Text) continue;
        const std::string text = codeSetValueText(set, k);
        if (k.type == CodeSetValueType::Combination)
            values.text(k.key, text);
        else if (k.type == CodeSetValueType::Number)
            values.number(k.key, *k.number(const_cast<CodeSet&>(set), k.kind));
        else
            values.raw(k.key, text);
    }
    values.close();
    w.raw("values", v.str());
    w.close();
    return o.str();
}

std::string inputsObject(const DesignState& s) {
    std::ostringstream o;
    ObjectWriter w(o, 2);
    w.text("projectName", s.projectName);
    w.text("columnId", s.columnId);
    w.text("language", s.language.view());
    w.number("gam_timb", s.gam_timb);
    w.number("gam_lam", s.gam_lam);
    w.number("gam_kerto", s.gam_kerto);
    w.number("gam_kbjelke", s.gam_kbjelke);
    w.integer("matCol", s.matCol);
    w.text("material", materialId(s, s.matCol));
    w.integer("matTop", s.matTop);
    w.text("materialTop", materialId(s, s.matTop));
    w.integer("matBottom", s.matBottom);
    w.text("materialBase", materialId(s, s.matBottom));
    // The inputs of the table of inputs under their names, in the order of the project record.
    auto number = [&](InputId id) {
        const InputDef& in = inputDef(id);
        w.number(in.name, s.*in.item);
    };
    auto choice = [&](ChoiceInputId id) {
        const ChoiceInputDef& in = choiceInputDef(id);
        if (in.flag)
            w.boolean(in.name, s.*in.item != kFalse);
        else
            w.integer(in.name, s.*in.item);
    };
    choice(ChoiceInputId::loadDurationClass);
    choice(ChoiceInputId::serviceClass);
    number(InputId::ksys);
    w.text("sectionType", s.sectionType.view());
    number(InputId::b);
    number(InputId::h);
    number(InputId::d);
    number(InputId::Ly);
    choice(ChoiceInputId::bucklingCaseY);
    w.number("beta_y", s.beta_y);
    number(InputId::Lz);
    choice(ChoiceInputId::bucklingCaseZ);
    w.number("beta_z", s.beta_z);
    choice(ChoiceInputId::noLTB);
    number(InputId::L_vipp);
    number(InputId::lef_factor);
    choice(ChoiceInputId::loadPoint);
    number(InputId::N);
    number(InputId::My);
    number(InputId::Mz);
    number(InputId::Vy);
    number(InputId::Vz);
    number(InputId::kc90_top);
    number(InputId::kc90_bunn);
    w.raw("codeSet", codeSetObject(s));
    w.close();
    return o.str();
}

}  // namespace

// Only values computed for this column; every other one is null.
void walkResults(ResultFields& w, const DesignState& s, bool ok) {
    const bool g619 = ok && s.memberGroup == MemberGroup::Eq619_620;
    const bool g623 = ok && s.memberGroup == MemberGroup::Eq623_624;
    const bool kc = ok && s.kcritComputed;
    const bool ltb = ok && s.ltbCheckComputed;
    w.textIf("loadDurationText", loadDurationLabel(s), ok);
    w.numberIf("fmk", s.fmk, ok);
    w.numberIf("fc0k", s.fc0k, ok);
    w.numberIf("fc90k", s.fc90k, ok);
    w.numberIf("E0_05", s.E0_05, ok);
    w.numberIf("dens", s.dens, ok);
    w.booleanIf("isTimber", s.isTimber != kFalse, ok);
    w.numberIf("fc90k_top", s.fc90k_top, ok);
    w.numberIf("fc90k_bunn", s.fc90k_bunn, ok);
    struct Field {
        const char* name;
        float DesignResults::*field;
        int group;  // 0 always, 1 kcrit, 619, 623, 635, 6130 shear, 6131 along b (y), 6132 along h (z)
    };
    static const Field fields[] = {
        {"kmod", &DesignResults::kmod, 0},
        {"gammaM", &DesignResults::gammaM, 0},
        {"km", &DesignResults::km, 0},
        {"kh_y", &DesignResults::kh_y, 0},
        {"kh_z", &DesignResults::kh_z, 0},
        {"beta_c", &DesignResults::beta_c, 0},
        {"A", &DesignResults::A, 0},
        {"Iy", &DesignResults::Iy, 0},
        {"Iz", &DesignResults::Iz, 0},
        {"Wy", &DesignResults::Wy, 0},
        {"Wz", &DesignResults::Wz, 0},
        {"iy", &DesignResults::iy, 0},
        {"iz", &DesignResults::iz, 0},
        {"fmd_y", &DesignResults::fmd_y, 0},
        {"fmd_z", &DesignResults::fmd_z, 0},
        {"fc0d", &DesignResults::fc0d, 0},
        {"fc90d", &DesignResults::fc90d, 0},
        {"fc90d_top", &DesignResults::fc90d_top, 0},
        {"fc90d_bunn", &DesignResults::fc90d_bunn, 0},
        {"sigma_c0d", &DesignResults::sigma_c0d, 0},
        {"sigma_myd", &DesignResults::sigma_myd, 0},
        {"sigma_mzd", &DesignResults::sigma_mzd, 0},
        {"Lk_y", &DesignResults::Lk_y, 0},
        {"Lk_z", &DesignResults::Lk_z, 0},
        {"lambda_y", &DesignResults::lambda_y, 0},
        {"lambda_z", &DesignResults::lambda_z, 0},
        {"lambda_rel_y", &DesignResults::lambda_rel_y, 0},
        {"lambda_rel_z", &DesignResults::lambda_rel_z, 0},
        {"k_y", &DesignResults::k_y, 0},
        {"k_z", &DesignResults::k_z, 0},
        {"kc_y", &DesignResults::kc_y, 0},
        {"kc_z", &DesignResults::kc_z, 0},
        {"lef", &DesignResults::lef, 0},
        {"sigma_mcrit", &DesignResults::sigma_mcrit, 1},
        {"lambda_rel_m", &DesignResults::lambda_rel_m, 1},
        {"kcrit", &DesignResults::kcrit, 1},
        {"u619_c", &DesignResults::u619_c, 619},
        {"u619_my", &DesignResults::u619_my, 619},
        {"u619_mz", &DesignResults::u619_mz, 619},
        {"Uf_619", &DesignResults::Uf_619, 619},
        {"u620_c", &DesignResults::u620_c, 619},
        {"u620_my", &DesignResults::u620_my, 619},
        {"u620_mz", &DesignResults::u620_mz, 619},
        {"Uf_620", &DesignResults::Uf_620, 619},
        {"u623_c", &DesignResults::u623_c, 623},
        {"u623_my", &DesignResults::u623_my, 623},
        {"u623_mz", &DesignResults::u623_mz, 623},
        {"Uf_623", &DesignResults::Uf_623, 623},
        {"u624_c", &DesignResults::u624_c, 623},
        {"u624_my", &DesignResults::u624_my, 623},
        {"u624_mz", &DesignResults::u624_mz, 623},
        {"Uf_624", &DesignResults::Uf_624, 623},
        {"u635_m", &DesignResults::u635_m, 635},
        {"u635_c", &DesignResults::u635_c, 635},
        {"Uf_635", &DesignResults::Uf_635, 635},
        {"Uf_top", &DesignResults::Uf_top, 6300},
        {"Uf_bunn", &DesignResults::Uf_bunn, 6300},
        // Without compression: tension with bending (6.17, 6.18), bending alone (6.11, 6.12), 6.33.
        {"ft0d", &DesignResults::ft0d, 617},
        {"kh_t", &DesignResults::kh_t, 617},
        {"sigma_t0d", &DesignResults::sigma_t0d, 617},
        {"Uf_617", &DesignResults::Uf_617, 617},
        {"Uf_618", &DesignResults::Uf_618, 617},
        {"Uf_611", &DesignResults::Uf_611, 611},
        {"Uf_612", &DesignResults::Uf_612, 611},
        {"Uf_633", &DesignResults::Uf_633, 633},
        // Shear, 6.1.7, where its shear force is above 0.
        {"fvd", &DesignResults::fvd, 6130},
        {"kcr", &DesignResults::kcr, 6130},
        {"tau_y", &DesignResults::tau_y, 6131},
        {"Uf_613_y", &DesignResults::Uf_613_y, 6131},
        {"tau_z", &DesignResults::tau_z, 6132},
        {"Uf_613_z", &DesignResults::Uf_613_z, 6132},
    };
    for (const Field& f : fields) {
        const bool computed = f.group == 0      ? ok
                              : f.group == 1    ? kc
                              : f.group == 619  ? g619
                              : f.group == 623  ? g623
                              : f.group == 6300 ? g619 || g623  // the bearing, under compression
                              : f.group == 617  ? ok && s.memberGroup == MemberGroup::Eq617_618
                              : f.group == 611  ? ok && s.memberGroup == MemberGroup::Eq611_612
                              : f.group == 633  ? ok && s.ltbBendingComputed
                              : f.group == 6130 ? ok && (s.shearYComputed || s.shearZComputed)
                              : f.group == 6131 ? ok && s.shearYComputed
                              : f.group == 6132 ? ok && s.shearZComputed
                                                : ltb;
        w.numberIf(f.name, s.*(f.field), computed);
    }
}

// The results of the last completed fire check (null where not computed).
void walkFireResults(ResultFields& rw, const DesignState& s, bool ok) {
    const FireResults& r = s.fireResults;
    const FireOutcome outcome = r.status.outcome;
    const bool done = ok && outcome == FireOutcome::Completed;
    const bool charred = done || (ok && outcome == FireOutcome::BurntThrough);
    rw.numberIf("d_char", r.d_char, charred);
    rw.numberIf("d_ef", r.d_ef, charred);
    rw.numberIf("b_fi", r.b_fi, charred && r.rectangle);
    rw.numberIf("h_fi", r.h_fi, charred && r.rectangle);
    rw.numberIf("d_fi", r.d_fi, charred && !r.rectangle);
    rw.numberIf("A_fi", r.A_fi, done);
    rw.numberIf("k_fi", r.k_fi, done);
    rw.numberIf("fc0d_fi", r.fc0d_fi, done);
    rw.numberIf("fmd_y_fi", r.fmd_y_fi, done);
    rw.numberIf("fmd_z_fi", r.fmd_z_fi, done);
    rw.numberIf("E_fi", r.E_fi, done);
    // Eccentricity of N_fi from the residual centroid (mm) and the moments it adds (kNm).
    rw.numberIf("e_y_fi", r.e_y_fi, done);
    rw.numberIf("e_z_fi", r.e_z_fi, done);
    rw.numberIf("My_e_fi", r.My_e_fi, done);
    rw.numberIf("Mz_e_fi", r.Mz_e_fi, done);
    rw.numberIf("sigma_c0d_fi", r.sigma_c0d_fi, done);
    rw.numberIf("sigma_myd_fi", r.sigma_myd_fi, done);
    rw.numberIf("sigma_mzd_fi", r.sigma_mzd_fi, done);
    rw.numberIf("lambda_rel_y_fi", r.lambda_rel_y_fi, done);
    rw.numberIf("lambda_rel_z_fi", r.lambda_rel_z_fi, done);
    rw.numberIf("kc_y_fi", r.kc_y_fi, done);
    rw.numberIf("kc_z_fi", r.kc_z_fi, done);
    rw.numberIf("kcrit_fi", r.kcrit_fi, done && r.kcritComputed);
    const bool g619 = done && r.memberGroup == MemberGroup::Eq619_620;
    const bool g623 = done && r.memberGroup == MemberGroup::Eq623_624;
    rw.numberIf("Uf_619_fi", r.Uf_619_fi, g619);
    rw.numberIf("Uf_620_fi", r.Uf_620_fi, g619);
    rw.numberIf("Uf_623_fi", r.Uf_623_fi, g623);
    rw.numberIf("Uf_624_fi", r.Uf_624_fi, g623);
    rw.numberIf("Uf_635_fi", r.Uf_635_fi, done && r.ltbCheckComputed);
    // Without compression in fire: tension with bending, bending alone, 6.33.
    const bool g617 = done && r.memberGroup == MemberGroup::Eq617_618;
    const bool g611 = done && r.memberGroup == MemberGroup::Eq611_612;
    rw.numberIf("ft0d_fi", r.ft0d_fi, g617);
    rw.numberIf("sigma_t0d_fi", r.sigma_t0d_fi, g617);
    rw.numberIf("Uf_617_fi", r.Uf_617_fi, g617);
    rw.numberIf("Uf_618_fi", r.Uf_618_fi, g617);
    rw.numberIf("Uf_611_fi", r.Uf_611_fi, g611);
    rw.numberIf("Uf_612_fi", r.Uf_612_fi, g611);
    rw.numberIf("Uf_633_fi", r.Uf_633_fi, done && r.ltbBendingComputed);
    // Shear on the residual section, 6.1.7, where its shear force is above 0.
    const bool shear = done && (r.shearYComputed || r.shearZComputed);
    rw.numberIf("fvd_fi", r.fvd_fi, shear);
    rw.numberIf("tau_y_fi", r.tau_y_fi, done && r.shearYComputed);
    rw.numberIf("Uf_613_y_fi", r.Uf_613_y_fi, done && r.shearYComputed);
    rw.numberIf("tau_z_fi", r.tau_z_fi, done && r.shearZComputed);
    rw.numberIf("Uf_613_z_fi", r.Uf_613_z_fi, done && r.shearZComputed);
}

// The fire values beside the inputs and the results: the fire resistance in minutes.
void walkFireSummary(ResultFields& w, const DesignState& s, bool ok) {
    const FireResults& r = s.fireResults;
    w.integerIf("resistance_minutes", r.resistance, ok && r.resistance >= 0);
}

namespace {

std::string resultsObject(const DesignState& s, bool ok) {
    std::ostringstream o;
    ObjectWriter w(o, 2);
    walkResults(w, s, ok);
    w.close();
    return o.str();
}

// The fire design of the column, EN 1995-1-2: null while it is off; otherwise its inputs,
// the results of the last completed fire check (null where not computed) and the fire
// resistance in minutes (null when not computed).
std::string fireObject(const DesignState& s, bool ok) {
    const FireInputs& in = s.fire;
    if (in.fireOn == kFalse) return "null";
    std::ostringstream o;
    ObjectWriter w(o, 2);
    {
        std::ostringstream i;
        ObjectWriter iw(i, 4);
        // The fire inputs of the table of inputs under their names.
        auto fireNumber = [&](FireInputId id, bool given = true) {
            const FireInputDef& d = fireInputDef(id);
            iw.numberIf(d.name, in.*d.item, given);
        };
        auto fireFlag = [&](FireFlagId id) {
            const FireFlagDef& d = fireFlagDef(id);
            iw.boolean(d.name, in.*d.item != kFalse);
        };
        fireNumber(FireInputId::t_fire);
        fireFlag(FireFlagId::exposedLeft);
        fireFlag(FireFlagId::exposedRight);
        fireFlag(FireFlagId::exposedTop);
        fireFlag(FireFlagId::exposedBottom);
        fireNumber(FireInputId::beta_n, in.betaNTyped != kFalse);  // null: Table 3.1
        fireNumber(FireInputId::eta_fi, in.fireLoadsTyped == kFalse);
        fireNumber(FireInputId::N_fi, in.fireLoadsTyped != kFalse);  // null: eta_fi x the loads
        fireNumber(FireInputId::My_fi, in.fireLoadsTyped != kFalse);
        fireNumber(FireInputId::Mz_fi, in.fireLoadsTyped != kFalse);
        fireNumber(FireInputId::gammaM_fi);
        fireNumber(FireInputId::lengthFactor_fi);
        fireFlag(FireFlagId::loadCentred);
        iw.close();
        w.raw("inputs", i.str());
    }
    {
        std::ostringstream o2;
        ObjectWriter rw(o2, 4);
        walkFireResults(rw, s, ok);
        rw.close();
        w.raw("results", o2.str());
    }
    walkFireSummary(w, s, ok);
    // Why the fire design was not checked; empty when it was.
    const FireStatus& fireStatus = s.fireResults.status;
    w.text("reason", ok && (fireStatus.outcome == FireOutcome::Refused || fireStatus.outcome == FireOutcome::Fault)
                         ? FireReasonText(fireStatus.reason, false)
                         : std::string());
    w.close();
    return o.str();
}

std::string trimmed(std::string t) {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

const char* recalcStatusName(const RecalcStatus& st) {
    return st.ok() ? "ok" : st.outcome == RecalcOutcome::Fault ? "fault" : "refused";
}

// The load cases as checked: the rows, the factors on actions and the expression.
std::string loadCasesObject(const LoadCaseInputs& lc) {
    std::ostringstream o;
    ObjectWriter w(o, 2);
    std::string rows = "[";
    for (int i = 0; i < lc.count; ++i) {
        const LoadCase& c = lc.rows[static_cast<std::size_t>(i)];
        std::ostringstream r;
        ObjectWriter rw(r, 4);
        rw.text("name", trimmed(c.name.str()));
        rw.text("kind", actionKindDefaults(c.kind).code);
        rw.number("N", c.N);
        rw.number("My", c.My);
        rw.number("Mz", c.Mz);
        rw.number("Vy", c.Vy);
        rw.number("Vz", c.Vz);
        rw.number("psi0", c.psi0);
        rw.number("psi1", c.psi1);
        rw.number("psi2", c.psi2);
        rw.integer("loadDurationClass", c.loadDurationClass);
        rw.close();
        rows += (i ? ", " : "\n    ") + r.str();
    }
    rows += lc.count > 0 ? "\n  ]" : "]";
    w.raw("rows", rows);
    w.text("combination", lc.factors.rule == CombinationRule::Eq610ab ? "6.10ab" : "6.10");
    w.number("gammaGsup", lc.factors.gammaGsup);
    w.number("gammaGinf", lc.factors.gammaGinf);
    w.number("gammaQ", lc.factors.gammaQ);
    w.number("xi", lc.factors.xi);
    w.boolean("psi1Fire", lc.psi1Fire != kFalse);
    w.close();
    return o.str();
}

// Every combination with its loads, class, kmod and largest utilisation.
std::string combinationsArray(const DesignState& s) {
    const CombinationResults* cr = s.combinations.get();
    if (!cr || cr->list.empty()) return "[]";
    const LoadCaseInputs& lc = s.loadCases;
    std::string out = "[";
    for (std::size_t i = 0; i < cr->list.size(); ++i) {
        const Combination& c = cr->list[i];
        const CombinationOutcome& k = cr->outcome[i];
        const bool ok = k.status.ok();
        std::ostringstream o;
        ObjectWriter w(o, 4);
        w.text("expression", describeCombination(c, lc.rows.data(), lc.count));
        w.text("rule", expressionName(c.expression));
        w.number("N", c.N);
        w.number("My", c.My);
        w.number("Mz", c.Mz);
        w.number("Vy", c.Vy);
        w.number("Vz", c.Vz);
        w.integer("loadDurationClass", c.loadDurationClass);
        w.text("status", recalcStatusName(k.status));
        w.numberIf("kmod", k.kmod, ok);
        w.numberIf("Uf_max", k.largest.shown, ok && k.largest.check != CheckId::None);
        w.raw("equation", ok && k.largest.check != CheckId::None ? jsonString(checkName(k.largest.check)) : "null");
        w.text("reason", ok && k.largest.check == CheckId::None
                             ? "the column is in tension and the material table holds no f_t,0,k"
                             : "");
        w.close();
        out += (i ? ",\n    " : "\n    ") + o.str();
    }
    return out + "\n  ]";
}

// The accidental combinations of the fire check (EN 1990 6.11b).
std::string fireCombinationsArray(const DesignState& s) {
    const CombinationResults* cr = s.combinations.get();
    if (!cr || cr->accidental.empty()) return "[]";
    const LoadCaseInputs& lc = s.loadCases;
    std::string out = "[";
    for (std::size_t i = 0; i < cr->accidental.size(); ++i) {
        const Combination& c = cr->accidental[i];
        const FireCombinationOutcome& k = cr->fireOutcome[i];
        const bool computed =
            k.status.outcome == FireOutcome::Completed || k.status.outcome == FireOutcome::BurntThrough;
        std::ostringstream o;
        ObjectWriter w(o, 4);
        w.text("expression", describeCombination(c, lc.rows.data(), lc.count));
        w.number("N", c.N);
        w.number("My", c.My);
        w.number("Mz", c.Mz);
        w.number("Vy", c.Vy);
        w.number("Vz", c.Vz);
        w.text("status", k.status.outcome == FireOutcome::Completed      ? "ok"
                         : k.status.outcome == FireOutcome::BurntThrough ? "burnt through"
                         : k.status.outcome == FireOutcome::Fault        ? "fault"
                                                                         : "refused");
        w.numberIf("Uf_max_fi", k.UfMax, computed);
        w.raw("resistance_minutes", computed && k.resistance >= 0 ? std::to_string(k.resistance) : "null");
        w.close();
        out += (i ? ",\n    " : "\n    ") + o.str();
    }
    return out + "\n  ]";
}

}  // namespace

void writeCheckJson(std::ostream& out, const CheckData& data, const CheckResult& r,
                    const std::vector<std::pair<std::string, std::string>>& extra) {
    writeCheckJson(out, data, r.state, r.status, r.verdict, r.checks, extra);
}

void writeCheckJson(std::ostream& out, const CheckData& data, const DesignState& s, const RecalcStatus& status,
                    const ColumnVerdict& verdict, const std::vector<CheckLine>& checkLines,
                    const std::vector<std::pair<std::string, std::string>>& extra) {
    const bool ok = status.ok();
    ObjectWriter w(out, 0);
    w.text("schema", kJsonSchema);
    w.text("status", ok ? "ok" : status.outcome == RecalcOutcome::Fault ? "fault" : "refused");
    // The one verdict of the column; a check not made has its reason.
    w.text("verdict", verdictName(verdict.verdict));
    w.text("reason", ok ? verdictReasonText(verdict, false) : RecalcReasonName(status.reason));
    {
        std::ostringstream f;
        ObjectWriter fw(f, 2);
        fw.raw("materials", data.materialPath.empty() ? "null" : jsonString(data.materialPath));
        fw.raw("setup", data.setupPath.empty() ? "null" : jsonString(data.setupPath));
        fw.close();
        w.raw("files", f.str());
    }
    w.raw("inputs", inputsObject(s));
    w.raw("results", resultsObject(s, ok));
    std::string checks = "[";
    for (std::size_t i = 0; i < checkLines.size(); ++i) {
        const CheckLine& c = checkLines[i];
        checks += (i ? ",\n    " : "\n    ");
        checks += "{\"equation\": " + jsonString(c.equation) + ", \"Uf\": " + jsonNumber(c.Uf) +
                  ", \"ok\": " + (c.ok ? "true" : "false") + "}";
    }
    checks += checkLines.empty() ? "]" : "\n  ]";
    w.raw("checks", checks);
    w.raw("fire", fireObject(s, ok));
    if (s.loadCases.useLoadCases != kFalse) {
        // The inputs, results and checks above are those of the governing combination.
        const CombinationResults* cr = ok ? s.combinations.get() : nullptr;
        w.raw("loadCases", loadCasesObject(s.loadCases));
        w.raw("combinations", cr ? combinationsArray(s) : "[]");
        w.raw("governing", cr && cr->governing >= 0 ? std::to_string(cr->governing) : "null");
        if (s.fire.fireOn != kFalse) {
            w.raw("fireCombinations", cr ? fireCombinationsArray(s) : "[]");
            w.raw("fireGoverning", cr && cr->fireGoverning >= 0 ? std::to_string(cr->fireGoverning) : "null");
        }
    }
    for (const auto& [key, value] : extra) w.raw(key, value);
    w.close();
    out << "\n";
}

void writeUnreadableJson(std::ostream& out, const std::string& path, const std::string& error) {
    ObjectWriter w(out, 0);
    w.text("schema", kJsonSchema);
    w.text("status", "unreadable");
    w.text("path", path);
    w.text("error", error);
    w.close();
    out << "\n";
}

void writeBatchErrorJson(std::ostream& out, const std::string& reason, long line) {
    ObjectWriter w(out, 0);
    w.text("schema", kJsonSchema);
    w.text("status", "error");
    w.text("reason", reason);
    w.integer("line", static_cast<int>(std::min<long>(line, std::numeric_limits<int>::max())));
    w.close();
    out << "\n";
}

std::string compactJson(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') {
            out.push_back(text[i]);
            continue;
        }
        while (i + 1 < text.size() && text[i + 1] == ' ') ++i;
    }
    out.push_back('\n');
    return out;
}

}  // namespace stavrex::cli
