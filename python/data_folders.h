#pragma once
// Where the module reads its data files, as the checker finds them (files/folders.h),
// without Qt.
#include <string>
#include <vector>

#include "cli/check_column.h"
#include "files/code_set_file.h"

namespace stavrex::pymod {

// The files of dataFolder, or, when it is empty, of the per-user data folder
// ($XDG_DATA_HOME or ~/.local/share, then Stavrex/) with the shipped files as fallback:
// those beside the module in a build tree (share/stavrex of the build), else the
// installed ones.
cli::CheckDataFiles moduleDataFiles(const std::string& dataFolder);

// The folders of the section table, as the checker looks in them: dataFolder (or the
// per-user data folder), then the shipped one.
std::vector<std::string> sectionFolders(const std::string& dataFolder);

// The code sets that --code-set finds by name, as the checker lists them: the shipped
// set, then the readable *.stvcode files of codes/ in dataFolder (or in the per-user data
// folder), by file name; a refused file, or one whose set's name is already offered, is
// listed as refused.
CodeSetCatalogue moduleCodeSets(const std::string& dataFolder);

// The shipped data folder, ending in '/'.
std::string shippedDataFolder();

}  // namespace stavrex::pymod
