#pragma once
// The code sets on disk (QtCore): the user's folder of sets, the sets on offer, the set
// chosen last (kept in the per-user settings store). The file format itself is
// files/code_set_file.h.
#include <QString>
#include <string>

#include "files/code_set_file.h"
#include "files/folders.h"

namespace stavrex {

bool ReadCodeSetFile(const QString& path, CodeSet& out, CodeSetFault* fault = nullptr);
bool WriteCodeSetFile(const CodeSet& set, const QString& path, QString* errorOut = nullptr);

// The folder of the user's own sets: <dataFolder>codes/.
QString CodeSetFolder(const Folders& folders);
// A file name for a set of that name in the user's folder: its letters, digits, '-' and
// '_' (others as '_'), then ".stvcode".
QString CodeSetFileNameFor(const std::string& name);

// The sets on offer: the shipped one first (the built-in recommended values when its file
// is missing), then every readable file of the user's folder by file name; a refused file,
// or one whose name is already offered, is listed in refused.
CodeSetCatalogue ListCodeSets(const Folders& folders);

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
