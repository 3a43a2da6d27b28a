#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

#include "calc/code_set.h"
#include "calc/combination_check.h"
#include "calc/fire.h"
#include "calc/inputs.h"
#include "calc/load_cases.h"
#include "calc/recalculate.h"
#include "calc/verdict.h"
#include "cli/check_emitter.h"
#include "cli/check_output.h"

namespace stavrex::cli {
namespace {

void appendJsonString(std::string& out, std::string_view s) {
    out.push_back('"');
    std::size_t plain = 0;  // the start of the characters not yet written, none escaped
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;  // UTF-8 passes through
        out.append(s.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        }
        }
    }
    out.append(s.data() + plain, s.size() - plain);
    out.push_back('"');
}

bool wholeInPlainDigits(double d) { return d == std::floor(d) && std::fabs(d) < 1e15; }

// The significant digits of a decimal as to_chars writes it ("0.00012", "1.5e+20",
// "-3.25"): those between the first and the last digit that is not 0.
int significantDigits(const char* first, const char* last) {
    int count = 0, zeros = 0;
    bool leading = true;
    for (const char* p = first; p != last && *p != 'e'; ++p) {
        if (*p < '0' || *p > '9') continue;
        if (*p == '0') {
            if (!leading) ++zeros;
            continue;
        }
        leading = false;
        count += zeros + 1;
        zeros = 0;
    }
    return count;
}

// The text of a Single that is not whole (or not below 1e15): %g with the fewest
// significant digits (1 to 9) that read back as the same Single, into buf; returns its end.
//
// Where the Single is not a power of two, the interval of the decimals that read back as
// it is symmetric about it, so the decimal of p digits nearest to it (what %.pg writes)
// reads back as soon as any decimal of p digits does, and the shortest decimal that
// to_chars finds has that p. A power of two has a narrower interval below it; there the
// digits are tried one after another.
char* fewestDigits(char* buf, std::size_t size, float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    if ((bits & 0x7FFFFFu) != 0) {
        const auto shortest = std::to_chars(buf, buf + size, v);
        const int p = significantDigits(buf, shortest.ptr);
        return std::to_chars(buf, buf + size, v, std::chars_format::general, p).ptr;
    }
    std::to_chars_result r{};
    for (int p = 1; p <= 9; ++p) {
        r = std::to_chars(buf, buf + size, v, std::chars_format::general, p);
        float back = 0;
        const auto read = std::from_chars(buf, r.ptr, back);
        if (read.ec == std::errc() && back == v) break;
    }
    return r.ptr;
}

void appendJsonNumber(std::string& out, float v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char buf[64];
    const double d = v;
    const char* end = wholeInPlainDigits(d) ? std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, 0).ptr
                                            : fewestDigits(buf, sizeof buf, v);
    out.append(buf, static_cast<std::size_t>(end - buf));
}

}  // namespace

std::string jsonString(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    appendJsonString(out, s);
    return out;
}

// The shortest decimal that reads back as the same Single, written with
// std::to_chars, which (unlike printf) never follows the C locale: Qt sets that from
// the environment when --pdf or --pictures start it, and a decimal comma would make
// "0,42" of 0.42. Whole numbers below 1e15 in plain digits, others as %g would write
// them (1e-05, 1.5e+20).
std::string jsonNumber(float v) {
    std::string out;
    appendJsonNumber(out, v);
    return out;
}

namespace {

// The decimal that to_chars wrote (at most nine significant digits: "0.68150866",
// "1.5e-05", "3e+20") as the nearest double, where that is one operation: its digits are
// a whole number that a double holds exactly and, for a power of ten up to 10^22, so is
// the power, so one multiplication or division rounds once, to the nearest double, as
// from_chars does (Clinger's fast path). False for any other text.
bool readShortDecimal(const char* p, const char* end, double& out) {
    static constexpr double kPowers[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const bool negative = p != end && *p == '-';
    if (negative) ++p;
    std::uint64_t digits = 0;
    int count = 0, exponent = 0;
    bool point = false;
    for (; p != end && *p != 'e'; ++p) {
        if (*p == '.') {
            point = true;
            continue;
        }
        if (*p < '0' || *p > '9' || ++count > 15) return false;
        digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
        if (point) --exponent;
    }
    if (count == 0) return false;
    if (p != end) {
        ++p;
        const bool below = p != end && *p == '-';
        if (p != end && (*p == '-' || *p == '+')) ++p;
        int e = 0;
        if (p == end) return false;
        for (; p != end; ++p) {
            if (*p < '0' || *p > '9' || e > 1000) return false;
            e = e * 10 + (*p - '0');
        }
        exponent += below ? -e : e;
    }
    if (exponent < -22 || exponent > 22) return false;
    const double whole = static_cast<double>(digits);
    const double v = exponent < 0 ? whole / kPowers[-exponent] : whole * kPowers[exponent];
    out = negative ? -v : v;
    return true;
}

}  // namespace

JsonNumberValue jsonNumberValue(float v) {
    JsonNumberValue r;
    if (!std::isfinite(v)) return r;
    r.null = false;
    r.value = v;
    r.whole = wholeInPlainDigits(r.value);
    if (r.whole) return r;
    // The decimal that jsonNumber writes, read as the nearest double. Where the Single is
    // not a power of two that decimal is the shortest one (fewestDigits), whatever its layout.
    char buf[64];
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    const char* end =
        (bits & 0x7FFFFFu) != 0 ? std::to_chars(buf, buf + sizeof buf, v).ptr : fewestDigits(buf, sizeof buf, v);
    if (!readShortDecimal(buf, end, r.value)) std::from_chars(buf, end, r.value);
    return r;
}

// ---- the JSON text -------------------------------------------------------------------

int JsonEmitter::prefix(std::string_view key) {
    if (open_.empty()) return 0;
    Frame& f = open_.back();
    const bool first = f.count++ == 0;
    const auto blanks = [this](int n) { out_.append(static_cast<std::size_t>(n), ' '); };
    if (f.layout == Layout::Inline) {
        if (!first) out_ += ", ";
    } else if (f.layout == Layout::Joined) {
        if (first) {
            out_.push_back('\n');
            blanks(f.indent + 2);
        } else {
            out_ += ", ";
        }
        return f.indent + 2;
    } else {
        out_ += first ? "\n" : ",\n";
        blanks(f.indent + 2);
    }
    if (!f.array) {
        appendJsonString(out_, key);
        out_ += ": ";
    }
    return f.indent + 2;
}

void JsonEmitter::beginObject(std::string_view key, Layout layout) {
    const int indent = prefix(key);
    out_.push_back('{');
    open_.push_back(Frame{false, layout, indent});
}

void JsonEmitter::endObject() {
    const Frame f = open_.back();
    open_.pop_back();
    if (f.layout != Layout::Inline) {
        out_.push_back('\n');
        out_.append(static_cast<std::size_t>(f.indent), ' ');
    }
    out_.push_back('}');
}

void JsonEmitter::beginArray(std::string_view key, Layout layout) {
    // A joined array writes its objects at the indent of its key.
    const int indent = prefix(key) - (layout == Layout::Joined ? 2 : 0);
    out_.push_back('[');
    open_.push_back(Frame{true, layout, indent});
}

void JsonEmitter::endArray() {
    const Frame f = open_.back();
    open_.pop_back();
    if (f.count > 0 && f.layout != Layout::Inline) {
        out_.push_back('\n');
        out_.append(static_cast<std::size_t>(f.indent), ' ');
    }
    out_.push_back(']');
}

void JsonEmitter::number(std::string_view key, float v) {
    prefix(key);
    appendJsonNumber(out_, v);
}

void JsonEmitter::integer(std::string_view key, long long v) {
    prefix(key);
    char buf[24];
    out_.append(buf, static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, v).ptr - buf));
}

void JsonEmitter::text(std::string_view key, std::string_view v) {
    prefix(key);
    appendJsonString(out_, v);
}

void JsonEmitter::boolean(std::string_view key, bool v) {
    prefix(key);
    out_ += v ? "true" : "false";
}

void JsonEmitter::null(std::string_view key) {
    prefix(key);
    out_ += "null";
}

void JsonEmitter::json(std::string_view key, const std::string& value) {
    prefix(key);
    out_ += value;
}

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

std::string materialId(const DesignState& s, int16_t i) {
    const MaterialRecord* m = selectedMaterial(s, i);
    return m ? m->Id : std::string();
}

// The code set in force: its name, note, whether a value differs from the set as chosen,
// and every value under the key of the set file.
void emitCodeSet(ValueEmitter& e, const DesignState& s) {
    CodeSet set = codeSetInForce(s);
    e.beginObject("codeSet");
    e.text("name", set.name);
    e.text("note", set.note);
    e.boolean("modified", !set.sameValues(chosenCodeSet(s)));  // codeSetModified without a second copy
    e.beginObject("values");
    for (const CodeSetKey& k : codeSetKeys()) {
        switch (k.type) {
        case CodeSetValueType::Text: break;
        case CodeSetValueType::Number: e.number(k.key, *k.number(set, k.kind)); break;
        case CodeSetValueType::Combination: e.text(k.key, codeSetValueText(set, k)); break;
        case CodeSetValueType::LoadDurationClass:
        case CodeSetValueType::PsiFire: e.integer(k.key, *k.whole(set, k.kind)); break;
        }
    }
    e.endObject();
    e.endObject();
}

void emitInputs(ValueEmitter& e, const DesignState& s) {
    e.beginObject("inputs");
    e.text("projectName", s.projectName);
    e.text("columnId", s.columnId);
    e.text("language", s.language.view());
    e.number("gam_timb", s.gam_timb);
    e.number("gam_lam", s.gam_lam);
    e.number("gam_kerto", s.gam_kerto);
    e.number("gam_kbjelke", s.gam_kbjelke);
    e.integer("matCol", s.matCol);
    e.text("material", materialId(s, s.matCol));
    e.integer("matTop", s.matTop);
    e.text("materialTop", materialId(s, s.matTop));
    e.integer("matBottom", s.matBottom);
    e.text("materialBase", materialId(s, s.matBottom));
    // The inputs of the table of inputs under their names, in the order of the project record.
    auto number = [&](InputId id) {
        const InputDef& in = inputDef(id);
        e.number(in.name, s.*in.item);
    };
    auto choice = [&](ChoiceInputId id) {
        const ChoiceInputDef& in = choiceInputDef(id);
        if (in.flag)
            e.boolean(in.name, s.*in.item != kFalse);
        else
            e.integer(in.name, s.*in.item);
    };
    choice(ChoiceInputId::loadDurationClass);
    choice(ChoiceInputId::serviceClass);
    number(InputId::ksys);
    e.text("sectionType", s.sectionType.view());
    number(InputId::b);
    number(InputId::h);
    number(InputId::d);
    number(InputId::Ly);
    choice(ChoiceInputId::bucklingCaseY);
    e.number("beta_y", s.beta_y);
    number(InputId::Lz);
    choice(ChoiceInputId::bucklingCaseZ);
    e.number("beta_z", s.beta_z);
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
    emitCodeSet(e, s);
    e.endObject();
}

// The fire design of the column, EN 1995-1-2: null while it is off; otherwise its inputs,
// the results of the last completed fire check (null where not computed) and the fire
// resistance in minutes (null when not computed).
void emitFire(ValueEmitter& e, const DesignState& s, bool ok) {
    const FireInputs& in = s.fire;
    if (in.fireOn == kFalse) return e.null("fire");
    e.beginObject("fire");
    e.beginObject("inputs");
    // The fire inputs of the table of inputs under their names.
    auto fireNumber = [&](FireInputId id, bool given = true) {
        const FireInputDef& d = fireInputDef(id);
        e.numberIf(d.name, in.*d.item, given);
    };
    auto fireFlag = [&](FireFlagId id) {
        const FireFlagDef& d = fireFlagDef(id);
        e.boolean(d.name, in.*d.item != kFalse);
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
    e.endObject();
    e.beginObject("results");
    walkFireResults(e, s, ok);
    e.endObject();
    walkFireSummary(e, s, ok);
    // Why the fire design was not checked; empty when it was.
    const FireStatus& fireStatus = s.fireResults.status;
    e.text("reason", ok && (fireStatus.outcome == FireOutcome::Refused || fireStatus.outcome == FireOutcome::Fault)
                         ? FireReasonText(fireStatus.reason, false)
                         : std::string());
    e.endObject();
}

std::string_view trimmed(std::string_view t) {
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

const char* recalcStatusName(const RecalcStatus& st) {
    return st.ok() ? "ok" : st.outcome == RecalcOutcome::Fault ? "fault" : "refused";
}

// The load cases as checked: the rows, the factors on actions and the expression.
void emitLoadCases(ValueEmitter& e, const LoadCaseInputs& lc) {
    e.beginObject("loadCases");
    e.beginArray("rows", Layout::Joined);
    for (int i = 0; i < lc.count; ++i) {
        const LoadCase& c = lc.rows[static_cast<std::size_t>(i)];
        e.beginObject({});
        const std::string name = c.name.str();
        e.text("name", trimmed(name));
        e.text("kind", actionKindDefaults(c.kind).code);
        e.number("N", c.N);
        e.number("My", c.My);
        e.number("Mz", c.Mz);
        e.number("Vy", c.Vy);
        e.number("Vz", c.Vz);
        e.number("psi0", c.psi0);
        e.number("psi1", c.psi1);
        e.number("psi2", c.psi2);
        e.integer("loadDurationClass", c.loadDurationClass);
        e.endObject();
    }
    e.endArray();
    e.text("combination", lc.factors.rule == CombinationRule::Eq610ab ? "6.10ab" : "6.10");
    e.number("gammaGsup", lc.factors.gammaGsup);
    e.number("gammaGinf", lc.factors.gammaGinf);
    e.number("gammaQ", lc.factors.gammaQ);
    e.number("xi", lc.factors.xi);
    e.boolean("psi1Fire", lc.psi1Fire != kFalse);
    e.endObject();
}

// Every combination with its loads, class, kmod and largest utilisation.
void emitCombinations(ValueEmitter& e, const DesignState& s, const CombinationResults* cr) {
    e.beginArray("combinations");
    const LoadCaseInputs& lc = s.loadCases;
    for (std::size_t i = 0; cr && i < cr->list.size(); ++i) {
        const Combination& c = cr->list[i];
        const CombinationOutcome& k = cr->outcome[i];
        const bool ok = k.status.ok();
        const bool largest = ok && k.largest.check != CheckId::None;
        e.beginObject({});
        e.text("expression", describeCombination(c, lc.rows.data(), lc.count));
        e.text("rule", expressionName(c.expression));
        e.number("N", c.N);
        e.number("My", c.My);
        e.number("Mz", c.Mz);
        e.number("Vy", c.Vy);
        e.number("Vz", c.Vz);
        e.integer("loadDurationClass", c.loadDurationClass);
        e.text("status", recalcStatusName(k.status));
        e.numberIf("kmod", k.kmod, ok);
        e.numberIf("Uf_max", k.largest.shown, largest);
        e.textIf("equation", largest ? checkName(k.largest.check) : std::string_view(), largest);
        e.text("reason", ok && k.largest.check == CheckId::None
                             ? "the column is in tension and the material table holds no f_t,0,k"
                             : "");
        e.endObject();
    }
    e.endArray();
}

// The accidental combinations of the fire check (EN 1990 6.11b).
void emitFireCombinations(ValueEmitter& e, const DesignState& s, const CombinationResults* cr) {
    e.beginArray("fireCombinations");
    const LoadCaseInputs& lc = s.loadCases;
    for (std::size_t i = 0; cr && i < cr->accidental.size(); ++i) {
        const Combination& c = cr->accidental[i];
        const FireCombinationOutcome& k = cr->fireOutcome[i];
        const bool computed =
            k.status.outcome == FireOutcome::Completed || k.status.outcome == FireOutcome::BurntThrough;
        e.beginObject({});
        e.text("expression", describeCombination(c, lc.rows.data(), lc.count));
        e.number("N", c.N);
        e.number("My", c.My);
        e.number("Mz", c.Mz);
        e.number("Vy", c.Vy);
        e.number("Vz", c.Vz);
        e.text("status", k.status.outcome == FireOutcome::Completed      ? "ok"
                         : k.status.outcome == FireOutcome::BurntThrough ? "burnt through"
                         : k.status.outcome == FireOutcome::Fault        ? "fault"
                                                                         : "refused");
        e.numberIf("Uf_max_fi", k.UfMax, computed);
        e.integerIf("resistance_minutes", k.resistance, computed && k.resistance >= 0);
        e.endObject();
    }
    e.endArray();
}

}  // namespace

void emitCheck(ValueEmitter& e, const CheckData& data, const DesignState& s, const RecalcStatus& status,
               const ColumnVerdict& verdict, const std::vector<CheckLine>& checkLines,
               const std::vector<std::pair<std::string, std::string>>& extra) {
    const bool ok = status.ok();
    e.beginObject({});
    e.text("schema", kJsonSchema);
    e.text("status", ok ? "ok" : status.outcome == RecalcOutcome::Fault ? "fault" : "refused");
    // The one verdict of the column; a check not made has its reason.
    e.text("verdict", verdictName(verdict.verdict));
    e.text("reason", ok ? verdictReasonText(verdict, false) : RecalcReasonName(status.reason));
    e.beginObject("files");
    e.textIf("materials", data.materialPath, !data.materialPath.empty());
    e.textIf("setup", data.setupPath, !data.setupPath.empty());
    e.endObject();
    emitInputs(e, s);
    e.beginObject("results");
    walkResults(e, s, ok);
    e.endObject();
    e.beginArray("checks");
    for (const CheckLine& c : checkLines) {
        e.beginObject({}, Layout::Inline);
        e.text("equation", c.equation);
        e.number("Uf", c.Uf);
        e.boolean("ok", c.ok);
        e.endObject();
    }
    e.endArray();
    emitFire(e, s, ok);
    if (s.loadCases.useLoadCases != kFalse) {
        // The inputs, results and checks above are those of the governing combination.
        const CombinationResults* cr = ok ? s.combinations.get() : nullptr;
        emitLoadCases(e, s.loadCases);
        emitCombinations(e, s, cr);
        e.integerIf("governing", cr ? cr->governing : 0, cr && cr->governing >= 0);
        if (s.fire.fireOn != kFalse) {
            emitFireCombinations(e, s, cr);
            e.integerIf("fireGoverning", cr ? cr->fireGoverning : 0, cr && cr->fireGoverning >= 0);
        }
    }
    for (const auto& [key, value] : extra) e.json(key, value);
    e.endObject();
}

void writeCheckJson(std::ostream& out, const CheckData& data, const CheckResult& r,
                    const std::vector<std::pair<std::string, std::string>>& extra) {
    writeCheckJson(out, data, r.state, r.status, r.verdict, r.checks, extra);
}

void writeCheckJson(std::ostream& out, const CheckData& data, const DesignState& s, const RecalcStatus& status,
                    const ColumnVerdict& verdict, const std::vector<CheckLine>& checkLines,
                    const std::vector<std::pair<std::string, std::string>>& extra) {
    std::string text;
    text.reserve(8192);
    JsonEmitter e(text);
    emitCheck(e, data, s, status, verdict, checkLines, extra);
    text.push_back('\n');
    out << text;
}

void writeUnreadableJson(std::ostream& out, const std::string& path, const std::string& error) {
    std::string text;
    JsonEmitter e(text);
    e.beginObject({});
    e.text("schema", kJsonSchema);
    e.text("status", "unreadable");
    e.text("path", path);
    e.text("error", error);
    e.endObject();
    out << text << "\n";
}

void writeBatchErrorJson(std::ostream& out, const std::string& reason, long line) {
    std::string text;
    JsonEmitter e(text);
    e.beginObject({});
    e.text("schema", kJsonSchema);
    e.text("status", "error");
    e.text("reason", reason);
    e.integer("line", std::min<long>(line, std::numeric_limits<int>::max()));
    e.endObject();
    out << text << "\n";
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
