#include "files/code_set_file.h"

#include <algorithm>
#include <optional>
#include <set>

#include "calc/design_state.h"
#include "calc/texts.h"
#include "files/save_bytes.h"
#include "files/text_codec.h"
#include "files/text_lines.h"

namespace stavrex {
namespace {

constexpr long long kMaxCodeSetBytes = 64 * 1024;

std::string_view trimmed(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

bool refuse(CodeSetFault* fault, int line, std::string reason) {
    if (fault) *fault = {line, std::move(reason)};
    return false;
}

}  // namespace

std::string CodeSetFaultText(const CodeSetFault& f) {
    return f.line > 0 ? "line " + std::to_string(f.line) + ": " + f.reason : f.reason;
}

bool ReadCodeSetText(std::string_view bytes, CodeSet& out, CodeSetFault* fault) {
    if (bytes.size() > static_cast<std::size_t>(kMaxCodeSetBytes)) return refuse(fault, 0, "the file is too large");
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    if (!IsValidUtf8(bytes)) return refuse(fault, 0, "the file is not UTF-8 text");
    const std::vector<CodeSetKey>& keys = codeSetKeys();
    CodeSet set;
    std::vector<bool> seen(keys.size(), false);
    int lineNo = 0;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string_view t = trimmed(line);
        if (t.empty() || t.front() == '#') continue;
        const std::size_t semi = t.find(';');
        if (semi == std::string_view::npos) return refuse(fault, lineNo, "expected key;value");
        const std::string_view key = trimmed(t.substr(0, semi));
        const std::string_view value = trimmed(t.substr(semi + 1));
        const auto it = std::find_if(keys.begin(), keys.end(), [key](const CodeSetKey& k) { return k.key == key; });
        if (it == keys.end()) return refuse(fault, lineNo, "unknown key \"" + std::string(key) + "\"");
        const std::size_t i = static_cast<std::size_t>(it - keys.begin());
        if (seen[i]) return refuse(fault, lineNo, "the key " + it->key + " is given twice");
        seen[i] = true;
        const std::string why = codeSetReadValue(set, *it, value);
        if (!why.empty()) return refuse(fault, lineNo, why);
    }
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (!seen[i]) return refuse(fault, 0, "the key " + keys[i].key + " is missing");
    out = std::move(set);
    return true;
}

bool ReadCodeSetFile(const std::string& path, CodeSet& out, CodeSetFault* fault) {
    const std::optional<std::string> bytes = ReadPathBytes(path, kMaxCodeSetBytes + 1);
    if (!bytes) return refuse(fault, 0, "the file cannot be read");
    return ReadCodeSetText(*bytes, out, fault);
}

std::string CodeSetFileBytes(const CodeSet& set) {
    std::string out =
        "# Stavrex code set: the factors of one National Annex (or the Eurocodes' recommended values).\n"
        "# One key;value line each; numbers with a '.' decimal point.\n";
    for (const CodeSetKey& k : codeSetKeys()) out += k.key + ";" + codeSetValueText(set, k) + "\n";
    return out;
}

bool WriteCodeSetFile(const CodeSet& set, const std::string& path, std::string* errorOut) {
    return SavePathBytes(path, CodeSetFileBytes(set), errorOut);
}

const CodeSetEntry* CodeSetCatalogue::find(std::string_view name) const {
    for (const CodeSetEntry& e : sets)
        if (e.set.name == name) return &e;
    return nullptr;
}

CodeSetCatalogue CodeSetCatalogueOf(const std::string& shippedPath, const std::vector<std::string>& setPaths) {
    CodeSetCatalogue c;
    CodeSetEntry shipped;
    shipped.readOnly = true;
    shipped.set = recommendedCodeSet();
    if (IsRegularFile(shippedPath)) {
        CodeSetFault fault;
        if (ReadCodeSetFile(shippedPath, shipped.set, &fault))
            shipped.path = shippedPath;
        else
            c.refused.emplace_back(shippedPath, fault);
    }
    c.sets.push_back(shipped);
    for (const std::string& path : setPaths) {
        CodeSetEntry e;
        e.path = path;
        CodeSetFault fault;
        if (!ReadCodeSetFile(e.path, e.set, &fault)) {
            c.refused.emplace_back(e.path, fault);
            continue;
        }
        if (c.find(e.set.name)) {
            c.refused.emplace_back(e.path, CodeSetFault{0, "a set named \"" + e.set.name + "\" is already offered"});
            continue;
        }
        c.sets.push_back(std::move(e));
    }
    return c;
}

std::string ProjectCodeSetNotice(const CodeSetCatalogue& catalogue, const DesignState& s, bool norwegian) {
    return ProjectCodeSetNotice(catalogue, s.codeSet.get(), norwegian);
}

std::string ProjectCodeSetNotice(const CodeSetCatalogue& catalogue, const CodeSet* projectSet, bool norwegian) {
    if (!projectSet) return {};
    const CodeSet& set = *projectSet;
    const CodeSetEntry* e = catalogue.find(set.name);
    if (!e) return formatText("files.code_set_1_of_the_project_is_not_here", norwegian, {set.name});
    if (!e->set.sameValues(set)) return formatText("files.code_set_1_here_holds_other_values", norwegian, {set.name});
    return {};
}

}  // namespace stavrex
