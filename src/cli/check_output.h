#pragma once
// The two ways stavrex-check prints a result: a readable table and one JSON object.
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/check_column.h"

namespace stavrex::cli {

// The material that a selection index names, nullptr when the index is outside the table.
inline const MaterialRecord* selectedMaterial(const DesignState& s, int16_t index) {
    if (index < 0 || index > s.matLast || index >= kMaterialSlots) return nullptr;
    return &s.materials[static_cast<std::size_t>(index)];
}

// The load-duration name without the blanks that pad it to its stored width.
inline std::string loadDurationLabel(const DesignState& s) {
    std::string_view t = s.loadDurationText.view();
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return std::string(t);
}

// The version of the JSON layout, its first key; docs/stavrex-check.schema.json
// describes it. A key that is added keeps the version; one that changes its meaning
// or goes away needs a new one.
inline constexpr std::string_view kJsonSchema = "stavrex-check/1";

// A number of the JSON output: the shortest decimal that reads back as the same
// Single, with a decimal point whatever the locale; "null" when not finite.
std::string jsonNumber(float v);

// What a reader of the JSON output takes jsonNumber(v) for: null (not finite), a whole
// number (written in plain digits, as a JSON reader gives an integer) or the decimal
// written, as the nearest double.
struct JsonNumberValue {
    bool null = true;
    bool whole = false;
    double value = 0;
};
JsonNumberValue jsonNumberValue(float v);

// A JSON string of s, quoted, with the characters JSON needs escaped.
std::string jsonString(std::string_view s);

// The named values of a column's results in the order of the JSON output, each null
// (computed false) where the column does not have it. The JSON writer and the Python
// module's arrays walk the same functions, so a key added here reaches both.
class ResultFields {
public:
    virtual ~ResultFields() = default;
    virtual void numberIf(std::string_view key, float v, bool computed) = 0;
    virtual void textIf(std::string_view key, std::string_view v, bool computed) = 0;
    virtual void booleanIf(std::string_view key, bool v, bool computed) = 0;
    virtual void integerIf(std::string_view key, int v, bool computed) = 0;
};
// "results"; ok: the recalculation completed.
void walkResults(ResultFields& w, const DesignState& s, bool ok);
// "fire": its "results", and the values beside them (the resistance in minutes).
void walkFireResults(ResultFields& w, const DesignState& s, bool ok);
void walkFireSummary(ResultFields& w, const DesignState& s, bool ok);

void writeCheckText(std::ostream& out, const CheckData& data, const CheckResult& r);
// extra: keys added after "fire", each with its JSON value as written.
void writeCheckJson(std::ostream& out, const CheckData& data, const CheckResult& r,
                    const std::vector<std::pair<std::string, std::string>>& extra = {});
// The same for the parts of a checked column (the batch keeps them apart).
void writeCheckJson(std::ostream& out, const CheckData& data, const DesignState& s, const RecalcStatus& status,
                    const ColumnVerdict& verdict, const std::vector<CheckLine>& checks,
                    const std::vector<std::pair<std::string, std::string>>& extra = {});
// The entry of a project file that could not be read: its path and the message.
void writeUnreadableJson(std::ostream& out, const std::string& path, const std::string& error);
// A row of a --batch table that could not be checked: status "error", the reason and its line.
void writeBatchErrorJson(std::ostream& out, const std::string& reason, long line);

// The object that write writes (with its line end), on one line, for --jsonl: the line
// breaks and indentation between its values taken out (a line break within a text is
// written \n, so none is inside one).
template <typename Write>
void writeJsonLine(std::ostream& out, Write&& write);
std::string compactJson(const std::string& text);

template <typename Write>
void writeJsonLine(std::ostream& out, Write&& write) {
    std::ostringstream o;
    write(o);
    out << compactJson(o.str());
}

}  // namespace stavrex::cli
