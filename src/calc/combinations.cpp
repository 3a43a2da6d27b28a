#include "calc/combinations.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "calc/inputs.h"

namespace stavrex {
namespace {

// EN 1990 Table A1.1 (recommended psi values); classes by EN 1995-1-1 Table 2.2.
constexpr ActionKindDefaults kKinds[kActionKinds] = {
    {ActionKind::Permanent, "G", 0.0f, 0.0f, 0.0f, 1},      {ActionKind::ImposedA, "A", 0.7f, 0.5f, 0.3f, 3},
    {ActionKind::ImposedB, "B", 0.7f, 0.5f, 0.3f, 3},       {ActionKind::ImposedC, "C", 0.7f, 0.7f, 0.6f, 3},
    {ActionKind::ImposedD, "D", 0.7f, 0.7f, 0.6f, 3},       {ActionKind::ImposedE, "E", 1.0f, 0.9f, 0.8f, 2},
    {ActionKind::ImposedH, "H", 0.0f, 0.0f, 0.0f, 4},       {ActionKind::Snow, "snow", 0.7f, 0.5f, 0.2f, 3},
    {ActionKind::SnowLow, "snow-low", 0.5f, 0.2f, 0.0f, 3}, {ActionKind::Wind, "wind", 0.6f, 0.2f, 0.0f, 4},
};

bool isPermanent(const LoadCase& c) { return c.kind == ActionKind::Permanent; }

float product(float a, float b) { return static_cast<float>(static_cast<double>(a) * b); }

// Fills the loads and the class of `c` from its factors; false when no row is present.
bool finish(Combination& c, const LoadCase* cases, int count) {
    double n = 0, my = 0, mz = 0, vy = 0, vz = 0;
    int16_t cls = 0;
    for (int i = 0; i < count; ++i) {
        const double f = c.factor[static_cast<std::size_t>(i)];
        if (f == 0) continue;
        n += f * cases[i].N;
        my += f * cases[i].My;
        mz += f * cases[i].Mz;
        vy += f * cases[i].Vy;
        vz += f * cases[i].Vz;
        if (cases[i].loadDurationClass > cls) cls = cases[i].loadDurationClass;
    }
    if (cls == 0) return false;
    c.N = static_cast<float>(n);
    c.My = static_cast<float>(my);
    c.Mz = static_cast<float>(mz);
    c.Vy = static_cast<float>(vy);
    c.Vz = static_cast<float>(vz);
    c.loadDurationClass = cls;
    return true;
}

// Appends `c` unless a combination with the same loads and class is already listed.
void add(const Combination& c, CombinationList& out, int& n) {
    for (int i = 0; i < n; ++i) {
        const Combination& o = out[static_cast<std::size_t>(i)];
        if (o.N == c.N && o.My == c.My && o.Mz == c.Mz && o.loadDurationClass == c.loadDurationClass && o.Vy == c.Vy &&
            o.Vz == c.Vz)
            return;
    }
    if (n < kMaxCombinations) out[static_cast<std::size_t>(n++)] = c;
}

struct Rows {
    int permanent[kMaxLoadCases];
    int variable[kMaxLoadCases];
    int nPermanent = 0, nVariable = 0;
};

Rows splitRows(const LoadCase* cases, int count) {
    Rows r;
    for (int i = 0; i < count && i < kMaxLoadCases; ++i) {
        if (isPermanent(cases[i]))
            r.permanent[r.nPermanent++] = i;
        else
            r.variable[r.nVariable++] = i;
    }
    return r;
}

// Every permanent pattern (each row at its favourable or unfavourable factor) of
// `base`, finished and added.
void addPermanentPatterns(Combination base, const Rows& rows, float sup, float inf, const LoadCase* cases, int count,
                          CombinationList& out, int& n) {
    const unsigned patterns = 1u << rows.nPermanent;
    for (unsigned p = 0; p < patterns; ++p) {
        for (int j = 0; j < rows.nPermanent; ++j)
            base.factor[static_cast<std::size_t>(rows.permanent[j])] = (p & (1u << j)) ? inf : sup;
        Combination c = base;
        if (finish(c, cases, count)) add(c, out, n);
    }
}

// One expression: the permanent actions alone, then each leading action with every
// subset of the others. `lead` and `accompany` give the factor of a variable row.
template <typename Lead, typename Accompany>
void generateExpression(CombinationExpression e, const Rows& rows, float sup, float inf, Lead lead, Accompany accompany,
                        const LoadCase* cases, int count, CombinationList& out, int& n) {
    Combination base;
    base.expression = e;
    addPermanentPatterns(base, rows, sup, inf, cases, count, out, n);
    for (int l = 0; l < rows.nVariable; ++l) {
        const unsigned subsets = 1u << (rows.nVariable - 1);
        for (unsigned s = 0; s < subsets; ++s) {
            Combination c;
            c.expression = e;
            c.leading = static_cast<int16_t>(rows.variable[l]);
            c.factor[static_cast<std::size_t>(rows.variable[l])] = lead(cases[rows.variable[l]]);
            for (int k = 0, bit = 0; k < rows.nVariable; ++k) {
                if (k == l) continue;
                if (s & (1u << bit))
                    c.factor[static_cast<std::size_t>(rows.variable[k])] = accompany(cases[rows.variable[k]]);
                ++bit;
            }
            addPermanentPatterns(c, rows, sup, inf, cases, count, out, n);
        }
    }
}

}  // namespace

const ActionKindDefaults& actionKindDefaults(ActionKind kind) {
    const int i = static_cast<int>(kind);
    return kKinds[(i >= 0 && i < kActionKinds) ? i : 0];
}

bool actionKindFromCode(std::string_view code, ActionKind& kind) {
    for (const ActionKindDefaults& d : kKinds) {
        if (d.code == code) {
            kind = d.kind;
            return true;
        }
    }
    return false;
}

LoadCase makeLoadCase(ActionKind kind, std::string_view name, float N, float My, float Mz) {
    const ActionKindDefaults& d = actionKindDefaults(kind);
    LoadCase c;
    c.name = name;
    c.kind = kind;
    c.N = N;
    c.My = My;
    c.Mz = Mz;
    c.psi0 = d.psi0;
    c.psi1 = d.psi1;
    c.psi2 = d.psi2;
    c.loadDurationClass = d.loadDurationClass;
    return c;
}

int generateCombinations(const LoadCase* cases, int count, const ActionFactors& f, CombinationList& out, float gammaD) {
    if (count > kMaxLoadCases) count = kMaxLoadCases;
    const Rows rows = splitRows(cases, count);
    int n = 0;
    // gamma_d (K_FI) on every design action: on each factor as it is formed, so that with
    // gamma_d = 1 the factors are those of the Eurocode exactly.
    const auto d = [gammaD](float factor) { return gammaD == 1.0f ? factor : product(gammaD, factor); };
    const float gQ = f.gammaQ;
    const auto full = [gQ, d](const LoadCase&) { return d(gQ); };
    const auto withPsi0 = [gQ, d](const LoadCase& c) { return d(product(gQ, c.psi0)); };
    if (f.rule == CombinationRule::Eq610) {
        // EN 1990 (6.10): sum gammaG Gk + gammaQ,1 Qk,1 + sum gammaQ,i psi0,i Qk,i
        generateExpression(CombinationExpression::Eq610, rows, d(f.gammaGsup), d(f.gammaGinf), full, withPsi0, cases,
                           count, out, n);
    } else {
        // EN 1990 (6.10a): sum gammaG Gk + gammaQ,1 psi0,1 Qk,1 + sum gammaQ,i psi0,i Qk,i
        generateExpression(CombinationExpression::Eq610a, rows, d(f.gammaGsup), d(f.gammaGinf), withPsi0, withPsi0,
                           cases, count, out, n);
        // EN 1990 (6.10b): sum xi gammaG Gk + gammaQ,1 Qk,1 + sum gammaQ,i psi0,i Qk,i
        generateExpression(CombinationExpression::Eq610b, rows, d(product(f.xi, f.gammaGsup)), d(f.gammaGinf), full,
                           withPsi0, cases, count, out, n);
    }
    return n;
}

int generateAccidentalCombinations(const LoadCase* cases, int count, bool usePsi1, CombinationList& out) {
    if (count > kMaxLoadCases) count = kMaxLoadCases;
    const Rows rows = splitRows(cases, count);
    int n = 0;
    // EN 1990 (6.11b): sum Gk + (psi1,1 or psi2,1) Qk,1 + sum psi2,i Qk,i
    const auto lead = [usePsi1](const LoadCase& c) { return usePsi1 ? c.psi1 : c.psi2; };
    const auto accompany = [](const LoadCase& c) { return c.psi2; };
    generateExpression(CombinationExpression::Eq611b, rows, 1.0f, 1.0f, lead, accompany, cases, count, out, n);
    return n;
}

namespace {

// A number of --load-case as a Single: a value beyond a Single's range is an infinity (so
// that the rule says it is out of range), one too small for it is as close as it gets;
// nothing when the text is not a number.
std::optional<float> loadNumber(std::string_view t) {
    if (t.empty()) return std::nullopt;
    const char* end = t.data() + t.size();
    float v = 0;
    const auto r = std::from_chars(t.data(), end, v);
    if (r.ptr != end) return std::nullopt;
    if (r.ec == std::errc()) return std::isnan(v) ? std::nullopt : std::optional<float>(v);
    if (r.ec != std::errc::result_out_of_range) return std::nullopt;
    double d = 0;
    const auto rd = std::from_chars(t.data(), end, d);
    const bool negative = t.front() == '-';
    if (rd.ec == std::errc()) {
        if (std::fabs(d) > std::numeric_limits<float>::max())
            return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return static_cast<float>(d);
    }
    // Beyond a double too: an exponent with a minus sign is a value too small, else too large.
    const std::size_t e = t.find_first_of("eE");
    if (e != std::string_view::npos && e + 1 < t.size() && t[e + 1] == '-') return negative ? -0.0f : 0.0f;
    return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
}

// The named form, KIND:FIELD=VALUE[:FIELD=VALUE...]: the numbers N, My, Mz, Vy, Vz (0 when
// left out), class (the kind's when left out) and name (the rest of the text, ':' and all).
bool parseNamedLoadCase(std::string_view text, LoadCase& out, std::string* error) {
    const auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    const std::size_t colon = text.find(':');
    const std::string_view code = text.substr(0, colon);
    ActionKind kind{};
    if (!actionKindFromCode(code, kind))
        return fail("the kind \"" + std::string(code) + "\" is not one of G, A, B, C, D, E, H, snow, snow-low, wind");
    LoadCase c = makeLoadCase(kind, actionKindDefaults(kind).code, 0, 0, 0);
    bool seen[static_cast<int>(LoadCaseInputId::count) + 1] = {};  // the numbers, then class
    std::string_view rest = text.substr(colon + 1);
    while (true) {
        const std::size_t eq = rest.find('=');
        const std::size_t next = rest.find(':');
        if (eq == std::string_view::npos || (next != std::string_view::npos && next < eq))
            return fail("expected FIELD=VALUE after the kind, FIELD one of N, My, Mz, Vy, Vz, class, name");
        const std::string_view key = rest.substr(0, eq);
        if (key == "name") {
            // The name is the rest of the text, so that it may hold a ':'; blank is the kind's code.
            const std::string_view name = loadCaseNameTrimmed(rest.substr(eq + 1));
            if (!name.empty()) {
                const LoadCaseNameFault fault = loadCaseNameFault(name);
                if (fault != LoadCaseNameFault::None)
                    return fail(std::string("name ") + loadCaseNameDef().optionRule[static_cast<int>(fault)]);
                c.name = name;
            }
            break;
        }
        const std::string_view value = rest.substr(eq + 1, next == std::string_view::npos ? next : next - eq - 1);
        if (key == "class") {
            if (seen[static_cast<int>(LoadCaseInputId::count)]) return fail("class is given twice");
            seen[static_cast<int>(LoadCaseInputId::count)] = true;
            if (value.size() != 1 || value[0] < '1' || value[0] > '5')
                return fail("class must be a load-duration class 1..5");
            c.loadDurationClass = static_cast<int16_t>(value[0] - '0');
        } else {
            int k = 0;
            for (; k < static_cast<int>(LoadCaseInputId::count); ++k) {
                const LoadCaseInputDef& in = loadCaseInputTable()[k];
                if (!in.optionRule.empty() && in.name == key) break;
            }
            if (k == static_cast<int>(LoadCaseInputId::count))
                return fail("the field \"" + std::string(key) +
                            "\" is not one of N, My, Mz, Vy, Vz, class, name (FIELD=VALUE)");
            if (seen[k]) return fail(std::string(key) + " is given twice");
            seen[k] = true;
            const LoadCaseInputDef& in = loadCaseInputTable()[k];
            const std::optional<float> number = loadNumber(value);
            if (!number) return fail(std::string(key) + " must be a number");
            if (!in.accept(*number)) return fail(std::string(key) + " is outside " + std::string(in.optionRule));
            c.*in.item = *number;
        }
        if (next == std::string_view::npos) break;
        rest = rest.substr(next + 1);
    }
    out = c;
    return true;
}

}  // namespace

bool parseLoadCase(std::string_view text, LoadCase& out, std::string* error) {
    const auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    // KIND:NAME=VALUE:...: the named fields, told from the positional form by the '='
    // of the field after the kind.
    if (const std::size_t colon = text.find(':');
        colon != std::string_view::npos &&
        text.substr(colon + 1, text.find(':', colon + 1) - colon - 1).find('=') != std::string_view::npos)
        return parseNamedLoadCase(text, out, error);
    std::vector<std::string_view> f;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // The name is the rest of the text, so that it may hold a ':'.
        if (f.size() == 5) {
            f.push_back(text.substr(start));
            break;
        }
        if (i == text.size() || text[i] == ':') {
            f.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    if (f.size() < 4) return fail("expected KIND:N:My:Mz[:CLASS][:NAME]");
    ActionKind kind{};
    if (!actionKindFromCode(f[0], kind))
        return fail("the kind \"" + std::string(f[0]) + "\" is not one of G, A, B, C, D, E, H, snow, snow-low, wind");
    float v[3];
    const char* names[3] = {"N", "My", "Mz"};
    for (int i = 0; i < 3; ++i) {
        const std::string_view t = f[static_cast<std::size_t>(i + 1)];
        const std::optional<float> number = loadNumber(t);
        if (!number) return fail(std::string(names[i]) + " must be a number");
        v[i] = *number;
    }
    LoadCase c = makeLoadCase(kind, actionKindDefaults(kind).code, v[0], v[1], v[2]);
    // N, My and Mz by their rules (the psi values are the kind's).
    for (int k = 0; k < static_cast<int>(LoadCaseInputId::count); ++k) {
        const LoadCaseInputDef& in = loadCaseInputTable()[k];
        if (!in.optionRule.empty() && !in.accept(c.*in.item))
            return fail(std::string(in.name) + " is outside " + std::string(in.optionRule));
    }
    if (f.size() > 4 && !f[4].empty()) {
        if (f[4].size() != 1 || f[4][0] < '1' || f[4][0] > '5') return fail("CLASS must be a load-duration class 1..5");
        c.loadDurationClass = static_cast<int16_t>(f[4][0] - '0');
    }
    // A blank name is the kind's code, as in the load-cases dialog.
    if (f.size() > 5) {
        const std::string_view name = loadCaseNameTrimmed(f[5]);
        if (!name.empty()) {
            const LoadCaseNameFault fault = loadCaseNameFault(name);
            if (fault != LoadCaseNameFault::None)
                return fail(std::string("NAME ") + loadCaseNameDef().optionRule[static_cast<int>(fault)]);
            c.name = name;
        }
    }
    out = c;
    return true;
}

std::string describeCombination(const Combination& c, const LoadCase* cases, int count) {
    std::string text;
    for (int i = 0; i < count && i < kMaxLoadCases; ++i) {
        const float f = c.factor[static_cast<std::size_t>(i)];
        if (f == 0) continue;
        char buf[64];
        // Fixed three decimals whatever the C locale, then the trailing zeros dropped.
        const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<double>(f), std::chars_format::fixed, 3);
        std::string number(buf, res.ptr);
        while (!number.empty() && number.back() == '0') number.pop_back();
        if (!number.empty() && number.back() == '.') number.pop_back();
        if (!text.empty()) text += " + ";
        text += number;
        text += ' ';
        std::string name = cases[i].name.str();
        while (!name.empty() && name.back() == ' ') name.pop_back();
        text += name;
    }
    return text.empty() ? "0" : text;
}

}  // namespace stavrex
