#include "files/extension_block.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "calc/texts.h"

namespace stavrex {
namespace {

constexpr std::size_t kHeaderBytes = kExtensionTagBytes + 2 + 4;  // tag, version, length
constexpr std::size_t kSectionHeaderBytes = 2 + 2 + 4;            // id, version, length

const std::array<uint32_t, 256>& crcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void putU16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
void putU32(std::string& out, uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
}
uint16_t getU16(std::string_view b, std::size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}
uint32_t getU32(std::string_view b, std::size_t at) {
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v |= static_cast<uint32_t>(static_cast<unsigned char>(b[at + k])) << (8 * k);
    return v;
}

}  // namespace

uint32_t Crc32(std::string_view bytes) {
    const std::array<uint32_t, 256>& t = crcTable();
    uint32_t c = 0xFFFFFFFFu;
    for (char ch : bytes) c = t[(c ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string EncodeExtensionBlock(const std::vector<ExtensionSection>& sections) {
    if (sections.empty()) return {};
    std::string body;
    for (const ExtensionSection& s : sections) {
        putU16(body, static_cast<uint16_t>(s.id));
        putU16(body, static_cast<uint16_t>(s.version));
        putU32(body, static_cast<uint32_t>(s.content.size()));
        body += s.content;
    }
    std::string out(kExtensionTag, kExtensionTagBytes);
    putU16(out, static_cast<uint16_t>(kExtensionVersion));
    putU32(out, static_cast<uint32_t>(body.size()));
    out += body;
    putU32(out, Crc32(out));
    return out;
}

bool LooksLikeExtensionTag(std::string_view tail) {
    const std::size_t n = std::min(tail.size(), kExtensionTagBytes);
    if (n == 0) return false;
    auto same = [](char a, char b) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(a) == lower(b);
    };
    std::size_t prefix = 0;
    while (prefix < n && same(tail[prefix], kExtensionTag[prefix])) ++prefix;
    if (prefix >= std::min<std::size_t>(n, 4)) return true;
    if (n < kExtensionTagBytes) return false;
    std::size_t differ = 0;
    for (std::size_t k = 0; k < kExtensionTagBytes; ++k) differ += same(tail[k], kExtensionTag[k]) ? 0 : 1;
    return differ <= 3;
}

ExtensionReadResult DecodeExtensionBlock(std::string_view tail) {
    ExtensionReadResult r;
    auto fail = [&r](std::string_view key, std::initializer_list<std::string_view> args = {}) {
        r.error = formatText(key, false, args);
        r.errorNorwegian = formatText(key, true, args);
        r.sections.clear();
        return r;
    };
    if (tail.size() < kExtensionTagBytes || tail.substr(0, kExtensionTagBytes) != kExtensionTag) {
        if (!LooksLikeExtensionTag(tail)) return r;
        r.present = true;
        return fail(tail.size() < kExtensionTagBytes ? "files.extension_ends_inside_its_tag"
                                                     : "files.extension_has_a_damaged_tag");
    }
    r.present = true;
    if (tail.size() < kHeaderBytes) return fail("files.extension_ends_early_in_its_header");
    const auto version = static_cast<int16_t>(getU16(tail, kExtensionTagBytes));
    if (version < 1 || version > kExtensionVersion)
        return fail("files.extension_has_version_1", {std::to_string(version)});
    const uint32_t length = getU32(tail, kExtensionTagBytes + 2);
    if (tail.size() - kHeaderBytes < 4 || length > tail.size() - kHeaderBytes - 4)
        return fail("files.extension_is_longer_than_the_file");
    const std::string_view covered = tail.substr(0, kHeaderBytes + length);
    if (getU32(tail, kHeaderBytes + length) != Crc32(covered)) return fail("files.extension_crc_does_not_match");
    std::string_view body = tail.substr(kHeaderBytes, length);
    while (!body.empty()) {
        if (body.size() < kSectionHeaderBytes) return fail("files.extension_ends_early_in_a_section_header");
        ExtensionSection s;
        s.id = static_cast<int16_t>(getU16(body, 0));
        s.version = static_cast<int16_t>(getU16(body, 2));
        const uint32_t n = getU32(body, 4);
        if (n > body.size() - kSectionHeaderBytes) return fail("files.extension_section_longer_than_the_block");
        for (const ExtensionSection& seen : r.sections)
            if (seen.id == s.id) return fail("files.extension_holds_section_1_twice", {std::to_string(s.id)});
        if (s.version < 1) return fail("files.extension_section_of_version_1", {std::to_string(s.version)});
        s.content = std::string(body.substr(kSectionHeaderBytes, n));
        r.sections.push_back(std::move(s));
        body.remove_prefix(kSectionHeaderBytes + n);
    }
    r.after = tail.size() - kHeaderBytes - length - 4;
    return r;
}

void SectionWriter::int16(int16_t v) { putU16(out_, static_cast<uint16_t>(v)); }

void SectionWriter::single(float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    putU32(out_, u);
}

void SectionWriter::text(std::string_view bytes) {
    putU16(out_, static_cast<uint16_t>(bytes.size()));
    out_.append(bytes);
}

std::optional<std::string> SectionReader::text(std::size_t maxBytes) {
    const std::optional<int16_t> n = int16();
    if (!n || *n < 0 || static_cast<std::size_t>(*n) > maxBytes) return std::nullopt;
    const auto count = static_cast<std::size_t>(*n);
    if (b_.size() - pos_ < count) return std::nullopt;
    std::string out(b_.substr(pos_, count));
    pos_ += count;
    return out;
}

std::optional<int16_t> SectionReader::int16() {
    if (b_.size() - pos_ < 2) return std::nullopt;
    const auto v = static_cast<int16_t>(getU16(b_, pos_));
    pos_ += 2;
    return v;
}

std::optional<float> SectionReader::single() {
    if (b_.size() - pos_ < 4) return std::nullopt;
    const uint32_t u = getU32(b_, pos_);
    pos_ += 4;
    float v;
    std::memcpy(&v, &u, 4);
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace stavrex
