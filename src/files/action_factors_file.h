#pragma once
// The second setup file "Stavrexactions.csv": the partial factors on actions of
// EN 1990 Table A1.2(B) and the choice of expression for the load combinations,
// three lines separated by ';' (CR LF):
//   1 identification          FileName:;Stavrexactions;;
//   2 names of the fields     gam_Gsup;gam_Ginf;gam_Q;xi;combination;
//   3 the values              1.35;1;1.5;0.85;6.10;
// The combination is "6.10" (expression 6.10) or "6.10ab" (the pair 6.10a/6.10b).
// Lines 1 and 2 are written as above whatever the file held. The values of the file are
// the ones a new project starts with (setupRec.actions); the ones in force for a project
// are loadCases.factors, stored in the project file with its load cases.
#include <string>
#include <string_view>
#include <vector>

#include "calc/combinations.h"
#include "calc/design_state.h"

class QString;

namespace stavrex {

struct Folders;

inline constexpr char kActionFactorsFileName[] = "Stavrexactions.csv";

// A field of the file that could not be read, and what is in force instead (the value
// that ships, ActionFactors{}).
struct ActionFactorsFallback {
    std::string name;    // "gam_Gsup", "gam_Ginf", "gam_Q", "xi" or "combination"
    bool given = false;  // the file has the field (text holds it) or lacks it
    std::string text;    // the field as it stands in the file
};

// The fallback in one line of the user's language, numbers with decimalSeparator:
// line 3: xi: "2" is not a reduction factor from 0.5 to 1; 0.85 is used instead
std::string ActionFactorsFallbackText(const ActionFactorsFallback& f, bool norwegian, char decimalSeparator = '.');

// Reads the bytes of the file (UTF-8 or Windows-1252), strictly: a factor is a decimal
// number and nothing else, within its range of the table of inputs (actionFactorTable).
// Every field that is missing or breaks its rule holds the value that ships and is added
// to *fallbacks (when given).
ActionFactors ReadActionFactorsText(std::string_view bytes, std::vector<ActionFactorsFallback>* fallbacks = nullptr);

// Reads the file at path into s.setupRec.actions. Returns false when the file could not
// be read: the values that ship are then in force and nothing is added to *fallbacks.
bool ReadActionFactorsFile(DesignState& s, const QString& path,
                           std::vector<ActionFactorsFallback>* fallbacks = nullptr);

// The file to read: the data folder's, else the shipped one.
QString ActionFactorsFilePath(const Folders& folders);

// The bytes that WriteActionFactorsFile writes: the three CR LF lines, each factor as the
// shortest text that reads back as the same Single, with the given decimal separator.
std::string ActionFactorsFileBytes(const ActionFactors& f, char decimalSeparator);

// Writes f to path, replacing the old file only once the new one is complete. On failure
// returns false, leaves the old file as it was and puts the reason into *errorOut.
bool WriteActionFactorsFile(const ActionFactors& f, const QString& path, char decimalSeparator,
                            QString* errorOut = nullptr);

}  // namespace stavrex
