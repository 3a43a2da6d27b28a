#pragma once
// The project file (".stvx"): one column with the setup record, the whole material
// table and the material selections as they stood when it was saved. Binary,
// little-endian, field by field with no header:
//   setup record    language, six lines (Strings), gam_timb, gam_lam, gam_kerto, gam_kbjelke
//   material table  101 records: Id, Type, Standard (Strings), fmk, fc0k, fc90k, fvk,
//                   E0_mean, E0_05, G, dens, s_fac (Singles)
//   selections      matCol, matLast | matTop, 0 | matBottom, 0 (Int16 pairs)
//   project record  the inputs of the column and reserved fields: 1113 + p + c bytes for a
//                   project name of p and a column id of c bytes
// String = 2-byte unsigned length + Windows-1252 bytes; a fixed text of k = exactly k
// Windows-1252 bytes padded with blanks, or k zero bytes when never set.
//   extension block written only when a feature uses it (files/extension_block.h):
//                   the fire design inputs, the load cases
// Reading goes into a ProjectFile of its own and checks everything, so that a damaged
// file changes nothing. Bytes after the project record that are not an extension block
// are ignored; a damaged extension block (its tag too) refuses the file, and bytes after
// a valid one are ignored with a warning.
//
// This header is the format without Qt; files/project_file.h adds the readers and writers
// of the program (QtCore).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/design_state.h"

namespace stavrex {

inline constexpr char kProjectExtension[] = "stvx";
inline constexpr int kProjectRecordFixedBytes = 1113;
// No valid project file comes near this; only the leading part is read of a larger one.
inline constexpr long long kMaxProjectBytes = 32LL << 20;

// Fields 1 to 16 of the project record.
struct ProjectRecord {
    std::string projectName;
    std::string columnId;
    int16_t loadDurationClass = 3;
    FixedString<15> loadDurationText;  // stored, but the recalculation sets it again
    int16_t serviceClass = 1;
    float ksys = 1;
    FixedString<4> sectionType;
    float b = 0, h = 0, d = 0, Ly = 0;
    int16_t bucklingCaseY = 2;
    float beta_y = 1, Lz = 0;
    int16_t bucklingCaseZ = 2;
    float beta_z = 1;
    int16_t noLTB = kFalse;
    float L_vipp = 0, lef_factor = 1;
    int16_t loadPoint = 0;
    float N = 0, My = 0, Mz = 0, kc90_top = 1, kc90_bunn = 1;
};

struct ProjectFile {
    SetupRecord setup;
    SharedMaterialTable materials;  // shared with the state it came from or goes to
    int16_t matCol = 0;
    int16_t matLast = -1;
    int16_t matTop = 0;
    int16_t matBottom = 0;
    ProjectRecord project;
    // From the extension block; the defaults (fire design off) when the file has none.
    FireInputs fire;
    // The load cases, their choice, factors and the design loads as typed (load-cases
    // section of the extension block). loadCasesStored is false for a file without the
    // section: the project then opens with the typed design loads, no load case and the
    // factors of the second setup file.
    LoadCaseInputs loadCases;
    bool loadCasesStored = false;
    // The design shear forces as typed (kN, shear section of the extension block; 0 without
    // it). The load cases' own shear forces are in loadCases.rows.
    float Vy = 0, Vz = 0;
    // The chosen code set as the project stored it (code-set section), nullptr for the
    // recommended values; gamma_d and gamma_3 in force. A file without the section opens
    // with the recommended values chosen and both factors 1.
    std::shared_ptr<const CodeSet> codeSet;
    float gamma_d = 1.0f;
    float gamma_3 = 1.0f;
};

enum class ProjectReadError {
    None,
    NotFound,      // the file does not exist
    PathNotFound,  // its folder does not exist
    Incompatible,  // the content does not fit the layout
    Other,         // anything else (no permission, a folder, a read error)
};

// A project file read without Qt, its texts as UTF-8: what DecodeProjectFile and
// ReadProjectFile give.
struct ProjectBytesResult {
    ProjectReadError error = ProjectReadError::None;
    std::string detail;           // what went wrong
    std::string detailNorwegian;  // of a refused file: the reason in Norwegian (a rule's own words stay English)
    std::string warning;          // of a file that was read: what of it was not
    std::string warningNorwegian;
    ProjectFile file;
    bool ok() const { return error == ProjectReadError::None; }
};

// The file content for the state: the setup record with the language and the four
// partial factors in force (its kept lines as they are), the table, the selections and
// the inputs.
ProjectFile ProjectFromState(const DesignState& s);

// The bytes of a project file. Names the text fields in which a character that
// Windows-1252 cannot hold was written as '?' (e.g. "projectName", "materials[3].Id").
std::string EncodeProjectFile(const ProjectFile& file, std::vector<std::string>* replacedFields = nullptr);

// Parses and checks the bytes. error is None or Incompatible.
ProjectBytesResult DecodeProjectBytes(std::string_view bytes);

// Reads and checks the file by its name as the system takes it, as ReadProjectFile does.
ProjectBytesResult ReadProjectPath(const std::string& path);

// Puts a read file into the state: setup record (then ApplySetup: language and the four
// factors), material table, matLast, the selections and the inputs of the project record
// (all but loadDurationText). Results and loadingFlag are left to the caller.
void ApplyProjectFile(DesignState& s, const ProjectFile& file);

// ProjectReadMessage and ProjectReadWarning of files/project_file.h, as UTF-8.
std::string ProjectReadMessageText(ProjectReadError error, const std::string& detail,
                                   const std::string& detailNorwegian, const std::string& path, bool norwegian);
std::string ProjectReadWarningText(const std::string& warning, const std::string& warningNorwegian,
                                   const std::string& path, bool norwegian);

}  // namespace stavrex
