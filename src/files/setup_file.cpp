#include "files/setup_file.h"

#include <cmath>

#include "calc/inputs.h"
#include "calc/number_format.h"
#include "calc/texts.h"
#include "files/number_reading.h"
#include "files/text_codec.h"
#include "files/text_lines.h"

namespace stavrex {
namespace {

constexpr const char* kFactorNames[4] = {"gam_timb", "gam_lam", "gam_kerto", "gam_kbjelke"};

struct ReadFlags {
    bool factor[4] = {false, false, false, false};
    bool factorGiven[4] = {false, false, false, false};
    std::string factorText[4];
    bool languageGiven = false;
};

void readInto(SetupRecord& rec, std::string_view bytes, ReadFlags& flags) {
    TextEncoding enc = TextEncoding::Windows1252;
    const std::vector<std::string> lines = SplitLines(DecodeText(bytes, &enc));
    rec.fileUtf8 = enc == TextEncoding::Utf8;
    if (lines.size() > 0) rec.lines[0] = lines[0];
    if (lines.size() > 1) {
        const std::vector<std::string> f = SplitFields(lines[1]);
        rec.lines[1] = f[0];
        if (f.size() > 1) {
            rec.language = f[1];
            flags.languageGiven = true;
        }
    }
    if (lines.size() > 2) rec.lines[2] = lines[2];
    if (lines.size() > 3) rec.lines[3] = lines[3];
    if (lines.size() > 4) {
        const std::vector<std::string> f = SplitFields(lines[4]);
        float* factors[4] = {&rec.gam_timb, &rec.gam_lam, &rec.gam_kerto, &rec.gam_kbjelke};
        for (std::size_t k = 0; k < 4 && k < f.size(); ++k) {
            flags.factorGiven[k] = true;
            flags.factorText[k] = f[k];
            try {
                *factors[k] = ReadNumber(f[k]);
                // The setup dialog's own rule: a factor of 0.1 or less is refused there,
                // and a project file that carried one could not be opened again.
                flags.factor[k] = std::isfinite(*factors[k]) && partialFactorOk(*factors[k]);
            } catch (const NumberOverflow&) {
                // skipped: the factor keeps its value and falls back below
            }
        }
    }
}

void fillFallbacks(SetupRecord& rec, const ReadFlags& flags, std::vector<SetupFallback>* fallbacks) {
    const float shipped[4] = {kShippedGamTimb, kShippedGamLam, kShippedGamKerto, kShippedGamKbjelke};
    float* factors[4] = {&rec.gam_timb, &rec.gam_lam, &rec.gam_kerto, &rec.gam_kbjelke};
    for (int k = 0; k < 4; ++k) {
        if (flags.factor[k]) continue;
        *factors[k] = shipped[k];
        if (fallbacks) fallbacks->push_back({kFactorNames[k], flags.factorGiven[k], flags.factorText[k], shipped[k]});
    }
    const std::string code = rec.language.substr(0, 3);
    if (fallbacks && code != "Nor" && code != "Eng")
        fallbacks->push_back({"language", flags.languageGiven && !rec.language.empty(), rec.language, 0});
    if (rec.language.empty()) rec.language = kShippedLanguage;
}

}  // namespace

// The text of a factor: the shortest that the reader gives back as the same Single.
// Seven significant digits suffice for every factor typed with up to seven; a Single
// just above 0.1 (0.100000009) needs eight, and nine always suffice. Seven digits
// would write that one as "0.1", which the reader refuses (a factor must exceed 0.1)
// and replaces by the shipped value.
std::string SetupNumberText(float f, char decimalSeparator) {
    for (int digits = 7; digits < 9; ++digits) {
        std::string text = FormatShortest(f, decimalSeparator, digits);
        try {
            if (ReadNumber(text) == f) return text;
        } catch (const NumberOverflow&) {
            // rounded up beyond the largest Single: more digits
        }
    }
    return FormatShortest(f, decimalSeparator, 9);
}

void ReadSetupText(SetupRecord& rec, std::string_view bytes, std::vector<SetupFallback>* fallbacks) {
    ReadSetupBytes(rec, &bytes, fallbacks);
}

void ReadSetupBytes(SetupRecord& rec, const std::string_view* bytes, std::vector<SetupFallback>* fallbacks) {
    ReadFlags flags;
    if (bytes) readInto(rec, *bytes, flags);
    fillFallbacks(rec, flags, bytes ? fallbacks : nullptr);
}

std::string SetupFallbackText(const SetupFallback& f, bool nor, char decimalSeparator) {
    std::string shown = f.text;
    if (shown.size() > 40) {
        std::size_t cut = 40;
        while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 characters
        shown = shown.substr(0, cut) + "...";
    }
    const std::string quoted = "\"" + shown + "\"";
    if (f.name == "language") {
        if (!f.given) return textFor("files.language_not_given_english_eng", nor);
        return formatText("files.language_1_is_neither_nor_nor_eng", nor, {quoted});
    }
    const std::string used = FormatShortest(f.used, decimalSeparator);
    if (!f.given) return formatText("files.setup_1_not_given_2_is_used", nor, {f.name, used});
    return formatText("files.setup_1_2_is_not_a_partial_factor_above_3_4_is_used", nor,
                      {f.name, quoted, FormatShortest(0.1f, decimalSeparator), used});
}

void ApplySetup(DesignState& s) {
    s.language = s.setupRec.language;
    s.gam_timb = s.setupRec.gam_timb;
    s.gam_lam = s.setupRec.gam_lam;
    s.gam_kerto = s.setupRec.gam_kerto;
    s.gam_kbjelke = s.setupRec.gam_kbjelke;
    // The factors on actions of the second setup file, until a project brings its own.
    s.loadCases.factors = s.setupRec.actions;
}

void CollectSetup(DesignState& s) {
    s.setupRec.language = s.language.str();
    s.setupRec.gam_timb = s.gam_timb;
    s.setupRec.gam_lam = s.gam_lam;
    s.setupRec.gam_kerto = s.gam_kerto;
    s.setupRec.gam_kbjelke = s.gam_kbjelke;
}

std::string SetupFileBytes(const SetupRecord& rec, char decimalSeparator) {
    const TextEncoding enc = rec.fileUtf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    auto line = [&](std::string_view text) { return EncodeText(text, enc) + "\r\n"; };
    std::string out;
    out += line(rec.lines[0]);
    out += line(rec.lines[1] + ";" + rec.language);
    out += line(rec.lines[2]);
    out += line(rec.lines[3]);
    std::string factors;
    for (float f : {rec.gam_timb, rec.gam_lam, rec.gam_kerto, rec.gam_kbjelke})
        factors += SetupNumberText(f, decimalSeparator) + ";";
    out += line(factors);
    return out;
}

}  // namespace stavrex
