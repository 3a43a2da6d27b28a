#include "reader_entries.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/inputs.h"
#include "files/action_factors_file.h"
#include "files/material_file.h"
#include "files/project_file.h"
#include "files/section_file.h"
#include "files/setup_file.h"
#include "files/text_codec.h"

namespace stavrex::fuzz {
namespace {

std::string_view view(const uint8_t* data, std::size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// A property that must hold for every input; a violation is a finding.
void require(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

bool ProjectReaderEntry(const uint8_t* data, std::size_t size) {
    const ProjectReadResult r = DecodeProjectFile(view(data, size));
    if (!r.ok()) return false;
    // What the reader accepts is in range, and writing it and reading it again gives
    // the same bytes.
    require(r.file.matLast >= 0 && r.file.matLast <= 100);
    require(r.file.matCol >= 0 && r.file.matCol <= r.file.matLast);
    require(r.file.project.sectionType == "Firk" || r.file.project.sectionType == "Tube");
    const std::string once = EncodeProjectFile(r.file);
    const ProjectReadResult again = DecodeProjectFile(once);
    require(again.ok());
    require(EncodeProjectFile(again.file) == once);
    DesignState s;
    ApplyProjectFile(s, r.file);
    require(s.matLast == r.file.matLast);
    return true;
}

bool MaterialReaderEntry(const uint8_t* data, std::size_t size) {
    DesignState s;
    ReadMaterialText(s, view(data, size));
    require(s.matLast >= -1 && s.matLast <= 100);
    for (int i = 0; i <= s.matLast; ++i) {
        const MaterialRecord& m = s.materials[static_cast<std::size_t>(i)];
        require(IsValidUtf8(m.Id) && IsValidUtf8(m.Type));
        require(std::isfinite(m.fmk) && std::isfinite(m.fc0k) && std::isfinite(m.dens));
    }
    return s.matLast >= 0;
}

bool SetupReaderEntry(const uint8_t* data, std::size_t size) {
    SetupRecord rec;
    ReadSetupText(rec, view(data, size));
    for (float g : {rec.gam_timb, rec.gam_lam, rec.gam_kerto, rec.gam_kbjelke}) require(std::isfinite(g) && g > 0);
    require(!rec.language.empty());
    // The file written from the record reads back as the same record.
    const std::string written = SetupFileBytes(rec, '.');
    SetupRecord back;
    ReadSetupText(back, written);
    // Every factor the reader accepted is written so that it reads back as the same
    // Single, with either decimal separator.
    const float before[4] = {rec.gam_timb, rec.gam_lam, rec.gam_kerto, rec.gam_kbjelke};
    const float after[4] = {back.gam_timb, back.gam_lam, back.gam_kerto, back.gam_kbjelke};
    for (int k = 0; k < 4; ++k) require(after[k] == before[k]);
    SetupRecord comma;
    ReadSetupText(comma, SetupFileBytes(rec, ','));
    require(comma.gam_timb == rec.gam_timb && comma.gam_lam == rec.gam_lam && comma.gam_kerto == rec.gam_kerto &&
            comma.gam_kbjelke == rec.gam_kbjelke);
    // The kept lines come back as they were whenever the written bytes are taken for
    // the same encoding (Windows-1252 bytes that happen to form valid UTF-8 are read
    // as UTF-8: the price of telling the two apart by the bytes alone).
    if (back.fileUtf8 == rec.fileUtf8) require(back.language == rec.language && back.lines == rec.lines);
    return true;
}

bool SectionReaderEntry(const uint8_t* data, std::size_t size) {
    const std::string_view bytes = view(data, size);
    const SectionTable t = ReadSectionText(bytes);
    // Every size kept is one the search can check: positive, finite dimensions of its
    // shape; at most one entry (size or warning) per line.
    for (const SectionSize& z : t.sizes) {
        if (z.circle) {
            require(std::isfinite(z.d) && z.d > 0);
        } else {
            require(std::isfinite(z.b) && z.b > 0 && std::isfinite(z.h) && z.h > 0);
        }
    }
    std::size_t lines = 1;
    for (char c : bytes)
        if (c == '\n' || c == '\r') ++lines;
    require(t.sizes.size() + t.warnings.size() <= lines);
    return !t.sizes.empty();
}

bool ActionsReaderEntry(const uint8_t* data, std::size_t size) {
    std::vector<ActionFactorsFallback> fallbacks;
    const ActionFactors f = ReadActionFactorsText(view(data, size), &fallbacks);
    // What is in force always keeps its rules, whatever the file held.
    for (int k = 0; k < static_cast<int>(ActionFactorId::count); ++k)
        require(actionFactorInRange(actionFactorTable()[k], f.*actionFactorTable()[k].item));
    require(f.rule == CombinationRule::Eq610 || f.rule == CombinationRule::Eq610ab);
    // Written with either separator, the factors read back as the same Singles, and
    // without a fallback.
    for (char sep : {'.', ','}) {
        std::vector<ActionFactorsFallback> again;
        const ActionFactors back = ReadActionFactorsText(ActionFactorsFileBytes(f, sep), &again);
        require(again.empty());
        require(back.gammaGsup == f.gammaGsup && back.gammaGinf == f.gammaGinf && back.gammaQ == f.gammaQ &&
                back.xi == f.xi && back.rule == f.rule);
    }
    return fallbacks.empty();
}

}  // namespace stavrex::fuzz
