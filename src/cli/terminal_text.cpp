#include "cli/terminal_text.h"

#include <cstdint>

#include "calc/utf8.h"

namespace stavrex::cli {
namespace {

const char kHex[] = "0123456789abcdef";

void byteEscape(std::string& out, unsigned char c) {
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
}

// U+0080..U+009F, the line and paragraph separators, and the direction embeddings,
// overrides and isolates, which reorder what a terminal shows.
bool controlCodePoint(uint32_t cp) {
    return (cp >= 0x80 && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069) || cp == 0x200E || cp == 0x200F || cp == 0x061C;
}

}  // namespace

std::string terminalText(std::string_view t) {
    std::string out;
    out.reserve(t.size());
    for (std::size_t i = 0; i < t.size();) {
        const auto c = static_cast<unsigned char>(t[i]);
        if (c < 0x20 || c == 0x7F) {
            byteEscape(out, c);
            ++i;
            continue;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        uint32_t cp = 0;
        const std::size_t n = decodeUtf8(t, i, &cp);
        if (n == 0) {
            byteEscape(out, c);
            ++i;
            continue;
        }
        if (controlCodePoint(cp)) {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(cp >> shift) & 0xF];
        } else {
            out.append(t.substr(i, n));
        }
        i += n;
    }
    return out;
}

}  // namespace stavrex::cli
