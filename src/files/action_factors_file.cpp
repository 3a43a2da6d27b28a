#include "files/action_factors_file.h"

#include <cmath>

#include "calc/number_format.h"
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

bool readFactor(const std::string& field, bool xi, float& out) {
    // A field without a number reads as 0, which no rule accepts.
    try {
        const float v = ReadNumber(field);
        if (xi ? !actionXiOk(v) : !actionFactorOk(v)) return false;
        out = v;
        return true;
    } catch (const NumberOverflow&) {
        return false;
    }
}

}  // namespace

ActionFactors ReadActionFactorsText(std::string_view bytes, std::vector<ActionFactorsFallback>* fallbacks) {
    const ActionFactors shipped;
    ActionFactors f;
    const std::vector<std::string> lines = SplitLines(DecodeText(bytes, nullptr));
    std::vector<std::string> fields;
    if (lines.size() > 2) fields = SplitFields(lines[2]);
    float* factors[4] = {&f.gammaGsup, &f.gammaGinf, &f.gammaQ, &f.xi};
    const float shippedFactors[4] = {shipped.gammaGsup, shipped.gammaGinf, shipped.gammaQ, shipped.xi};
    for (std::size_t k = 0; k < 5; ++k) {
        const bool given = k < fields.size() && !trimmed(fields[k]).empty();
        bool ok = false;
        if (given) ok = k < 4 ? readFactor(fields[k], k == 3, *factors[k]) : readRule(fields[k], f.rule);
        if (ok) continue;
        if (k < 4)
            *factors[k] = shippedFactors[k];
        else
            f.rule = shipped.rule;
        if (fallbacks) fallbacks->push_back({kNames[k], given, given ? fields[k] : std::string()});
    }
    return f;
}



std::string ActionFactorsFallbackText(const ActionFactorsFallback& f, bool nor, char sep) {
    const ActionFactors shipped;
    std::string used;
    if (f.name == "combination") {
        used = "6.10";
    } else {
        const float v = f.name == "gam_Gsup"   ? shipped.gammaGsup
                        : f.name == "gam_Ginf" ? shipped.gammaGinf
                        : f.name == "gam_Q"    ? shipped.gammaQ
                                               : shipped.xi;
        used = FormatShortest(v, sep);
    }
    const std::string tail = nor ? "; " + used + " brukes i stedet" : "; " + used + " is used instead";
    if (!f.given) return f.name + (nor ? ": ikke oppgitt" : ": not given") + tail;
    std::string shown = f.text;
    if (shown.size() > 40) {
        std::size_t cut = 40;
        while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 characters
        shown = shown.substr(0, cut) + "...";
    }
    const std::string quoted = f.name + ": \"" + shown + "\"";
    const std::string one = std::string(1, sep);
    if (f.name == "combination")
        return quoted + (nor ? " er verken 6.10 eller 6.10ab" : " is neither 6.10 nor 6.10ab") + tail;
    if (f.name == "xi")
        return quoted +
               (nor ? " er ikke en reduksjonsfaktor over 0 og høyst 1"
                    : " is not a reduction factor above 0 and at most 1") +
               tail;
    return quoted +
           (nor ? " er ikke en partialfaktor over 0 og høyst 10" : " is not a partial factor above 0 and at most 10") +
           tail;
}

std::string ActionFactorsFileBytes(const ActionFactors& f, char sep) {
    std::string values;
    for (float v : {f.gammaGsup, f.gammaGinf, f.gammaQ, f.xi}) values += SetupNumberText(v, sep) + ";";
    values += f.rule == CombinationRule::Eq610ab ? "6.10ab;" : "6.10;";
    return std::string(kLine1) + "\r\n" + kLine2 + "\r\n" + values + "\r\n";
}


}  // namespace stavrex
