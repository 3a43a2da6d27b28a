#include "files/material_file.h"

#include "files/number_reading.h"
#include "files/text_codec.h"
#include "files/text_lines.h"

namespace stavrex {
namespace {

constexpr int kHeaderLines = 7;
constexpr std::size_t kFieldsPerRow = 12;
constexpr std::size_t kFtColumn = 12;   // f_t,0,k
constexpr std::size_t kG05Column = 13;  // G0,05

// A comment row: its first field begins with '#' (the shipped file names its sources so).
bool comment(const std::string& line) {
    for (char c : line) {
        if (c == ' ' || c == '\t') continue;
        return c == '#';
    }
    return false;
}

float numberOrZero(const std::string& field) {
    try {
        return ReadNumber(field);
    } catch (const NumberOverflow&) {
        return 0.0f;
    }
}

void clearTable(DesignState& s) {
    for (auto& m : s.materials) m = MaterialRecord{};
    s.matLast = -1;
}

// A line with nothing but blanks, tabs and separators: no row, not worth a warning.
bool blank(const std::string& line) {
    for (char c : line)
        if (c != ' ' && c != '\t' && c != ';') return false;
    return true;
}

}  // namespace

void ReadMaterialText(DesignState& s, std::string_view bytes, MaterialReadNotes* notes) {
    clearTable(s);
    const std::vector<std::string> lines = SplitLines(DecodeText(bytes));
    int n = 0;
    for (std::size_t i = kHeaderLines; i < lines.size(); ++i) {
        if (comment(lines[i])) continue;
        const std::vector<std::string> f = SplitFields(lines[i]);
        if (f.size() < kFieldsPerRow) {
            if (notes && !blank(lines[i]))
                notes->shortRows.emplace_back(static_cast<int>(i) + 1, static_cast<int>(f.size()));
            continue;
        }
        if (f[2].empty() || f[2][0] != 'S') continue;
        if (n >= kMaterialSlots) {
            if (!notes) break;
            ++notes->rowsBeyondTable;
            continue;
        }
        MaterialRecord& m = s.materials[static_cast<std::size_t>(n)];
        m.Id = f[0];
        m.Type = f[1];
        m.fmk = numberOrZero(f[3]);
        m.fc0k = numberOrZero(f[4]);
        m.fc90k = numberOrZero(f[5]);
        m.fvk = numberOrZero(f[6]);
        m.E0_mean = numberOrZero(f[7]);
        m.E0_05 = numberOrZero(f[8]);
        m.dens = numberOrZero(f[10]);
        m.s_fac = numberOrZero(f[11]);  // size-effect exponent of LVL, EN 1995-1-1 3.4(3)
        // The later columns: a file without them (twelve fields) reads as before, with 0.
        m.G_mean = numberOrZero(f[9]);
        if (f.size() > kFtColumn) m.ft0k = numberOrZero(f[kFtColumn]);
        if (f.size() > kG05Column) m.G0_05 = numberOrZero(f[kG05Column]);
        ++n;
    }
    s.matLast = static_cast<int16_t>(n - 1);
}


}  // namespace stavrex
