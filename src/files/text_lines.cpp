#include "files/text_lines.h"

#include <QFile>
#include <algorithm>

namespace stavrex {

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\r' && c != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::vector<std::string> SplitFields(std::string_view line, char separator) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t pos = line.find(separator, start);
        if (pos == std::string_view::npos) {
            fields.emplace_back(line.substr(start));
            return fields;
        }
        fields.emplace_back(line.substr(start, pos - start));
        start = pos + 1;
    }
}

std::optional<std::string> ReadFileBytes(const QString& path, long long maxBytes, QString* errorOut) {
    QFile f(path);
    auto fail = [&]() -> std::optional<std::string> {
        if (errorOut) *errorOut = f.errorString();
        return std::nullopt;
    };
    if (!f.open(QIODevice::ReadOnly)) return fail();
    // Only as many bytes as the file holds are asked for.
    const qint64 size = f.size();
    QByteArray bytes = f.read(size > 0 ? std::min<qint64>(size, maxBytes) : maxBytes);
    if (f.error() != QFileDevice::NoError) return fail();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace stavrex
