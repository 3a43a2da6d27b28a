#pragma once
// stavrex-check --size: the lightest sections of the section table that pass every
// check of the column as given (the options, or one project file).
#include <iosfwd>
#include <string>
#include <vector>

#include "calc/sizing.h"
#include "cli/check_column.h"
#include "cli/check_options.h"

namespace stavrex::cli {

// The section table of the checker: in dataFolder (or, when it is empty, the program's
// data folder), else the shipped one. False, with the reason in *error, when none can
// be read; *path names the file read.
bool loadSectionTable(const std::string& dataFolder, std::vector<SectionSize>& sizes, std::string* path,
                      std::vector<std::string>* warnings, std::string* error);

// The same from the first of folders (each ending in '/') that holds the table (no Qt).
bool loadSectionTableFrom(const std::vector<std::string>& folders, std::vector<SectionSize>& sizes, std::string* path,
                          std::vector<std::string>* warnings, std::string* error);

// The materials to search: the column's own, then each Id of list (separated by ',',
// blanks around an Id ignored) once. An Id that the table of s does not hold is a
// usage message naming it and the known Ids; empty when every one was found.
std::string sizingMaterials(const DesignState& s, const std::string& list, std::vector<int16_t>& out);

struct SizingRun {
    std::string sectionsPath;
    std::vector<int16_t> materials;
    SizingResult result;
};

// One line of the text list and one element of the JSON "sizes".
std::string sizingJsonEntry(const DesignState& s, const SizingCandidate& c);

// The text of a search (its heading, the list or the best failing section, the result).
void writeSizingText(std::ostream& out, const CheckResult& r, const SizingRun& run);

// The keys that --size adds to the JSON object of the column: "sizes" and "size_search".
std::vector<std::pair<std::string, std::string>> sizingJsonKeys(const CheckResult& r, const SizingRun& run);

// 0 a section passes, 1 none passes, 3 none could be checked.
int sizingExitCode(const SizingRun& run);

// --size with the rest of the command line: the option combinations it does not go
// with are refused (status 2); the column is built from the options or from the one
// project file, the table searched, and the list printed. Returns the exit status.
int runSizeSearch(const CheckData& data, const CommandLine& cl, std::ostream& out, std::ostream& err);

// False, with the message, when --size-materials or --size-count is given without --size.
bool sizeOptionsNeedSize(const CommandLine& cl, std::string* message);

}  // namespace stavrex::cli
