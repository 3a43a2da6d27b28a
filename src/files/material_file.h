#pragma once
// The material database "EC5Material.csv": seven header lines, then one strength
// class per line, twelve fields separated by ';'.
#include <string_view>
#include <utility>
#include <vector>

#include "calc/design_state.h"

class QString;

namespace stavrex {

inline constexpr char kMaterialFileName[] = "EC5Material.csv";

// What the reader passed over: data rows that are not blank but have fewer than
// twelve fields (line number from 1, number of fields), and standard rows beyond the
// 101 slots of the table.
struct MaterialReadNotes {
    std::vector<std::pair<int, int>> shortRows;
    int rowsBeyondTable = 0;
};

// Clears the material table, then loads every row whose Standard field (field 2)
// begins with exactly 'S' into the next slot: Id and Type as they stand, fmk, fc0k,
// fc90k, fvk, E0_mean, E0_05 (fields 3..8), G_mean (field 9), dens (field 10), s_fac
// (field 11) and, where the row has them, ft0k (field 12) and G0_05 (field 13) through
// ReadNumber; a value the row lacks stays 0. A row whose first field begins with '#' is a
// comment (the file's sources) and takes no slot.
// The first seven lines are skipped by count; rows with fewer than twelve fields are
// skipped; rows beyond the 101st loaded one are ignored; a number too large for a
// Single loads as 0. matLast becomes the index of the last loaded row (-1 for none).
// Returns false, with an empty table, when the file cannot be read.
bool ReadMaterialFile(DesignState& s, const QString& path, MaterialReadNotes* notes = nullptr);

// The same rules over the bytes of a file (UTF-8 or Windows-1252).
void ReadMaterialText(DesignState& s, std::string_view bytes, MaterialReadNotes* notes = nullptr);

}  // namespace stavrex
