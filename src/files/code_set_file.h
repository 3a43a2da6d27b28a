#pragma once
// Code set files "*.stvcode" (docs/code_set_file.md): UTF-8 text, one "key;value" line
// for each key of codeSetKeys() (calc/code_set.h), comments beginning with '#', blank
// lines ignored. Read strictly: an unknown, repeated or missing key, a value outside its
// rule, a line without ';' or text that is not UTF-8 refuses the file with the line and
// the reason. The shipped "EN.stvcode" (the recommended values) lies beside the material
// file in the share folder and is never written; the user's own sets are in the data
// folder's "codes/" (files/code_set_folder.h lists them; this part has no Qt).
#include <string>
#include <string_view>
#include <vector>

#include "calc/code_set.h"

namespace stavrex {

struct DesignState;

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
bool ReadCodeSetFile(const std::string& path, CodeSet& out, CodeSetFault* fault = nullptr);

// The bytes of a set file: a comment of two lines, then every key in the order of
// codeSetKeys(), LF line ends.
std::string CodeSetFileBytes(const CodeSet& set);
// Writes the set, replacing an old file only once the new one is complete.
bool WriteCodeSetFile(const CodeSet& set, const std::string& path, std::string* errorOut = nullptr);

// A set on offer (files/code_set_folder.h lists them), and the files that were refused.
struct CodeSetEntry {
    std::string path;  // empty for the built-in recommended values
    CodeSet set;
    bool readOnly = false;
};
struct CodeSetCatalogue {
    std::vector<CodeSetEntry> sets;
    std::vector<std::pair<std::string, CodeSetFault>> refused;
    // The entry of that name, or nullptr.
    const CodeSetEntry* find(std::string_view name) const;
};

// The sets on offer: the shipped read-only set (the recommended values, as the file at
// shippedPath gives them where it is a file), then the set files at setPaths in their
// order. A file that cannot be read, or whose set's name is already offered, is listed in
// refused.
CodeSetCatalogue CodeSetCatalogueOf(const std::string& shippedPath, const std::vector<std::string>& setPaths);

// What to tell the user when the set chosen in s (as a project brought it) is not the set
// of that name on offer: empty when it is (or when the recommended values are chosen).
// A project keeps the values it stored either way.
std::string ProjectCodeSetNotice(const CodeSetCatalogue& catalogue, const DesignState& s, bool norwegian);
std::string ProjectCodeSetNotice(const CodeSetCatalogue& catalogue, const CodeSet* projectSet, bool norwegian);

}  // namespace stavrex
