#include "files/project_record.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "calc/buckling_cases.h"
#include "calc/ec5_formulas.h"
#include "calc/fire.h"
#include "calc/inputs.h"
#include "calc/texts.h"
#include "files/code_set_file.h"
#include "files/extension_block.h"
#include "files/setup_file.h"
#include "files/text_codec.h"
#include "files/text_lines.h"

namespace stavrex {
namespace {

constexpr int kReservedSingles = 101;
constexpr int kReservedInts1 = 5;
constexpr int kReservedInts2 = 101;
constexpr int kReservedStrings = 101;
constexpr int kReservedFixed = 100;
constexpr long long kMaxReadBytes = kMaxProjectBytes;

// ---- writing ---------------------------------------------------------------------

class Writer {
public:
    explicit Writer(std::vector<std::string>* replaced) : replaced_(replaced) { out_.resize(8192); }

    void int16(int16_t v) {
        const auto u = static_cast<uint16_t>(v);
        char* p = room(2);
        p[0] = static_cast<char>(u & 0xFF);
        p[1] = static_cast<char>(u >> 8);
    }
    void single(float v) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        char* p = room(4);
        for (int k = 0; k < 4; ++k) p[k] = static_cast<char>((u >> (8 * k)) & 0xFF);
    }
    void bytes(std::string_view b) {
        if (!b.empty()) std::memcpy(room(b.size()), b.data(), b.size());
    }
    void string(std::string_view utf8, const char* field) {
        const bool ascii =
            std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (ascii && utf8.size() <= 0xFFFF) {  // the common case: the bytes as they are
            int16(static_cast<int16_t>(static_cast<uint16_t>(utf8.size())));
            bytes(utf8);
            return;
        }
        bool changed = false;
        std::string encoded = EncodeWindows1252(utf8, &changed);
        if (encoded.size() > 0xFFFF) {
            encoded.resize(0xFFFF);
            changed = true;
        }
        note(changed, field);
        int16(static_cast<int16_t>(static_cast<uint16_t>(encoded.size())));
        bytes(encoded);
    }
    template <std::size_t N>
    void fixed(const FixedString<N>& text, const char* field) {
        if (!text.isSet()) {
            zeros(N);
            return;
        }
        bool changed = false;
        std::string encoded = EncodeWindows1252(text.view(), &changed);
        encoded.resize(N, ' ');
        note(changed, field);
        bytes(encoded);
    }
    void zeros(std::size_t n) { std::memset(room(n), 0, n); }
    std::string take() {
        out_.resize(pos_);
        return std::move(out_);
    }

private:
    char* room(std::size_t n) {
        if (out_.size() - pos_ < n) out_.resize(std::max(out_.size() * 2, pos_ + n));
        char* p = out_.data() + pos_;
        pos_ += n;
        return p;
    }
    void note(bool changed, const char* field) {
        if (changed && replaced_) replaced_->emplace_back(field);
    }
    std::string out_;
    std::size_t pos_ = 0;
    std::vector<std::string>* replaced_;
};

// ---- reading ---------------------------------------------------------------------

struct Incompatible {
    std::string what;
    std::string norwegian;  // the same in Norwegian, where the reason has its words there
};

class Reader {
public:
    explicit Reader(std::string_view bytes) : b_(bytes) {}

    int16_t int16(const char* field) {
        need(2, field);
        auto lo = static_cast<uint16_t>(static_cast<unsigned char>(b_[pos_]));
        auto hi = static_cast<uint16_t>(static_cast<unsigned char>(b_[pos_ + 1]));
        pos_ += 2;
        return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
    }
    float single(const char* field) {
        need(4, field);
        uint32_t u = 0;
        for (int k = 0; k < 4; ++k) u |= static_cast<uint32_t>(static_cast<unsigned char>(b_[pos_ + k])) << (8 * k);
        pos_ += 4;
        float v;
        std::memcpy(&v, &u, 4);
        if (!std::isfinite(v)) failText("files.field_1_is_not_a_finite_number", {field});
        return v;
    }
    std::string string(const char* field) {
        auto n = static_cast<uint16_t>(int16(field));
        need(n, field);
        std::string text = DecodeWindows1252(b_.substr(pos_, n));
        pos_ += n;
        return text;
    }
    template <std::size_t N>
    FixedString<N> fixed(const char* field) {
        need(N, field);
        std::string_view raw = b_.substr(pos_, N);
        pos_ += N;
        FixedString<N> text;
        if (raw.find_first_not_of('\0') != std::string_view::npos) text = DecodeWindows1252(raw);
        return text;
    }
    void skip(std::size_t n, const char* field) {
        need(n, field);
        pos_ += n;
    }
    std::string_view rest() const { return b_.substr(pos_); }
    std::size_t pos() const { return pos_; }
    [[noreturn]] void fail(const std::string& what, const std::string& norwegian = {}) const {
        const std::string at = std::to_string(pos_);
        throw Incompatible{formatText("files.reason_1_at_byte_2", false, {what, at}),
                           formatText("files.reason_1_at_byte_2", true, {norwegian.empty() ? what : norwegian, at})};
    }
    // The reason of row `key` of the table of texts, in both languages.
    [[noreturn]] void failText(std::string_view key, std::initializer_list<std::string_view> args = {}) const {
        fail(formatText(key, false, args), formatText(key, true, args));
    }

private:
    void need(std::size_t n, const char* field) const {
        if (b_.size() - pos_ < n) failText("files.the_file_ends_early_in_1", {field});
    }
    std::string_view b_;
    std::size_t pos_ = 0;
};

void check(bool ok, const Reader& r, const char* what) {
    if (!ok) r.fail(what);
}

// The same with the reason of row `key` of the table of texts.
void checkText(bool ok, const Reader& r, std::string_view key, std::initializer_list<std::string_view> args = {}) {
    if (!ok) r.failText(key, args);
}

// An input of the one table of inputs, by its rule for a stored value.
void checkInput(InputId id, float value, const Reader& r) {
    const InputDef& in = inputDef(id);
    check(in.fileAccept(value), r, in.fileReason);
}

// A whole-number input of the table of inputs: one of the values its row allows.
void checkChoice(ChoiceInputId id, int16_t value, const Reader& r) {
    const ChoiceInputDef& in = choiceInputDef(id);
    check(choiceValueOk(in, value), r, in.fileReason);
}

void writeSetup(Writer& w, const SetupRecord& s) {
    w.string(s.language, "language");
    static const char* const names[6] = {"setup line 1", "setup label",  "setup line 3",
                                         "setup line 4", "setup line 5", "setup line 6"};
    for (int k = 0; k < 6; ++k) w.string(s.lines[static_cast<std::size_t>(k)], names[k]);
    w.single(s.gam_timb);
    w.single(s.gam_lam);
    w.single(s.gam_kerto);
    w.single(s.gam_kbjelke);
}

void readSetup(Reader& r, SetupRecord& s) {
    s.language = r.string("language");
    for (auto& line : s.lines) line = r.string("setup lines");
    s.gam_timb = r.single("gam_timb");
    s.gam_lam = r.single("gam_lam");
    s.gam_kerto = r.single("gam_kerto");
    s.gam_kbjelke = r.single("gam_kbjelke");
    // Partial factors: the setup dialog accepts only values above 0.1.
    for (float g : {s.gam_timb, s.gam_lam, s.gam_kerto, s.gam_kbjelke})
        checkText(partialFactorOk(g), r, "files.a_partial_factor_is_not_above");
}

std::string materialField(std::size_t i, const char* name) { return "materials[" + std::to_string(i) + "]." + name; }

void writeMaterials(Writer& w, const MaterialTable& table, std::vector<std::string>* replaced) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        const MaterialRecord& m = table[i];
        const std::size_t before = replaced ? replaced->size() : 0;
        w.string(m.Id, "Id");
        w.string(m.Type, "Type");
        w.string(m.Standard, "Standard");
        if (replaced)  // name the record the field belongs to
            for (std::size_t k = before; k < replaced->size(); ++k)
                (*replaced)[k] = materialField(i, (*replaced)[k].c_str());
        for (float v : {m.fmk, m.fc0k, m.fc90k, m.fvk, m.E0_mean, m.E0_05, m.G, m.dens, m.s_fac}) w.single(v);
    }
}

void readMaterials(Reader& r, SharedMaterialTable& table) {
    for (MaterialRecord& m : table) {
        m.Id = r.string("a material Id");
        m.Type = r.string("a material Type");
        m.Standard = r.string("a material Standard");
        float* values[9] = {&m.fmk, &m.fc0k, &m.fc90k, &m.fvk, &m.E0_mean, &m.E0_05, &m.G, &m.dens, &m.s_fac};
        for (float* v : values) *v = r.single("a material value");
    }
}

void writeProject(Writer& w, const ProjectRecord& p) {
    w.string(p.projectName, "projectName");
    w.string(p.columnId, "columnId");
    w.int16(p.loadDurationClass);
    w.fixed(p.loadDurationText, "loadDurationText");
    w.int16(p.serviceClass);
    w.single(p.ksys);
    w.fixed(p.sectionType, "sectionType");
    for (float v : {p.b, p.h, p.d, p.Ly}) w.single(v);
    w.int16(p.bucklingCaseY);
    w.single(p.beta_y);
    w.single(p.Lz);
    w.int16(p.bucklingCaseZ);
    w.single(p.beta_z);
    w.int16(p.noLTB);
    w.single(p.L_vipp);
    w.single(p.lef_factor);
    w.int16(p.loadPoint);
    for (float v : {p.N, p.My, p.Mz, p.kc90_top, p.kc90_bunn}) w.single(v);
    w.zeros(4 * kReservedSingles + 2 * kReservedInts1 + 2 * kReservedInts2 + 2 * kReservedStrings + 2 * kReservedFixed);
}

void readProject(Reader& r, ProjectRecord& p) {
    p.projectName = r.string("projectName");
    p.columnId = r.string("columnId");
    p.loadDurationClass = r.int16("loadDurationClass");
    checkChoice(ChoiceInputId::loadDurationClass, p.loadDurationClass, r);
    p.loadDurationText = r.fixed<15>("loadDurationText");
    p.serviceClass = r.int16("serviceClass");
    checkChoice(ChoiceInputId::serviceClass, p.serviceClass, r);
    p.ksys = r.single("ksys");
    checkInput(InputId::ksys, p.ksys, r);
    p.sectionType = r.fixed<4>("sectionType");
    checkText(p.sectionType == "Firk" || p.sectionType == "Tube", r, "files.section_type_is_neither");
    p.b = r.single("b");
    checkInput(InputId::b, p.b, r);
    p.h = r.single("h");
    checkInput(InputId::h, p.h, r);
    p.d = r.single("d");
    checkInput(InputId::d, p.d, r);
    p.Ly = r.single("Ly");
    checkInput(InputId::Ly, p.Ly, r);
    p.bucklingCaseY = r.int16("bucklingCaseY");
    checkChoice(ChoiceInputId::bucklingCaseY, p.bucklingCaseY, r);
    p.beta_y = r.single("beta_y");
    // The factor is the case's own: any other value gives a buckling length the user never chose.
    checkText(p.beta_y == *bucklingLengthFactor(p.bucklingCaseY), r, "files.beta_1_is_not_the_factor_of_2",
              {"beta_y", "bucklingCaseY"});
    p.Lz = r.single("Lz");
    checkInput(InputId::Lz, p.Lz, r);
    p.bucklingCaseZ = r.int16("bucklingCaseZ");
    checkChoice(ChoiceInputId::bucklingCaseZ, p.bucklingCaseZ, r);
    p.beta_z = r.single("beta_z");
    checkText(p.beta_z == *bucklingLengthFactor(p.bucklingCaseZ), r, "files.beta_1_is_not_the_factor_of_2",
              {"beta_z", "bucklingCaseZ"});
    p.noLTB = r.int16("noLTB");
    checkChoice(ChoiceInputId::noLTB, p.noLTB, r);
    p.L_vipp = r.single("L_vipp");
    checkInput(InputId::L_vipp, p.L_vipp, r);
    p.lef_factor = r.single("lef_factor");
    checkInput(InputId::lef_factor, p.lef_factor, r);
    p.loadPoint = r.int16("loadPoint");
    checkChoice(ChoiceInputId::loadPoint, p.loadPoint, r);
    p.N = r.single("N");
    checkInput(InputId::N, p.N, r);
    p.My = r.single("My");
    checkInput(InputId::My, p.My, r);
    p.Mz = r.single("Mz");
    checkInput(InputId::Mz, p.Mz, r);
    p.kc90_top = r.single("kc90_top");
    checkInput(InputId::kc90_top, p.kc90_top, r);
    p.kc90_bunn = r.single("kc90_bunn");
    checkInput(InputId::kc90_bunn, p.kc90_bunn, r);
    // Reserved fields: their content is not looked at, only their room.
    r.skip(4 * kReservedSingles + 2 * kReservedInts1 + 2 * kReservedInts2, "the reserved fields");
    for (int k = 0; k < kReservedStrings; ++k) {
        auto n = static_cast<uint16_t>(r.int16("the reserved texts"));
        r.skip(n, "the reserved texts");
    }
    r.skip(2 * kReservedFixed, "the reserved fields");
}

// ---- the extension block ----------------------------------------------------------

// Fire section, version 1: fireOn, t_fire, the four exposed faces (left, right, top,
// bottom), betaNTyped, beta_n, eta_fi, fireLoadsTyped, N_fi, My_fi, Mz_fi, gammaM_fi,
// lengthFactor_fi; flags as Int16 -1/0, numbers as Singles (46 bytes). Version 2 adds
// loadCentred (Int16, 48 bytes); it is written only while the switch is on, so that a
// project without it is written as before.
ExtensionSection fireSection(const FireInputs& f) {
    SectionWriter w;
    w.int16(f.fireOn);
    w.single(f.t_fire);
    for (int16_t face : {f.exposedLeft, f.exposedRight, f.exposedTop, f.exposedBottom}) w.int16(face);
    w.int16(f.betaNTyped);
    w.single(f.beta_n);
    w.single(f.eta_fi);
    w.int16(f.fireLoadsTyped);
    for (float v : {f.N_fi, f.My_fi, f.Mz_fi, f.gammaM_fi, f.lengthFactor_fi}) w.single(v);
    const bool v2 = f.loadCentred != kFalse;
    if (v2) w.int16(f.loadCentred);
    return ExtensionSection{static_cast<int16_t>(ExtensionId::Fire), static_cast<int16_t>(v2 ? 2 : 1), w.take()};
}

// Reads the fire section by the rules of the fire inputs; the reason when it breaks one.
std::string readFireSection(const ExtensionSection& section, FireInputs& f) {
    SectionReader r(section.content);
    std::string why;
    auto flag = [&](int16_t& out, const char* name) {
        const std::optional<int16_t> v = r.int16();
        if (!v || (*v != kTrue && *v != kFalse)) {
            if (why.empty()) why = std::string(name) + " is neither -1 nor 0";
        } else {
            out = *v;
        }
    };
    auto number = [&](float& out, const char* name, bool (*rule)(float), const char* ruleText) {
        const std::optional<float> v = r.single();
        if (!v || !rule(*v)) {
            if (why.empty())
                why = std::string(name) + (v ? std::string(" is not ") + ruleText : " is missing or not finite");
        } else {
            out = *v;
        }
    };
    // A fire input by the rule of the table of inputs for a stored value.
    auto fireNumber = [&](FireInputId id) {
        const FireInputDef& in = fireInputDef(id);
        number(f.*in.item, std::string(in.name).c_str(), in.fileAccept, in.fileRule);
    };
    // A fire switch of the table of inputs.
    auto fireFlag = [&](FireFlagId id) {
        const FireFlagDef& in = fireFlagDef(id);
        flag(f.*in.item, std::string(in.name).c_str());
    };
    fireFlag(FireFlagId::fireOn);
    fireNumber(FireInputId::t_fire);
    fireFlag(FireFlagId::exposedLeft);
    fireFlag(FireFlagId::exposedRight);
    fireFlag(FireFlagId::exposedTop);
    fireFlag(FireFlagId::exposedBottom);
    fireFlag(FireFlagId::betaNTyped);
    fireNumber(FireInputId::beta_n);
    fireNumber(FireInputId::eta_fi);
    fireFlag(FireFlagId::fireLoadsTyped);
    // Typed fire loads keep their values while eta_fi is in force, so N_fi may be 0 then.
    fireNumber(FireInputId::N_fi);
    fireNumber(FireInputId::My_fi);
    fireNumber(FireInputId::Mz_fi);
    fireNumber(FireInputId::gammaM_fi);
    fireNumber(FireInputId::lengthFactor_fi);
    if (section.version >= 2) fireFlag(FireFlagId::loadCentred);
    if (why.empty() && f.fireLoadsTyped == kTrue && !fireAxialLoadOk(f.N_fi)) why = "N_fi is not above 0";
    return why;
}

// Materials section, version 1: count (Int16, 0..101), then for each of the first count
// slots of the table G_mean, ft0k and G0_05 (Singles, 0 where the material file gave
// none). Written when any slot holds one of them.
bool materialValuesWorthStoring(const MaterialTable& t) {
    for (const MaterialRecord& m : t)
        if (m.G_mean != 0 || m.ft0k != 0 || m.G0_05 != 0) return true;
    return false;
}

ExtensionSection materialsSection(const MaterialTable& t) {
    int16_t count = 0;
    for (int16_t i = 0; i < static_cast<int16_t>(t.size()); ++i) {
        const MaterialRecord& m = t[static_cast<std::size_t>(i)];
        if (m.G_mean != 0 || m.ft0k != 0 || m.G0_05 != 0) count = static_cast<int16_t>(i + 1);
    }
    SectionWriter w;
    w.int16(count);
    for (int16_t i = 0; i < count; ++i) {
        const MaterialRecord& m = t[static_cast<std::size_t>(i)];
        for (float v : {m.G_mean, m.ft0k, m.G0_05}) w.single(v);
    }
    return ExtensionSection{static_cast<int16_t>(ExtensionId::Materials), 1, w.take()};
}

// Reads the materials section into the table read from the record; the reason when it
// breaks a rule (a count outside 0..101, a value negative, above 10^6 or not finite).
std::string readMaterialsSection(const ExtensionSection& section, SharedMaterialTable& table) {
    SectionReader r(section.content);
    const std::optional<int16_t> count = r.int16();
    if (!count || *count < 0 || *count > kMaterialSlots) return "the count of materials is not 0 to 101";
    static constexpr const char* names[3] = {"G_mean", "ft0k", "G0_05"};
    for (int16_t i = 0; i < *count; ++i) {
        MaterialRecord& m = table[static_cast<std::size_t>(i)];
        float* values[3] = {&m.G_mean, &m.ft0k, &m.G0_05};
        for (int k = 0; k < 3; ++k) {
            const std::optional<float> v = r.single();
            if (!v || !(*v >= 0 && *v <= 1e6f))
                return materialField(static_cast<std::size_t>(i), names[k]) + " is not 0 to 10^6";
            *values[k] = *v;
        }
    }
    return {};
}

// The section is written when the project uses load cases or holds rows (typed while the
// design loads are in force, so that they are not lost), or takes psi1 in fire.
bool loadCasesWorthStoring(const LoadCaseInputs& lc) {
    return lc.useLoadCases != kFalse || lc.count != 0 || lc.psi1Fire != kFalse;
}

std::string trimmedName(const LoadCase& c) {
    std::string name = c.name.str();
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

// Load-cases section, version 1: useLoadCases, count, gammaGsup, gammaGinf, gammaQ, xi,
// rule, psi1Fire, designN, designMy, designMz, designClass, then count rows of name
// (Int16 byte count + UTF-8), kind, N, My, Mz, psi0, psi1, psi2, loadDurationClass.
ExtensionSection loadCasesSection(const LoadCaseInputs& lc) {
    SectionWriter w;
    w.int16(lc.useLoadCases);
    w.int16(lc.count);
    const ActionFactors& f = lc.factors;
    for (float v : {f.gammaGsup, f.gammaGinf, f.gammaQ, f.xi}) w.single(v);
    w.int16(static_cast<int16_t>(f.rule));
    w.int16(lc.psi1Fire);
    for (float v : {lc.designN, lc.designMy, lc.designMz}) w.single(v);
    w.int16(lc.designClass);
    for (int i = 0; i < lc.count && i < kMaxLoadCases; ++i) {
        const LoadCase& c = lc.rows[static_cast<std::size_t>(i)];
        w.text(trimmedName(c));
        w.int16(static_cast<int16_t>(c.kind));
        for (float v : {c.N, c.My, c.Mz, c.psi0, c.psi1, c.psi2}) w.single(v);
        w.int16(c.loadDurationClass);
    }
    return ExtensionSection{static_cast<int16_t>(ExtensionId::LoadCases), 1, w.take()};
}

bool designNOk(float v) { return v > 0; }
bool designMomentOk(float v) { return v >= 0; }

// Reads the load-cases section by the rules of the load cases; the reason when it breaks one.
std::string readLoadCasesSection(const ExtensionSection& section, LoadCaseInputs& lc) {
    SectionReader r(section.content);
    std::string why;
    auto fail = [&why](std::string reason) {
        if (why.empty()) why = std::move(reason);
    };
    auto integer = [&](int16_t& out, const char* name, int low, int high) {
        const std::optional<int16_t> v = r.int16();
        if (!v || *v < low || *v > high)
            fail(std::string(name) +
                 (v ? " is outside " + std::to_string(low) + " to " + std::to_string(high) : " is missing"));
        else
            out = *v;
    };
    auto flag = [&](int16_t& out, const char* name) {
        const std::optional<int16_t> v = r.int16();
        if (!v || (*v != kTrue && *v != kFalse))
            fail(std::string(name) + " is neither -1 nor 0");
        else
            out = *v;
    };
    auto number = [&](float& out, const std::string& name, bool (*rule)(float), const char* ruleText) {
        const std::optional<float> v = r.single();
        if (!v || !rule(*v))
            fail(name + (v ? std::string(" is not ") + ruleText : " is missing or not finite"));
        else
            out = *v;
    };
    flag(lc.useLoadCases, "useLoadCases");
    integer(lc.count, "count", 0, kMaxLoadCases);
    ActionFactors& f = lc.factors;
    number(f.gammaGsup, "gammaGsup", actionFactorOk, "above 0 and at most 10");
    number(f.gammaGinf, "gammaGinf", actionFactorOk, "above 0 and at most 10");
    number(f.gammaQ, "gammaQ", actionFactorOk, "above 0 and at most 10");
    number(
        f.xi, "xi", [](float v) { return v > 0 && v <= 1; }, "above 0 and at most 1");
    int16_t rule = 0;
    integer(rule, "rule", 0, 1);
    f.rule = static_cast<CombinationRule>(rule);
    flag(lc.psi1Fire, "psi1Fire");
    number(lc.designN, "designN", designNOk, "above 0");
    number(lc.designMy, "designMy", designMomentOk, "0 or more");
    number(lc.designMz, "designMz", designMomentOk, "0 or more");
    integer(lc.designClass, "designClass", 1, 5);
    if (!why.empty()) return why;
    for (int i = 0; i < lc.count; ++i) {
        LoadCase& c = lc.rows[static_cast<std::size_t>(i)];
        const std::string row = "load case " + std::to_string(i + 1) + ": ";
        // The name by the rule of the dialog and the option (blanks before and after it dropped).
        const std::optional<std::string> name = r.text(4 * kLoadCaseNameChars);
        const std::string_view trimmed = name ? loadCaseNameTrimmed(*name) : std::string_view{};
        if (!name || loadCaseNameFault(trimmed) != LoadCaseNameFault::None)
            fail(row + "the name " + loadCaseNameDef().fileRule);
        else
            c.name = trimmed;
        int16_t kind = 0;
        integer(kind, (row + "kind").c_str(), 0, kActionKinds - 1);
        c.kind = static_cast<ActionKind>(kind);
        for (int k = 0; k < kLoadCaseSectionInputs; ++k) {
            const LoadCaseInputDef& in = loadCaseInputTable()[k];
            number(c.*in.item, row + std::string(in.name), in.accept, in.fileRule);
        }
        integer(c.loadDurationClass, (row + "loadDurationClass").c_str(), 1, 5);
        if (!why.empty()) return why;
    }
    return why;
}

// Shear section, version 1: Vy, Vz (Singles, the design shear forces as typed, kN), count
// (Int16, 0..8), then for each of the first count load cases its Vy, Vz. Written only when
// one of them is not 0, so that a project without shear is written as before.
int16_t shearRowsToStore(const LoadCaseInputs& lc) {
    int16_t count = 0;
    for (int i = 0; i < lc.count && i < kMaxLoadCases; ++i) {
        const LoadCase& c = lc.rows[static_cast<std::size_t>(i)];
        if (c.Vy != 0 || c.Vz != 0) count = static_cast<int16_t>(i + 1);
    }
    return count;
}

bool shearWorthStoring(const ProjectFile& f) { return f.Vy != 0 || f.Vz != 0 || shearRowsToStore(f.loadCases) > 0; }

ExtensionSection shearSection(const ProjectFile& f) {
    SectionWriter w;
    w.single(f.Vy);
    w.single(f.Vz);
    const int16_t count = shearRowsToStore(f.loadCases);
    w.int16(count);
    for (int16_t i = 0; i < count; ++i) {
        const LoadCase& c = f.loadCases.rows[static_cast<std::size_t>(i)];
        w.single(c.Vy);
        w.single(c.Vz);
    }
    return ExtensionSection{static_cast<int16_t>(ExtensionId::Shear), 1, w.take()};
}

// Reads the shear section; the reason when it breaks a rule. *rows is the count of load
// cases it gives values for (held against the load-cases section by the caller).
std::string readShearSection(const ExtensionSection& section, ProjectFile& f, int16_t* rows) {
    SectionReader r(section.content);
    for (InputId id : {InputId::Vy, InputId::Vz}) {
        const InputDef& in = inputDef(id);
        const std::optional<float> v = r.single();
        if (!v) return std::string(in.name) + " is missing or not finite";
        if (!in.fileAccept(*v)) return in.fileReason;
        (id == InputId::Vy ? f.Vy : f.Vz) = *v;
    }
    const std::optional<int16_t> count = r.int16();
    if (!count || *count < 0 || *count > kMaxLoadCases) return "the count of load cases is not 0 to 8";
    for (int16_t i = 0; i < *count; ++i) {
        LoadCase& c = f.loadCases.rows[static_cast<std::size_t>(i)];
        for (LoadCaseInputId id : {LoadCaseInputId::Vy, LoadCaseInputId::Vz}) {
            const LoadCaseInputDef& in = loadCaseInputDef(id);
            const std::optional<float> v = r.single();
            const std::string what = "load case " + std::to_string(i + 1) + ": " + std::string(in.name);
            if (!v) return what + " is missing or not finite";
            if (!in.accept(*v)) return what + " is not " + in.fileRule;
            c.*in.item = *v;
        }
    }
    *rows = *count;
    return {};
}

// The code-set section is written only when a set other than the recommended values is
// chosen or gamma_d / gamma_3 is not 1, so that a project without one is written as before.
bool codeSetWorthStoring(const ProjectFile& f) { return f.codeSet || f.gamma_d != 1.0f || f.gamma_3 != 1.0f; }

// Code-set section, version 1: the chosen set as the text of its set file (Int16 byte
// count + UTF-8: every key;value line, read back by the rules of a set file), then
// gamma_d and gamma_3 in force (Singles).
ExtensionSection codeSetSection(const ProjectFile& f) {
    SectionWriter w;
    const CodeSet& set = f.codeSet ? *f.codeSet : recommendedCodeSet();
    std::string text;
    for (const CodeSetKey& k : codeSetKeys()) text += k.key + ";" + codeSetValueText(set, k) + "\n";
    w.text(text);
    w.single(f.gamma_d);
    w.single(f.gamma_3);
    return ExtensionSection{static_cast<int16_t>(ExtensionId::CodeSet), 1, w.take()};
}

std::string readCodeSetSection(const ExtensionSection& section, ProjectFile& f) {
    SectionReader r(section.content);
    const std::optional<std::string> text = r.text(32767);
    if (!text) return "the set is missing";
    CodeSet set;
    CodeSetFault fault;
    if (!ReadCodeSetText(*text, set, &fault)) return "the set: " + CodeSetFaultText(fault);
    const std::optional<float> d = r.single();
    const std::optional<float> g3 = r.single();
    if (!d || !codeFactorOk(*d)) return "gamma_d is not 0.5 to 1.5";
    if (!g3 || !codeFactorOk(*g3)) return "gamma_3 is not 0.5 to 1.5";
    // The recommended values chosen (with gamma_d or gamma_3 changed) are no set of their own.
    const CodeSet& en = recommendedCodeSet();
    const bool recommended = set.name == en.name && set.note == en.note && set.sameValues(en);
    f.codeSet = recommended ? nullptr : std::make_shared<const CodeSet>(std::move(set));
    f.gamma_d = *d;
    f.gamma_3 = *g3;
    return {};
}

void writeExtension(Writer& w, const ProjectFile& file) {
    std::vector<ExtensionSection> sections;
    // A project whose fire inputs are all as a new project has them is written as before.
    if (file.fire != FireInputs{}) sections.push_back(fireSection(file.fire));
    if (loadCasesWorthStoring(file.loadCases)) sections.push_back(loadCasesSection(file.loadCases));
    if (materialValuesWorthStoring(file.materials)) sections.push_back(materialsSection(file.materials));
    if (shearWorthStoring(file)) sections.push_back(shearSection(file));
    if (codeSetWorthStoring(file)) sections.push_back(codeSetSection(file));
    w.bytes(EncodeExtensionBlock(sections));
}

// The block, and in *warning (and *norwegian) what was ignored after it.
void readExtension(const Reader& r, ProjectFile& f, std::string* warning, std::string* norwegian) {
    const ExtensionReadResult block = DecodeExtensionBlock(r.rest());
    if (!block.ok()) r.fail(block.error, block.errorNorwegian);
    if (block.after > 0) {
        const std::size_t from = r.pos() + r.rest().size() - block.after;
        const std::string_view key =
            block.after == 1 ? "files.one_byte_after_the_extension_block" : "files.bytes_after_the_extension_block";
        *warning = formatText(key, false, {std::to_string(block.after), std::to_string(from)});
        *norwegian = formatText(key, true, {std::to_string(block.after), std::to_string(from)});
    }
    int16_t shearRows = 0;
    for (const ExtensionSection& section : block.sections) {
        if (section.id == static_cast<int16_t>(ExtensionId::Fire)) {
            if (const std::string why = readFireSection(section, f.fire); !why.empty())
                r.failText("files.the_fire_section_1", {why});
        } else if (section.id == static_cast<int16_t>(ExtensionId::LoadCases)) {
            if (const std::string why = readLoadCasesSection(section, f.loadCases); !why.empty())
                r.failText("files.the_load_cases_section_1", {why});
            f.loadCasesStored = true;
        } else if (section.id == static_cast<int16_t>(ExtensionId::Materials)) {
            if (const std::string why = readMaterialsSection(section, f.materials); !why.empty())
                r.fail("the materials section of the extension block: " + why);
        } else if (section.id == static_cast<int16_t>(ExtensionId::Shear)) {
            if (const std::string why = readShearSection(section, f, &shearRows); !why.empty())
                r.fail("the shear section of the extension block: " + why);
        } else if (section.id == static_cast<int16_t>(ExtensionId::CodeSet)) {
            if (const std::string why = readCodeSetSection(section, f); !why.empty())
                r.failText("files.the_code_set_section_1", {why});
        }
        // A section of a later feature is skipped.
    }
    if (shearRows > (f.loadCasesStored ? f.loadCases.count : 0))
        r.fail("the shear section of the extension block: it holds more load cases than the load-cases section");
    f.loadCases.designVy = f.Vy;
    f.loadCases.designVz = f.Vz;
}

}  // namespace

ProjectFile ProjectFromState(const DesignState& s) {
    ProjectFile f;
    f.setup = s.setupRec;
    // The language and the factors in force, as CollectSetup would put them.
    f.setup.language = s.language.str();
    f.setup.gam_timb = s.gam_timb;
    f.setup.gam_lam = s.gam_lam;
    f.setup.gam_kerto = s.gam_kerto;
    f.setup.gam_kbjelke = s.gam_kbjelke;
    f.materials = s.materials;
    f.codeSet = s.codeSet;
    f.gamma_d = s.gamma_d;
    f.gamma_3 = s.gamma_3;
    f.matCol = s.matCol;
    f.matLast = s.matLast;
    f.matTop = s.matTop;
    f.matBottom = s.matBottom;
    ProjectRecord& p = f.project;
    p.projectName = s.projectName;
    p.columnId = s.columnId;
    p.loadDurationClass = s.loadDurationClass;
    p.loadDurationText = s.loadDurationText;
    p.serviceClass = s.serviceClass;
    p.ksys = s.ksys;
    p.sectionType = s.sectionType;
    p.b = s.b;
    p.h = s.h;
    p.d = s.d;
    p.Ly = s.Ly;
    p.bucklingCaseY = s.bucklingCaseY;
    p.beta_y = s.beta_y;
    p.Lz = s.Lz;
    p.bucklingCaseZ = s.bucklingCaseZ;
    p.beta_z = s.beta_z;
    p.noLTB = s.noLTB;
    p.L_vipp = s.L_vipp;
    p.lef_factor = s.lef_factor;
    p.loadPoint = s.loadPoint;
    p.N = s.N;
    p.My = s.My;
    p.Mz = s.Mz;
    p.kc90_top = s.kc90_top;
    p.kc90_bunn = s.kc90_bunn;
    if (s.loadCases.useLoadCases != kFalse) {
        // With load cases the state's loads are the governing combination's, which may be
        // 0 or negative (moments alone, uplift) and would not be read back: the record keeps
        // the design loads as typed, which is also what a reader without the load cases sees.
        const LoadCaseInputs& lc = s.loadCases;
        p.N = lc.designN;
        p.My = lc.designMy;
        p.Mz = lc.designMz;
        p.loadDurationClass = lc.designClass;
        p.loadDurationText = ec5::loadDurationName(lc.designClass, s.language == "Nor");
    }
    f.fire = s.fire;
    f.loadCases = s.loadCases;
    f.loadCasesStored = true;
    // With load cases the state's shear forces are the governing combination's: the design
    // ones as typed are kept, as N, My and Mz above.
    const bool useLoadCases = s.loadCases.useLoadCases != kFalse;
    f.Vy = useLoadCases ? s.loadCases.designVy : s.Vy;
    f.Vz = useLoadCases ? s.loadCases.designVz : s.Vz;
    return f;
}

std::string EncodeProjectFile(const ProjectFile& file, std::vector<std::string>* replacedFields) {
    Writer w(replacedFields);
    writeSetup(w, file.setup);
    writeMaterials(w, file.materials, replacedFields);
    w.int16(file.matCol);
    w.int16(file.matLast);
    w.int16(file.matTop);
    w.int16(0);
    w.int16(file.matBottom);
    w.int16(0);
    writeProject(w, file.project);
    writeExtension(w, file);
    return w.take();
}

ProjectBytesResult DecodeProjectBytes(std::string_view bytes) {
    ProjectBytesResult result;
    ProjectFile& f = result.file;
    try {
        Reader r(bytes);
        readSetup(r, f.setup);
        readMaterials(r, f.materials);
        f.matCol = r.int16("matCol");
        f.matLast = r.int16("matLast");
        f.matTop = r.int16("matTop");
        r.skip(2, "the selections");
        f.matBottom = r.int16("matBottom");
        r.skip(2, "the selections");
        checkText(f.matLast >= 0 && f.matLast < kMaterialSlots, r, "files.mat_last_is_outside");
        for (int16_t sel : {f.matCol, f.matTop, f.matBottom})
            checkText(sel >= 0 && sel <= f.matLast, r, "files.a_material_selection_is_outside");
        readProject(r, f.project);
        readExtension(r, f, &result.warning, &result.warningNorwegian);
    } catch (const Incompatible& e) {
        result.error = ProjectReadError::Incompatible;
        result.detail = e.what;
        result.detailNorwegian = e.norwegian;
        result.file = ProjectFile{};
    }
    return result;
}

void ApplyProjectFile(DesignState& s, const ProjectFile& file) {
    const bool setupFileUtf8 = s.setupRec.fileUtf8;         // describes the setup file on disk
    const ActionFactors setupActions = s.setupRec.actions;  // of the second setup file
    s.setupRec = file.setup;
    s.setupRec.fileUtf8 = setupFileUtf8;
    s.setupRec.actions = setupActions;
    ApplySetup(s);
    s.materials = file.materials;
    s.matLast = file.matLast;
    s.matCol = file.matCol;
    s.matTop = file.matTop;
    s.matBottom = file.matBottom;
    const ProjectRecord& p = file.project;
    s.projectName = p.projectName;
    s.columnId = p.columnId;
    s.loadDurationClass = p.loadDurationClass;
    s.serviceClass = p.serviceClass;
    s.ksys = p.ksys;
    s.sectionType = p.sectionType;
    s.b = p.b;
    s.h = p.h;
    s.d = p.d;
    s.Ly = p.Ly;
    s.bucklingCaseY = p.bucklingCaseY;
    s.beta_y = p.beta_y;
    s.Lz = p.Lz;
    s.bucklingCaseZ = p.bucklingCaseZ;
    s.beta_z = p.beta_z;
    s.caseBeforeZeroY = s.caseBeforeZeroZ = 0;  // remembered edits belong to the project left
    s.noLTB = p.noLTB;
    s.L_vipp = p.L_vipp;
    s.lef_factor = p.lef_factor;
    s.loadPoint = p.loadPoint;
    s.N = p.N;
    s.My = p.My;
    s.Mz = p.Mz;
    s.kc90_top = p.kc90_top;
    s.kc90_bunn = p.kc90_bunn;
    s.Vy = file.Vy;
    s.Vz = file.Vz;
    s.fire = file.fire;
    if (file.loadCasesStored) {
        s.loadCases = file.loadCases;
    } else {
        // A file without load cases opens with its design loads and the factors of the
        // second setup file.
        s.loadCases = LoadCaseInputs{};
        s.loadCases.factors = s.setupRec.actions;
    }
    s.combinations.reset();  // results of the project left; the recalculation makes them anew
    s.codeSet = file.codeSet;
    s.gamma_d = file.gamma_d;
    s.gamma_3 = file.gamma_3;
}

ProjectBytesResult ReadProjectPath(const std::string& path) {
    ProjectBytesResult result;
    if (!PathExists(path)) {
        const std::size_t slash = path.rfind('/');
        const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
        result.error = IsDirectory(folder) ? ProjectReadError::NotFound : ProjectReadError::PathNotFound;
        result.detail = path;
        return result;
    }
    if (IsDirectory(path)) {
        result.error = ProjectReadError::Other;
        result.detail = "it is a folder, not a file";
        return result;
    }
    const std::optional<std::string> bytes = ReadPathBytes(path, kMaxReadBytes, &result.detail);
    if (!bytes) {
        result.error = ProjectReadError::Other;
        return result;
    }
    return DecodeProjectBytes(*bytes);
}

std::string ProjectReadMessageText(ProjectReadError error, const std::string& detail,
                                   const std::string& detailNorwegian, const std::string& path, bool norwegian) {
    switch (error) {
    case ProjectReadError::None: return {};
    case ProjectReadError::NotFound: return textFor("files.can_t_find_file", norwegian) + path;
    case ProjectReadError::PathNotFound: return textFor("files.path_not_found", norwegian) + path;
    case ProjectReadError::Incompatible:
        return textFor("files.stavrex_cannot_open_the_project", norwegian) + path + ":\n" +
               (norwegian && !detailNorwegian.empty() ? detailNorwegian : detail) + ".";
    case ProjectReadError::Other: break;
    }
    return textFor("files.cannot_read", norwegian) + path + ":\n" + detail;
}

std::string ProjectReadWarningText(const std::string& warning, const std::string& warningNorwegian,
                                   const std::string& path, bool norwegian) {
    if (warning.empty()) return {};
    return formatText("files.project_file_1_partly_read_2", norwegian, {path, norwegian ? warningNorwegian : warning});
}

}  // namespace stavrex
