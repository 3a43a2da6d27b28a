#pragma once
// Code set files "*.stvcode" (docs/code_set_file.md): UTF-8 text, one "key;value" line
// for each key of codeSetKeys() (calc/code_set.h), comments beginning with '#', blank
// lines ignored. Read strictly: an unknown, repeated or missing key, a value outside its
// rule, a line without ';' or text that is not UTF-8 refuses the file with the line and
// the reason. The shipped "EN.stvcode" (the recommended values) lies beside the material
// file in the share folder and is never written; the user's own sets are in the data
// folder's "codes/".
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "calc/code_set.h"
#include "files/folders.h"

namespace stavrex {

inline constexpr char kShippedCodeSetFileName[] = "EN.stvcode";
inline constexpr char kCodeSetSuffix[] = "stvcode";

// Why a set file was refused: the line (1-based; 0 for the file as a whole, such as a
// key that is missing) and the reason in English.
struct CodeSetFault {
    int line = 0;
    std::string reason;
};
// "line 7: gamma_Q: 2.5 is outside 1 <= gamma Q <= 2" (or the reason alone for line 0).
std::string CodeSetFaultText(const CodeSetFault& f);

// Reads the bytes of a set file. False, with *fault, when it is refused; `out` is then
// left as it was.
bool ReadCodeSetText(std::string_view bytes, CodeSet& out, CodeSetFault* fault = nullptr);
bool ReadCodeSetFile(const QString& path, CodeSet& out, CodeSetFault* fault = nullptr);

// The bytes of a set file: a comment of two lines, then every key in the order of
// codeSetKeys(), LF line ends.
std::string CodeSetFileBytes(const CodeSet& set);
// Writes the set, replacing an old file only once the new one is complete.
bool WriteCodeSetFile(const CodeSet& set, const QString& path, QString* errorOut = nullptr);

// The folder of the user's own sets: <dataFolder>codes/.
QString CodeSetFolder(const Folders& folders);
// A file name for a set of that name in the user's folder: its letters, digits, '-' and
// '_' (others as '_'), then ".stvcode".
QString CodeSetFileNameFor(const std::string& name);

// The sets on offer: the shipped one first (the built-in recommended values when its file
// is missing), then every readable file of the user's folder by file name. A refused
// file, or one whose name is already offered, is not offered and is listed in refused.
struct CodeSetEntry {
    QString path;  // empty for the built-in recommended values
    CodeSet set;
    bool readOnly = false;
};
struct CodeSetCatalogue {
    std::vector<CodeSetEntry> sets;
    std::vector<std::pair<QString, CodeSetFault>> refused;
    // The entry of that name, or nullptr.
    const CodeSetEntry* find(std::string_view name) const;
};
CodeSetCatalogue ListCodeSets(const Folders& folders);

// What to tell the user when the set chosen in s (as a project brought it) is not the set
// of that name on offer: empty when it is (or when the recommended values are chosen).
// A project keeps the values it stored either way.
std::string ProjectCodeSetNotice(const CodeSetCatalogue& catalogue, const DesignState& s, bool norwegian);

// The name of the set chosen in the setup dialog, kept in the per-user settings store
// (application "Stavrex", value "Code set/Name") so that the next start chooses it again.
QString RememberedCodeSetName();
void RememberCodeSetName(const std::string& name);
// At start-up, after the setup files: the remembered set, when it is on offer, is the
// chosen set and its gamma_d and gamma_3 come into force; every other value in force is
// the setup files' as before (so the set shows as modified where they differ). Returns
// the name chosen, empty when none was.
std::string ChooseRememberedCodeSet(DesignState& s, const Folders& folders);

// The set that --code-set names: a set of the catalogue by its name, else a file. False,
// with the reason in *error, when neither.
bool FindCodeSet(const Folders& folders, const std::string& nameOrFile, CodeSet& out, std::string* error);

}  // namespace stavrex
