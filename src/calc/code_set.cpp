#include "calc/code_set.h"

#include <charconv>
#include <cmath>

#include "calc/design_state.h"
#include "calc/ec5_formulas.h"
#include "calc/fire.h"
#include "calc/inputs.h"
#include "calc/number_format.h"
#include "calc/texts.h"

namespace stavrex {
namespace {

CodeSet makeRecommended() {
    CodeSet s;
    s.note =
        "EN 1990:2002+A1 Table A1.1 and A1.2(B), EN 1995-1-1:2004+A2 2.3 and Table 2.2, EN 1995-1-2:2004 2.3 and "
        "2.4.2; the recommended values, no National Annex";
    s.kcr_timber = ec5::crackFactor("T");
    s.kcr_glulam = ec5::crackFactor("L");
    s.kcr_lvl = ec5::crackFactor("Ke");
    for (int k = 0; k < kActionKinds; ++k) {
        const ActionKindDefaults& d = actionKindDefaults(static_cast<ActionKind>(k));
        s.kinds[static_cast<std::size_t>(k)] = {d.psi0, d.psi1, d.psi2, d.loadDurationClass};
    }
    return s;
}

// The shortest text that reads back as the same Single.
std::string numberText(float f) {
    for (int digits = 7; digits <= 9; ++digits) {
        std::string t = FormatShortest(f, '.', digits);
        float back = 0;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), back);
        if (r.ec == std::errc() && r.ptr == t.data() + t.size() && back == f) return t;
    }
    return FormatShortest(f, '.', 9);
}

// A decimal number and nothing else: an optional '-', digits with at most one '.', an
// optional exponent; within a Single's range.
bool strictNumber(std::string_view t, float& out) {
    std::size_t i = 0;
    auto digits = [&t, &i] {
        const std::size_t from = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        return i - from;
    };
    if (i < t.size() && t[i] == '-') ++i;
    std::size_t mantissa = digits();
    if (i < t.size() && t[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    if (i != t.size()) return false;
    double v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec != std::errc() || !std::isfinite(v) || std::fabs(v) > 3.4e38) return false;
    out = static_cast<float>(v);
    return true;
}

bool gammaMOk(float g) { return std::isfinite(g) && partialFactorOk(g); }
bool psiRule(float p) { return psiOk(p); }
bool codeFactorRule(float f) { return codeFactorOk(f); }
bool kcrRule(float k) { return kcrOk(k); }

std::string textFault(std::string_view t, std::size_t low, std::size_t high) {
    bool wellFormed = false;
    const std::size_t chars = utf8CharacterCount(t, &wellFormed);
    if (!t.empty() && !wellFormed) return "is not valid UTF-8";
    for (char ch : t)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) return "must not hold a control character";
    if (chars < low || chars > high)
        return low == 0 ? "must have at most " + std::to_string(high) + " characters"
                        : "must have " + std::to_string(low) + " to " + std::to_string(high) + " characters";
    if (!t.empty() && (t.front() == ' ' || t.back() == ' ')) return "must not begin or end with a blank";
    return "";
}

std::vector<CodeSetKey> makeKeys() {
    std::vector<CodeSetKey> k;
    const auto text = [&k](const char* key) {
        k.push_back({key, CodeSetValueType::Text, nullptr, nullptr, -1, nullptr, ""});
    };
    const auto number = [&k](std::string key, float* (*at)(CodeSet&, int), int kind, bool (*accept)(float),
                             std::string rule) {
        k.push_back({std::move(key), CodeSetValueType::Number, at, nullptr, kind, accept, std::move(rule)});
    };
    text("name");
    text("note");
    number(
        "gamma_M_timber", [](CodeSet& s, int) { return &s.gammaM_timber; }, -1, gammaMOk, "a number above 0.1");
    number(
        "gamma_M_glulam", [](CodeSet& s, int) { return &s.gammaM_glulam; }, -1, gammaMOk, "a number above 0.1");
    number(
        "gamma_M_lvl", [](CodeSet& s, int) { return &s.gammaM_lvl; }, -1, gammaMOk, "a number above 0.1");
    number(
        "gamma_M_kbjelke", [](CodeSet& s, int) { return &s.gammaM_kbjelke; }, -1, gammaMOk, "a number above 0.1");
    number(
        "gamma_M_fire", [](CodeSet& s, int) { return &s.gammaM_fire; }, -1, fireGammaOk, "1 <= gamma M,fi <= 10");
    // The factors on actions with the ranges of the setup dialog and the actions setup file.
    const char* actionKeys[] = {"gamma_G_sup", "gamma_G_inf", "gamma_Q", "xi"};
    const char* actionRules[] = {"1 <= gamma G,sup <= 2", "0.8 <= gamma G,inf <= 1.2", "1 <= gamma Q <= 2",
                                 "0.5 <= xi <= 1"};
    static bool (*const actionAccept[4])(float) = {
        [](float v) { return actionFactorInRange(actionFactorDef(ActionFactorId::gammaGsup), v); },
        [](float v) { return actionFactorInRange(actionFactorDef(ActionFactorId::gammaGinf), v); },
        [](float v) { return actionFactorInRange(actionFactorDef(ActionFactorId::gammaQ), v); },
        [](float v) { return actionFactorInRange(actionFactorDef(ActionFactorId::xi), v); },
    };
    for (int i = 0; i < 4; ++i)
        number(
            actionKeys[i],
            [](CodeSet& s, int a) { return &(s.actions.*actionFactorDef(static_cast<ActionFactorId>(a)).item); }, i,
            actionAccept[i], actionRules[i]);
    k.push_back({"combination", CodeSetValueType::Combination, nullptr, nullptr, -1, nullptr, "6.10 or 6.10ab"});
    for (int kind = 0; kind < kActionKinds; ++kind) {
        const std::string code(actionKindDefaults(static_cast<ActionKind>(kind)).code);
        number(
            "psi0_" + code, [](CodeSet& s, int i) { return &s.kinds[static_cast<std::size_t>(i)].psi0; }, kind, psiRule,
            "0 <= psi <= 1");
        number(
            "psi1_" + code, [](CodeSet& s, int i) { return &s.kinds[static_cast<std::size_t>(i)].psi1; }, kind, psiRule,
            "0 <= psi <= 1");
        number(
            "psi2_" + code, [](CodeSet& s, int i) { return &s.kinds[static_cast<std::size_t>(i)].psi2; }, kind, psiRule,
            "0 <= psi <= 1");
        k.push_back({"class_" + code, CodeSetValueType::LoadDurationClass, nullptr,
                     [](CodeSet& s, int i) { return &s.kinds[static_cast<std::size_t>(i)].loadDurationClass; }, kind,
                     nullptr, "a load-duration class 1..5"});
    }
    k.push_back({"psi_fire", CodeSetValueType::PsiFire, nullptr, [](CodeSet& s, int) { return &s.psiFire; }, -1,
                 nullptr, "1 or 2"});
    number(
        "eta_fi", [](CodeSet& s, int) { return &s.eta_fi; }, -1, fireEtaOk, "0 < eta fi <= 1");
    number(
        "gamma_d", [](CodeSet& s, int) { return &s.gamma_d; }, -1, codeFactorRule, "0.5 <= gamma d <= 1.5");
    number(
        "gamma_3", [](CodeSet& s, int) { return &s.gamma_3; }, -1, codeFactorRule, "0.5 <= gamma 3 <= 1.5");
    number(
        "kcr_timber", [](CodeSet& s, int) { return &s.kcr_timber; }, -1, kcrRule, "0 < kcr <= 1");
    number(
        "kcr_glulam", [](CodeSet& s, int) { return &s.kcr_glulam; }, -1, kcrRule, "0 < kcr <= 1");
    number(
        "kcr_lvl", [](CodeSet& s, int) { return &s.kcr_lvl; }, -1, kcrRule, "0 < kcr <= 1");
    return k;
}

}  // namespace

bool CodeSet::sameValues(const CodeSet& o) const {
    return gammaM_timber == o.gammaM_timber && gammaM_glulam == o.gammaM_glulam && gammaM_lvl == o.gammaM_lvl &&
           gammaM_kbjelke == o.gammaM_kbjelke && gammaM_fire == o.gammaM_fire &&
           actions.gammaGsup == o.actions.gammaGsup && actions.gammaGinf == o.actions.gammaGinf &&
           actions.gammaQ == o.actions.gammaQ && actions.xi == o.actions.xi && actions.rule == o.actions.rule &&
           kinds == o.kinds && psiFire == o.psiFire && eta_fi == o.eta_fi && gamma_d == o.gamma_d &&
           gamma_3 == o.gamma_3 && kcr_timber == o.kcr_timber && kcr_glulam == o.kcr_glulam && kcr_lvl == o.kcr_lvl;
}

const CodeSet& recommendedCodeSet() {
    static const CodeSet s = makeRecommended();
    return s;
}

std::string codeSetNameFault(std::string_view name) { return textFault(name, 1, 60); }
std::string codeSetNoteFault(std::string_view note) { return textFault(note, 0, 200); }

const std::vector<CodeSetKey>& codeSetKeys() {
    static const std::vector<CodeSetKey> keys = makeKeys();
    return keys;
}

std::string codeSetValueText(const CodeSet& set, const CodeSetKey& key) {
    CodeSet& s = const_cast<CodeSet&>(set);  // the accessors only read here
    switch (key.type) {
    case CodeSetValueType::Text: return key.key == "name" ? set.name : set.note;
    case CodeSetValueType::Number: return numberText(*key.number(s, key.kind));
    case CodeSetValueType::LoadDurationClass:
    case CodeSetValueType::PsiFire: return std::to_string(*key.whole(s, key.kind));
    case CodeSetValueType::Combination: return set.actions.rule == CombinationRule::Eq610 ? "6.10" : "6.10ab";
    }
    return "";
}

std::string codeSetReadValue(CodeSet& set, const CodeSetKey& key, std::string_view t) {
    switch (key.type) {
    case CodeSetValueType::Text: {
        const std::string fault = key.key == "name" ? codeSetNameFault(t) : codeSetNoteFault(t);
        if (!fault.empty()) return key.key + " " + fault;
        (key.key == "name" ? set.name : set.note) = std::string(t);
        return "";
    }
    case CodeSetValueType::Number: {
        float v = 0;
        if (!strictNumber(t, v)) return key.key + ": \"" + std::string(t) + "\" is not a number";
        if (!key.accept(v)) return key.key + ": " + std::string(t) + " is outside " + key.rule;
        *key.number(set, key.kind) = v;
        return "";
    }
    case CodeSetValueType::LoadDurationClass:
        if (t.size() != 1 || t[0] < '1' || t[0] > '5')
            return key.key + ": \"" + std::string(t) + "\" is not " + key.rule;
        *key.whole(set, key.kind) = static_cast<int16_t>(t[0] - '0');
        return "";
    case CodeSetValueType::PsiFire:
        if (t != "1" && t != "2") return key.key + ": \"" + std::string(t) + "\" is not " + key.rule;
        *key.whole(set, key.kind) = static_cast<int16_t>(t[0] - '0');
        return "";
    case CodeSetValueType::Combination:
        if (t == "6.10")
            set.actions.rule = CombinationRule::Eq610;
        else if (t == "6.10ab")
            set.actions.rule = CombinationRule::Eq610ab;
        else
            return key.key + ": \"" + std::string(t) + "\" is not " + key.rule;
        return "";
    }
    return "unknown key";
}

const CodeSet& chosenCodeSet(const DesignValues& s) { return s.codeSet ? *s.codeSet : recommendedCodeSet(); }

CodeSet codeSetInForce(const DesignState& s) {
    CodeSet set = chosenCodeSet(s);
    set.gammaM_timber = s.gam_timb;
    set.gammaM_glulam = s.gam_lam;
    set.gammaM_lvl = s.gam_kerto;
    set.gammaM_kbjelke = s.gam_kbjelke;
    set.gammaM_fire = s.fire.gammaM_fi;
    set.actions = s.loadCases.factors;
    set.psiFire = s.loadCases.psi1Fire != kFalse ? 1 : 2;
    set.eta_fi = s.fire.eta_fi;
    set.gamma_d = s.gamma_d;
    set.gamma_3 = s.gamma_3;
    set.kcr_timber = s.kcr_timber;
    set.kcr_glulam = s.kcr_glulam;
    set.kcr_lvl = s.kcr_lvl;
    return set;
}

bool codeSetModified(const DesignState& s) { return !codeSetInForce(s).sameValues(chosenCodeSet(s)); }

std::string codeSetShownName(const DesignState& s, bool norwegian) {
    std::string t = chosenCodeSet(s).name;
    if (codeSetModified(s)) t += textFor("codeSet.modified", norwegian);
    return t;
}

void applyCodeSet(DesignState& s, const CodeSet& set) {
    s.gam_timb = set.gammaM_timber;
    s.gam_lam = set.gammaM_glulam;
    s.gam_kerto = set.gammaM_lvl;
    s.gam_kbjelke = set.gammaM_kbjelke;
    s.fire.gammaM_fi = set.gammaM_fire;
    s.loadCases.factors = set.actions;
    s.loadCases.psi1Fire = set.psiFire == 1 ? kTrue : kFalse;
    s.fire.eta_fi = set.eta_fi;
    s.gamma_d = set.gamma_d;
    s.gamma_3 = set.gamma_3;
    s.kcr_timber = set.kcr_timber;
    s.kcr_glulam = set.kcr_glulam;
    s.kcr_lvl = set.kcr_lvl;
    if (set.name == kRecommendedCodeSetName && set.sameValues(recommendedCodeSet()) &&
        set.note == recommendedCodeSet().note)
        s.codeSet.reset();
    else
        s.codeSet = std::make_shared<const CodeSet>(set);
}

LoadCase makeLoadCase(const CodeSet& set, ActionKind kind, std::string_view name, float N, float My, float Mz) {
    LoadCase c = makeLoadCase(kind, name, N, My, Mz);
    const KindFactors& k = set.kinds[static_cast<std::size_t>(actionKindDefaults(kind).kind)];
    c.psi0 = k.psi0;
    c.psi1 = k.psi1;
    c.psi2 = k.psi2;
    c.loadDurationClass = k.loadDurationClass;
    return c;
}

}  // namespace stavrex
