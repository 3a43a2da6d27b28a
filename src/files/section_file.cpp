#include "files/section_file.h"

#include "files/text_lines.h"

#include <charconv>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "calc/number_format.h"
#include "calc/texts.h"

namespace stavrex {
namespace {

std::string_view trim(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r')) t.remove_suffix(1);
    return t;
}

// A positive, finite dimension in mm with '.' or ',' as the decimal separator.
bool dimension(std::string_view t, float& out) {
    std::string text(trim(t));
    for (char& c : text)
        if (c == ',') c = '.';
    if (text.empty()) return false;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(out) && out > 0;
}

std::vector<std::string_view> split(std::string_view line) {
    std::vector<std::string_view> f;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == ';') {
            f.push_back(trim(line.substr(start, i - start)));
            start = i + 1;
        }
    }
    return f;
}

std::string shownSize(float v) { return FormatShortest(v, '.'); }

}  // namespace

SectionTable ReadSectionText(std::string_view bytes) {
    SectionTable table;
    std::map<std::tuple<std::string, bool, float, float, float>, int> lineOf;  // the line of each size read
    // The warning of row `key` of the table of texts on line `where`, in both languages.
    auto warn = [&table](const std::string& where, std::string_view key, const std::string& argument = {}) {
        for (const bool nor : {false, true})
            (nor ? table.warningsNorwegian : table.warnings)
                .push_back(formatText("files.section_line_1_2", nor, {where, formatText(key, nor, {argument})}));
    };
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    int number = 0;
    while (!bytes.empty()) {
        // A line ends at CR LF, LF or a CR alone, as in the batch table.
        const std::size_t end = bytes.find_first_of("\r\n");
        std::string_view line = trim(bytes.substr(0, end));
        std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end != std::string_view::npos && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
            ++next;
        bytes.remove_prefix(next);
        ++number;
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string_view> f = split(line);
        const std::string where = std::to_string(number);
        SectionSize s;
        s.family = std::string(f[0]);
        const std::string_view shape = f.size() > 1 ? f[1] : std::string_view{};
        bool ok = !s.family.empty();
        if (ok && shape == "rect") {
            ok = f.size() >= 4 && dimension(f[2], s.b) && dimension(f[3], s.h);
        } else if (ok && shape == "circle") {
            s.circle = true;
            ok = f.size() >= 3 && dimension(f[2], s.d);
        } else {
            ok = false;
        }
        if (!ok) {
            warn(where, "files.section_not_a_section");
            continue;
        }
        if (!s.circle && s.b > s.h) {
            // Which side the user meant as the depth is a guess: the line is left out.
            const std::string turned = shownSize(s.h) + ";" + shownSize(s.b);
            warn(where, "files.section_b_larger_than_h_write_1", turned);
            continue;
        }
        const auto [at, fresh] = lineOf.emplace(std::make_tuple(s.family, s.circle, s.b, s.h, s.d), number);
        if (!fresh) {
            const std::string other = std::to_string(at->second);
            warn(where, "files.section_same_as_line_1", other);
            continue;
        }
        table.sizes.push_back(s);
    }
    return table;
}

bool ReadSectionPath(const std::string& path, SectionTable& table, std::string* error) {
    // A table of sections is small; a file beyond 4 MiB is not one.
    constexpr long long kLimit = 4 * 1024 * 1024;
    const std::optional<std::string> bytes = IsDirectory(path) ? std::nullopt : ReadPathBytes(path, kLimit + 1);
    if (!bytes) {
        if (error) *error = path + ": cannot be read";
        return false;
    }
    if (static_cast<long long>(bytes->size()) > kLimit) {
        if (error) *error = path + ": too large for a table of sections";
        return false;
    }
    table = ReadSectionText(*bytes);
    return true;
}

}  // namespace stavrex
