#include "cli/check_sizing.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>

#include "calc/number_format.h"
#include "cli/check_output.h"
#include "files/section_file.h"
#include "files/text_lines.h"

namespace stavrex::cli {
namespace {

std::string f(double v, std::string_view pattern) { return FormatNumber(v, pattern, '.'); }

std::string trimmed(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return std::string(t);
}

std::string sectionText(const SectionSize& s) {
    return s.circle ? "d " + f(s.d, "0") : f(s.b, "0") + " x " + f(s.h, "0");
}

std::string materialIdOf(const DesignState& s, int16_t i) {
    const MaterialRecord* m = selectedMaterial(s, i);
    return m ? m->Id : std::string();
}

std::string ufText(float Uf) { return std::isfinite(Uf) ? f(Uf, "0.000") : std::string("-"); }

std::string padded(std::string t, std::size_t width) {
    if (t.size() < width) t.append(width - t.size(), ' ');
    return t + " ";
}
std::string rightAligned(const std::string& t, std::size_t width) {
    return (t.size() < width ? std::string(width - t.size(), ' ') : std::string()) + t + " ";
}

// What the search counted, in words.
std::string checksCounted(const DesignState& s) { return sizingChecksText(s, false); }

std::string candidateLine(const DesignState& s, const SizingCandidate& c) {
    return materialIdOf(s, c.material) + " " + sectionText(c.size) + ", " + f(c.massPerMetre, "0.000") +
           " kg/m, governing " + std::string(c.check.governing) + " Uf = " + ufText(c.check.Uf) +
           (c.check.resistanceMinutes >= 0 ? ", fire resistance " + std::to_string(c.check.resistanceMinutes) + " min"
                                           : std::string());
}

}  // namespace

bool loadSectionTableFrom(const std::vector<std::string>& folders, std::vector<SectionSize>& sizes, std::string* path,
                          std::vector<std::string>* warnings, std::string* error) {
    std::string file;
    for (const std::string& folder : folders) {
        if (!folder.empty() && IsRegularFile(folder + kSectionFileName)) {
            file = folder + kSectionFileName;
            break;
        }
    }
    if (file.empty()) {
        if (error) {
            std::string where;
            for (const std::string& l : folders) where += (where.empty() ? "" : ", ") + l;
            *error = std::string("cannot read the section table ") + kSectionFileName + " (looked in " + where + ")";
        }
        return false;
    }
    SectionTable table;
    if (!ReadSectionPath(file, table, error)) return false;
    if (path) *path = file;
    if (warnings)
        for (const std::string& w : table.warnings) warnings->push_back(file + " " + w);
    sizes = std::move(table.sizes);
    return true;
}

std::string sizingMaterials(const DesignState& s, const std::string& list, std::vector<int16_t>& out) {
    out.clear();
    if (s.matCol >= 0 && s.matCol <= s.matLast && s.matCol < kMaterialSlots) out.push_back(s.matCol);
    std::size_t start = 0;
    while (!list.empty() && start <= list.size()) {
        std::size_t comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        const std::string id = trimmed(std::string_view(list).substr(start, comma - start));
        start = comma + 1;
        if (id.empty()) continue;
        const int16_t i = findMaterialIndex(s, id);
        if (i < 0) {
            std::string known;
            for (int16_t k = 0; k <= s.matLast && k < kMaterialSlots; ++k)
                known += (known.empty() ? "" : ", ") + s.materials[static_cast<std::size_t>(k)].Id;
            if (known.empty()) known = "(the material table is empty)";
            return "--size-materials " + id + ": unknown material; known materials: " + known;
        }
        if (std::find(out.begin(), out.end(), i) == out.end()) out.push_back(i);
    }
    return {};
}

std::string sizingJsonEntry(const DesignState& s, const SizingCandidate& c) {
    const bool circle = c.size.circle;
    return "{\"material\": " + jsonString(materialIdOf(s, c.material)) + ", \"section\": \"" +
           (circle ? "circle" : "rect") + "\", \"b\": " + (circle ? "null" : jsonNumber(c.size.b)) +
           ", \"h\": " + (circle ? "null" : jsonNumber(c.size.h)) +
           ", \"d\": " + (circle ? jsonNumber(c.size.d) : "null") + ", \"mass_per_m\": " + jsonNumber(c.massPerMetre) +
           ", \"governing\": " + jsonString(c.check.governing) + ", \"Uf\": " + jsonNumber(c.check.Uf) +
           ", \"resistance_minutes\": " +
           (c.check.resistanceMinutes >= 0 ? std::to_string(c.check.resistanceMinutes) : std::string("null")) + "}";
}

int sizingExitCode(const SizingRun& run) {
    if (!run.result.passing.empty()) return 0;
    return run.result.hasBestFailing ? 1 : 3;
}

void writeSizingText(std::ostream& out, const CheckResult& r, const SizingRun& run) {
    const DesignState& s = r.state;
    const SizingResult& res = run.result;
    out << "Stavrex section search to EN 1995-1-1\n";
    out << s.projectName << ", " << s.columnId << "\n";
    out << "Sections:  " << run.sectionsPath << "\n";
    std::string ids;
    for (int16_t m : run.materials) ids += (ids.empty() ? "" : ", ") + materialIdOf(s, m);
    out << "Materials: " << (ids.empty() ? "(none)" : ids) << "\n";
    out << "Checked:   " << res.candidates << (res.candidates == 1 ? " section" : " sections") << ", each for "
        << checksCounted(s) << "\n\n";
    if (!res.passing.empty()) {
        const bool fire = s.fire.fireOn != kFalse;
        out << "Lightest sections that pass, lightest first (" << res.passing.size() << " of " << res.passingTotal
            << "):\n";
        out << "   #  " << padded("Material", 10) << padded("Section", 11) << rightAligned("kg/m", 8) << "  "
            << padded("Governing", 11) << rightAligned("Uf", 6).substr(0, 6) << (fire ? "  Fire" : "") << "\n";
        for (std::size_t i = 0; i < res.passing.size(); ++i) {
            const SizingCandidate& c = res.passing[i];
            std::string line = rightAligned(std::to_string(i + 1), 4) + " " + padded(materialIdOf(s, c.material), 10) +
                               padded(sectionText(c.size), 11) + rightAligned(f(c.massPerMetre, "0.000"), 8) + "  " +
                               padded(std::string(c.check.governing), 11) + rightAligned(ufText(c.check.Uf), 6);
            if (fire) line += " R" + std::to_string(c.check.resistanceMinutes);
            while (!line.empty() && line.back() == ' ') line.pop_back();
            out << line << "\n";
        }
        const SizingCandidate& first = res.passing.front();
        out << "\nResult: OK, the lightest section that passes is " << materialIdOf(s, first.material) << " "
            << sectionText(first.size) << "\n";
    } else if (res.hasBestFailing) {
        out << "No section of the table passes. The best failing one:\n  " << candidateLine(s, res.bestFailing)
            << "\n\nResult: NOT OK, no section passes\n";
    } else {
        out << "Result: NOT CHECKED, "
            << (res.candidates == 0 ? "the table holds no section of the Type of these materials"
                                    : "no section could be checked (every one was refused)")
            << "\n";
    }
}

std::vector<std::pair<std::string, std::string>> sizingJsonKeys(const CheckResult& r, const SizingRun& run) {
    const DesignState& s = r.state;
    std::string sizes = "[";
    for (std::size_t i = 0; i < run.result.passing.size(); ++i)
        sizes += (i ? ",\n    " : "\n    ") + sizingJsonEntry(s, run.result.passing[i]);
    sizes += run.result.passing.empty() ? "]" : "\n  ]";
    std::string ids = "[";
    for (std::size_t i = 0; i < run.materials.size(); ++i)
        ids += (i ? ", " : "") + jsonString(materialIdOf(s, run.materials[i]));
    ids += "]";
    const bool showBest = run.result.passing.empty() && run.result.hasBestFailing;
    const std::string search =
        "{\n    \"sections\": " + jsonString(run.sectionsPath) + ",\n    \"materials\": " + ids +
        ",\n    \"candidates\": " + std::to_string(run.result.candidates) +
        ",\n    \"passing\": " + std::to_string(run.result.passingTotal) +
        ",\n    \"best_failing\": " + (showBest ? sizingJsonEntry(s, run.result.bestFailing) : "null") + "\n  }";
    return {{"sizes", sizes}, {"size_search", search}};
}

bool sizeOptionsNeedSize(const CommandLine& cl, std::string* message) {
    if (cl.size) return true;
    const char* name = !cl.sizeMaterials.empty() ? "--size-materials" : cl.sizeCountGiven ? "--size-count" : nullptr;
    if (!name) return true;
    if (message) *message = std::string(name) + ": only with --size, which searches the section table";
    return false;
}

}  // namespace stavrex::cli
