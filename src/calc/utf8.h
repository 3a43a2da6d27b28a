#pragma once
// Reading UTF-8 one character at a time, strictly: no overlong form, no surrogate,
// nothing past U+10FFFF.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace stavrex {

// The character that starts at t[i]: its code point in *cp and the number of bytes it
// takes, or 0 when the bytes from i are not a well-formed character.
inline std::size_t decodeUtf8(std::string_view t, std::size_t i, uint32_t* cp) {
    const auto c = static_cast<unsigned char>(t[i]);
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > t.size()) return 0;
    uint32_t v = n == 1 ? c : n == 2 ? (c & 0x1Fu) : n == 3 ? (c & 0x0Fu) : (c & 0x07u);
    for (std::size_t k = 1; k < n; ++k) {
        const auto d = static_cast<unsigned char>(t[i + k]);
        if ((d & 0xC0) != 0x80) return 0;
        v = (v << 6) | (d & 0x3Fu);
    }
    static constexpr uint32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (v < kLeast[n] || (v >= 0xD800 && v <= 0xDFFF) || v > 0x10FFFF) return 0;
    *cp = v;
    return n;
}

}  // namespace stavrex
