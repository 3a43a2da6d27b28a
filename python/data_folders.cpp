#include "python/data_folders.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "files/action_factors_file.h"
#include "files/material_file.h"
#include "files/setup_file.h"
#include "files/text_lines.h"

namespace stavrex::pymod {
namespace {

std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string userDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base = xdg && *xdg == '/' ? xdg : "";
    if (base.empty()) {
        const char* home = std::getenv("HOME");
        base = std::string(home ? home : "") + "/.local/share";
    }
    return withSlash(std::filesystem::path(base + "/Stavrex").lexically_normal().string());
}

}  // namespace

std::string shippedDataFolder() {
    // Beside the module, as the programs find it beside their folder: in a build tree the
    // module is python/stavrex/ of the build (share/stavrex two folders up), installed it is
    // lib/python3/dist-packages/stavrex/ of the prefix (share/stavrex four folders up).
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&shippedDataFolder), &info) && info.dli_fname) {
        std::filesystem::path folder = std::filesystem::absolute(info.dli_fname).parent_path();
        for (int up = 1; up <= 4; ++up) {
            folder = folder.parent_path();
            if (up != 2 && up != 4) continue;
            const std::filesystem::path share = (folder / "share" / "stavrex").lexically_normal();
            if (IsRegularFile((share / kMaterialFileName).string())) return withSlash(share.string());
        }
    }
    return STAVREX_INSTALLED_SHARE;
}

cli::CheckDataFiles moduleDataFiles(const std::string& dataFolder) {
    cli::CheckDataFiles files;
    if (!dataFolder.empty()) {
        const std::string folder = withSlash(std::filesystem::absolute(dataFolder).lexically_normal().string());
        files.searched = {folder};
        files.material = folder + kMaterialFileName;
        files.setup = folder + kSetupFileName;
        files.actions = folder + kActionFactorsFileName;
        return files;
    }
    const std::string user = userDataFolder();
    const std::string shipped = shippedDataFolder();
    for (const std::string& folder : {user, shipped}) {
        if (!files.searched.empty() && files.searched.front() == folder) continue;
        files.searched.push_back(folder);
        if (IsRegularFile(folder + kMaterialFileName)) {
            files.material = folder + kMaterialFileName;
            break;
        }
    }
    files.setup = IsRegularFile(user + kSetupFileName) ? user + kSetupFileName : shipped + kSetupFileName;
    files.actions =
        IsRegularFile(user + kActionFactorsFileName) ? user + kActionFactorsFileName : shipped + kActionFactorsFileName;
    return files;
}

std::vector<std::string> sectionFolders(const std::string& dataFolder) {
    std::vector<std::string> folders = {dataFolder.empty() ? userDataFolder()
                                                           : moduleDataFiles(dataFolder).searched.front()};
    folders.push_back(shippedDataFolder());
    return folders;
}

CodeSetCatalogue moduleCodeSets(const std::string& dataFolder) {
    const std::string folder =
        (dataFolder.empty() ? userDataFolder() : moduleDataFiles(dataFolder).searched.front()) + "codes/";
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const std::string suffix = std::string(".") + kCodeSetSuffix;
        // As QDir lists them: no hidden file, only those that can be read.
        if (name.size() > suffix.size() && name[0] != '.' &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            IsRegularFile(it->path().string()) && access(it->path().c_str(), R_OK) == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> paths;
    for (const std::string& n : names) paths.push_back(folder + n);
    return CodeSetCatalogueOf(shippedDataFolder() + kShippedCodeSetFileName, paths);
}

}  // namespace stavrex::pymod
