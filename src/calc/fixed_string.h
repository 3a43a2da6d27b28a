#pragma once
// A text of exactly N characters (code points), as the project file and the
// design state keep them: a shorter text is padded with blanks on the right, a
// longer one is cut. Stored inline as UTF-8 so that copying never allocates.
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace stavrex {

template <std::size_t N>
class FixedString {
public:
    FixedString() { clear(); }
    FixedString(std::string_view utf8) { assign(utf8); }  // NOLINT: implicit by design

    // Marks the text as never set (the project file writes such a text as zero bytes).
    void clear() {
        len_ = 0;
        set_ = false;
        buf_[0] = '\0';
    }

    void assign(std::string_view utf8) {
        std::size_t out = 0;
        std::size_t chars = 0;
        std::size_t i = 0;
        while (i < utf8.size() && chars < N) {
            std::size_t n = seqLen(static_cast<unsigned char>(utf8[i]));
            if (i + n > utf8.size()) n = utf8.size() - i;
            std::memcpy(buf_.data() + out, utf8.data() + i, n);
            out += n;
            i += n;
            ++chars;
        }
        for (; chars < N; ++chars) buf_[out++] = ' ';
        len_ = out;
        buf_[out] = '\0';
        set_ = true;
    }

    FixedString& operator=(std::string_view utf8) {
        assign(utf8);
        return *this;
    }

    bool isSet() const { return set_; }
    std::string_view view() const { return std::string_view(buf_.data(), len_); }
    std::string str() const { return std::string(view()); }
    const char* c_str() const { return buf_.data(); }

    // Exact comparison with the padded text, as the program's tests on codes are made.
    bool operator==(std::string_view other) const { return view() == other; }
    bool operator!=(std::string_view other) const { return !(*this == other); }
    bool operator==(const FixedString& o) const { return view() == o.view() && set_ == o.set_; }
    bool operator!=(const FixedString& o) const { return !(*this == o); }

private:
    static std::size_t seqLen(unsigned char c) {
        if (c < 0x80) return 1;
        if ((c >> 5) == 0x6) return 2;
        if ((c >> 4) == 0xE) return 3;
        if ((c >> 3) == 0x1E) return 4;
        return 1;
    }
    std::array<char, N * 4 + 1> buf_{};
    std::size_t len_ = 0;
    bool set_ = false;
};

}  // namespace stavrex
