#pragma once
// The setup file "Stavrexsetup.csv": the language of the interface and the partial
// factors gamma M of the four material families, five lines separated by ';':
//   1 identification (kept)      2 label;language      3 column numbers (kept)
//   4 names of the factors (kept) 5 gam_timb;gam_lam;gam_kerto;gam_kbjelke;
#include <string>
#include <string_view>
#include <vector>

#include "calc/design_state.h"

class QString;

namespace stavrex {

inline constexpr char kSetupFileName[] = "Stavrexsetup.csv";

// The values that ship, and the ones in force where the file gives none.
inline constexpr float kShippedGamTimb = 1.3f;
inline constexpr float kShippedGamLam = 1.25f;
inline constexpr float kShippedGamKerto = 1.2f;
inline constexpr float kShippedGamKbjelke = 1.25f;
inline constexpr char kShippedLanguage[] = "Eng";

// A field of the file that could not be read, and what is in force instead: a factor
// that is missing or not a number above 0.1 (its shipped value), or a language that
// is missing (English, "Eng") or neither "Nor" nor "Eng" (English captions).
struct SetupFallback {
    std::string name;    // "gam_timb", "gam_lam", "gam_kerto", "gam_kbjelke" or "language"
    bool given = false;  // the file has the field (text holds it) or lacks it
    std::string text;    // the field as it stands in the file
    float used = 0;      // the factor in force instead (not for the language)
};

// The fallback in one line of the user's language, numbers with decimalSeparator:
// gam_lam: "abc" is not a partial factor above 0.1; 1.25 is used instead
std::string SetupFallbackText(const SetupFallback& f, bool norwegian, char decimalSeparator = '.');

// Reads the file into s.setupRec. A line that is missing leaves what it would have
// filled; afterwards every factor that was not read as a positive number holds its
// shipped value and an empty or missing language holds "Eng", so that setupRec
// holds what is in force. Returns false when the file could not be read (setupRec
// then holds the fallbacks on top of what it held).
// Each field that fell back is added to *fallbacks (when given) unless the file
// could not be read at all.
bool ReadSetupFile(DesignState& s, const QString& path, std::vector<SetupFallback>* fallbacks = nullptr);

// The same over the bytes of the file (UTF-8 or Windows-1252).
void ReadSetupText(SetupRecord& rec, std::string_view bytes, std::vector<SetupFallback>* fallbacks = nullptr);

// ReadSetupFile over the bytes read, or null for a file that could not be read (the
// fallbacks in force, none reported).
void ReadSetupBytes(SetupRecord& rec, const std::string_view* bytes, std::vector<SetupFallback>* fallbacks);

// setupRec -> language (cut or padded to three characters), the four factors, and the
// factors on actions of the second setup file (setupRec.actions -> loadCases.factors).
void ApplySetup(DesignState& s);

// language (three characters, blanks included) and the four factors -> setupRec;
// the kept lines are not touched.
void CollectSetup(DesignState& s);

// The shortest text of f that ReadNumber gives back as the same Single: seven
// significant digits, up to nine where seven do not suffice.
std::string SetupNumberText(float f, char decimalSeparator);

// The bytes that WriteSetupFile writes: five CR LF lines, the kept lines in the
// encoding they were read in, each factor as the shortest text that reads back as
// the same Single (seven significant digits, up to nine where seven do not suffice)
// with the given decimal separator, followed by ';'.
std::string SetupFileBytes(const SetupRecord& rec, char decimalSeparator);

// Writes s.setupRec to path, replacing the old file only once the new one is
// complete. On failure returns false, leaves the old file as it was and puts the
// reason into *errorOut (when given).
bool WriteSetupFile(const DesignState& s, const QString& path, char decimalSeparator, QString* errorOut = nullptr);

}  // namespace stavrex
