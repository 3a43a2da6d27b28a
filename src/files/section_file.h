#pragma once
// The table of available sections "EC5Sections.csv": one produced section per line,
// "Type;rect;b;h" or "Type;circle;d" (mm), fields separated by ';', lines ended by CR LF,
// LF or CR alone. Lines that begin with '#' and empty lines are comments.
#include <string>
#include <string_view>
#include <vector>

#include "calc/sizing.h"

class QString;
template <typename T>
class QList;
using QStringList = QList<QString>;

namespace stavrex {

inline constexpr char kSectionFileName[] = "EC5Sections.csv";

struct SectionTable {
    std::vector<SectionSize> sizes;
    std::vector<std::string> warnings;           // "line 12: ...", one for each line skipped or changed
    std::vector<std::string> warningsNorwegian;  // the same, in Norwegian
};

// Reads every line of bytes; a line that is not a section (unknown shape, a number
// that is not positive and finite, too few fields, a rectangle with b > h, which the
// column does not take) is skipped with a warning. A section that an earlier line holds
// already (same Type, shape and sizes) is left out with a warning.
SectionTable ReadSectionText(std::string_view bytes);

// The same from a file; false, with the reason in *error, when it cannot be read.
bool ReadSectionFile(const QString& path, SectionTable& table, std::string* error);
// The same by the file's name as the system takes it (no Qt).
bool ReadSectionPath(const std::string& path, SectionTable& table, std::string* error);

// The section table to read: in the first of folders (each ending in '/') that holds
// one, so that the engineer's copy in the data folder comes before the shipped one;
// empty when none does.
QString FindSectionFile(const QStringList& folders);

}  // namespace stavrex
