#include "files/action_factors_file.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "calc/inputs.h"
#include "calc/number_format.h"
#include "calc/texts.h"
#include "files/number_reading.h"
#include "files/setup_file.h"
#include "files/text_codec.h"
#include "files/text_lines.h"

namespace stavrex {
namespace {

constexpr const char* kNames[5] = {"gam_Gsup", "gam_Ginf", "gam_Q", "xi", "combination"};
constexpr char kLine1[] = "FileName:;Stavrexactions;;";
constexpr char kLine2[] = "gam_Gsup;gam_Ginf;gam_Q;xi;combination;";

std::string trimmed(std::string_view t) {
    std::size_t a = 0, b = t.size();
    while (a < b && (t[a] == ' ' || t[a] == '\t')) ++a;
    while (b > a && (t[b - 1] == ' ' || t[b - 1] == '\t')) --b;
    return std::string(t.substr(a, b - a));
}

// "6.10" or "6.10ab" (also "6.10a/b", a decimal comma, either case).
bool readRule(std::string_view field, CombinationRule& rule) {
    std::string t = trimmed(field);
    for (char& c : t) {
        if (c == ',') c = '.';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (t == "6.10") {
        rule = CombinationRule::Eq610;
        return true;
    }
    if (t == "6.10ab" || t == "6.10a/b") {
        rule = CombinationRule::Eq610ab;
        return true;
    }
    return false;
}

// The file is this program's own: a factor is a decimal number and nothing else (an
// optional sign, digits with one '.' or ',', an optional exponent), blanks around it.
std::optional<float> strictNumber(std::string_view field) {
    std::string t = trimmed(field);
    std::size_t i = 0;
    auto digits = [&t, &i] {
        const std::size_t from = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        return i - from;
    };
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t mantissa = digits();
    if (i < t.size() && (t[i] == '.' || t[i] == ',')) {
        t[i] = '.';
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (digits() == 0) return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    double v = 0;
    const char* begin = t.data() + (t[0] == '+' ? 1 : 0);
    const auto r = std::from_chars(begin, t.data() + t.size(), v);
    if (r.ec == std::errc::result_out_of_range) return std::numeric_limits<float>::infinity();  // outside every rule
    if (r.ec != std::errc() || std::fabs(v) > std::numeric_limits<float>::max())
        return std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

bool readFactor(const std::string& field, const ActionFactorDef& rule, float& out) {
    const std::optional<float> v = strictNumber(field);
    if (!v || !actionFactorInRange(rule, *v)) return false;
    out = *v;
    return true;
}

}  // namespace

ActionFactors ReadActionFactorsText(std::string_view bytes, std::vector<ActionFactorsFallback>* fallbacks) {
    const ActionFactors shipped;
    ActionFactors f;
    const std::vector<std::string> lines = SplitLines(DecodeText(bytes, nullptr));
    std::vector<std::string> fields;
    if (lines.size() > 2) fields = SplitFields(lines[2]);
    for (std::size_t k = 0; k < 5; ++k) {
        const bool given = k < fields.size() && !trimmed(fields[k]).empty();
        const ActionFactorDef* rule = k < 4 ? &actionFactorTable()[k] : nullptr;
        bool ok = false;
        if (given) ok = rule ? readFactor(fields[k], *rule, f.*rule->item) : readRule(fields[k], f.rule);
        if (ok) continue;
        if (rule)
            f.*rule->item = shipped.*rule->item;
        else
            f.rule = shipped.rule;
        if (fallbacks) fallbacks->push_back({kNames[k], given, given ? fields[k] : std::string()});
    }
    return f;
}

std::string ActionFactorsFallbackText(const ActionFactorsFallback& f, bool nor, char sep) {
    const ActionFactors shipped;
    const ActionFactorDef* rule = nullptr;
    for (int k = 0; k < static_cast<int>(ActionFactorId::count); ++k)
        if (actionFactorTable()[k].fileName == f.name) rule = &actionFactorTable()[k];
    const std::string used = rule ? FormatShortest(shipped.*rule->item, sep) : "6.10";
    const std::string tail = formatText("files.semicolon_1_is_used_instead", nor, {used});
    // The values are the third line of the file.
    const std::string head = textFor("files.line_3", nor) + f.name;
    if (!f.given) return head + textFor("files.not_given", nor) + tail;
    std::string shown = f.text;
    if (shown.size() > 40) {
        std::size_t cut = 40;
        while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 characters
        shown = shown.substr(0, cut) + "...";
    }
    const std::string quoted = head + ": \"" + shown + "\"";
    if (!rule) return quoted + textFor("files.is_neither_6_10_nor", nor) + tail;
    if (!strictNumber(f.text)) return quoted + textFor("files.is_not_a_number", nor) + tail;
    const std::string low = FormatShortest(rule->low, sep), high = FormatShortest(rule->high, sep);
    return quoted + formatText("files.is_not_1_from_2_to_3", nor, {rule->what.in(nor), low, high}) + tail;
}

std::string ActionFactorsFileBytes(const ActionFactors& f, char sep) {
    std::string values;
    for (float v : {f.gammaGsup, f.gammaGinf, f.gammaQ, f.xi}) values += SetupNumberText(v, sep) + ";";
    values += f.rule == CombinationRule::Eq610ab ? "6.10ab;" : "6.10;";
    return std::string(kLine1) + "\r\n" + kLine2 + "\r\n" + values + "\r\n";
}

}  // namespace stavrex
