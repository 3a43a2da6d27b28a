#include "cli/check_code_set.h"

#include <memory>

#include "files/text_lines.h"

namespace stavrex::cli {
namespace {

std::shared_ptr<const CodeSetCatalogue>& processCatalogue() {
    static std::shared_ptr<const CodeSetCatalogue> c;
    return c;
}

thread_local const CodeSetCatalogue* threadCatalogue = nullptr;

// The sets in force on this thread: its own, else the process's (null when neither).
std::shared_ptr<const CodeSetCatalogue> catalogue() {
    if (threadCatalogue) return std::shared_ptr<const CodeSetCatalogue>(std::shared_ptr<void>(), threadCatalogue);
    return processCatalogue();
}

}  // namespace

void setCodeSetCatalogue(CodeSetCatalogue c) {
    processCatalogue() = std::make_shared<const CodeSetCatalogue>(std::move(c));
}

ScopedCodeSetCatalogue::ScopedCodeSetCatalogue(const CodeSetCatalogue& c) : previous_(threadCatalogue) {
    threadCatalogue = &c;
}

ScopedCodeSetCatalogue::~ScopedCodeSetCatalogue() { threadCatalogue = previous_; }

std::string applyCodeSetOption(DesignState& s, const OptionValue& o) {
    const std::shared_ptr<const CodeSetCatalogue> c = catalogue();
    if (c) {
        if (const CodeSetEntry* e = c->find(o.text)) {
            applyCodeSet(s, e->set);
            return {};
        }
    } else if (o.text == kRecommendedCodeSetName) {
        applyCodeSet(s, recommendedCodeSet());
        return {};
    }
    if (IsRegularFile(o.text)) {
        CodeSet set;
        CodeSetFault fault;
        if (!ReadCodeSetFile(o.text, set, &fault)) return "--code-set " + o.text + ": " + CodeSetFaultText(fault);
        applyCodeSet(s, set);
        return {};
    }
    std::string names;
    if (c)
        for (const CodeSetEntry& e : c->sets) names += (names.empty() ? "\"" : ", \"") + e.set.name + "\"";
    else
        names = "\"" + std::string(kRecommendedCodeSetName) + "\"";
    return "--code-set " + o.text + ": no code set has this name and no such file exists (sets: " + names + ")";
}

std::string projectCodeSetWarning(const CodeSet* projectSet) {
    const std::shared_ptr<const CodeSetCatalogue> c = catalogue();
    return c ? ProjectCodeSetNotice(*c, projectSet, false) : std::string();
}

void takeCodeSetKindFactors(const DesignState& s, const std::string& text, LoadCase& c) {
    if (!s.codeSet) return;
    // KIND:N:My:Mz[:CLASS][:NAME]: the class is the fifth field.
    std::size_t at = 0;
    for (int colons = 0; colons < 4 && at != std::string::npos; ++colons) {
        at = text.find(':', at);
        if (at != std::string::npos) ++at;
    }
    const bool classGiven = at != std::string::npos && at < text.size() && text[at] != ':';
    const LoadCase fromSet = makeLoadCase(*s.codeSet, c.kind, c.name.str(), c.N, c.My, c.Mz);
    c.psi0 = fromSet.psi0;
    c.psi1 = fromSet.psi1;
    c.psi2 = fromSet.psi2;
    if (!classGiven) c.loadDurationClass = fromSet.loadDurationClass;
}

}  // namespace stavrex::cli
