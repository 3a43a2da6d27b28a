#pragma once
// The code set of the checker: --code-set NAME|FILE (and the batch column "code-set"), the
// sets on offer being those of the data folder the checker reads (files/code_set_file.h).
// No Qt: the data folder's sets are listed by check_data_folder.cpp.
#include <string>

#include "calc/design_state.h"
#include "cli/check_options.h"
#include "files/code_set_file.h"

namespace stavrex::cli {

// The sets --code-set finds by name: set once (check_data_folder.cpp) before any option is
// applied, and only read afterwards. Without it only the recommended values have a name.
void setCodeSetCatalogue(CodeSetCatalogue catalogue);

// The sets that --code-set finds on the thread that makes this object, in place of those
// set above, while the object lives (the Python module, whose calls each name their data
// folder and check on several threads). The catalogue must outlive the object.
class ScopedCodeSetCatalogue {
public:
    explicit ScopedCodeSetCatalogue(const CodeSetCatalogue& catalogue);
    ~ScopedCodeSetCatalogue();
    ScopedCodeSetCatalogue(const ScopedCodeSetCatalogue&) = delete;
    ScopedCodeSetCatalogue& operator=(const ScopedCodeSetCatalogue&) = delete;

private:
    const CodeSetCatalogue* previous_;
};

// Applies the set named (or the file given): its values into the state; a usage message
// when there is no such set or the file is refused.
std::string applyCodeSetOption(DesignState& s, const OptionValue& o);

// The warning of a project whose chosen set is not the one of that name on offer
// (ProjectCodeSetNotice), empty when there is none.
std::string projectCodeSetWarning(const CodeSet* projectSet);

// With a code set other than the recommended values in force, a --load-case row takes the
// set's psi values for its kind, and its class unless the option gave one.
void takeCodeSetKindFactors(const DesignState& s, const std::string& loadCaseText, LoadCase& c);

}  // namespace stavrex::cli
