#include "roundtrip_entry.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/check_options.h"
#include "calc/recalculate.h"
#include "files/project_file.h"

namespace stavrex::fuzz {
namespace {

void require(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

bool RoundTripEntry(const uint8_t* data, std::size_t size, const cli::CheckData& checkData) {
    // One argument a line; a command line of the size a person types.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        args.emplace_back(text.substr(start, end - start));
        start = end + 1;
        if (args.size() > 64) return false;
    }
    cli::CommandLine cl;
    try {
        cl = cli::parseCommandLine(args);
    } catch (const cli::UsageError&) {
        return false;
    }
    // A column of the options alone (no project file, batch or size search); the files the
    // options name are never written here.
    if (!cl.arguments.empty() || !cl.batchFile.empty() || !cl.dataFolder.empty()) return false;
    const cli::CheckResult r = cli::checkColumn(checkData, cl);
    if (r.outcome == cli::CheckOutcome::Usage) return false;
    // What --save would write ...
    std::vector<std::string> replaced;
    const std::string bytes = EncodeProjectFile(ProjectFromState(r.state), &replaced);
    // ... is read back (a text that Windows-1252 cannot hold is saved as '?', and said so).
    const ProjectReadResult back = DecodeProjectFile(bytes);
    require(back.ok());
    require(back.warning.isEmpty());
    if (!replaced.empty()) return true;
    // ... to the same state: opened and recalculated as the checker opens a project, it is
    // saved again as the same bytes.
    DesignState s;
    cli::prepareCheckState(checkData, s);
    ApplyProjectFile(s, back.file);
    recalculate(s);  // which sets the texts of the classes, as after an open
    require(EncodeProjectFile(ProjectFromState(s)) == bytes);
    return true;
}

}  // namespace stavrex::fuzz
