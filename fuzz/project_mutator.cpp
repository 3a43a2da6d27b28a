#include "project_mutator.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "files/extension_block.h"

namespace stavrex::fuzz {
namespace {

constexpr std::size_t kHeader = kExtensionTagBytes + 2 + 4;  // tag, version, length
constexpr std::size_t kSectionHeader = 8;                    // id, version, length

uint32_t getU32(const std::string& b, std::size_t at) {
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v |= static_cast<uint32_t>(static_cast<unsigned char>(b[at + k])) << (8 * k);
    return v;
}
void putU32(std::string& b, std::size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) b[at + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
}

// Where the block's tag begins (the last one: a tag inside a text of the record comes
// before it), npos without one.
std::size_t blockStart(const std::string& bytes) {
    return bytes.rfind(std::string_view(kExtensionTag, kExtensionTagBytes));
}

}  // namespace

void MendExtensionBlock(std::string& bytes) {
    const std::size_t at = blockStart(bytes);
    if (at == std::string::npos || bytes.size() - at < kHeader + 4) return;
    const std::size_t bodyAt = at + kHeader;
    const std::size_t bodyEnd = bytes.size() - 4;
    putU32(bytes, at + kExtensionTagBytes + 2, static_cast<uint32_t>(bodyEnd - bodyAt));
    for (std::size_t s = bodyAt; bodyEnd - s >= kSectionHeader;) {
        const std::size_t room = bodyEnd - s - kSectionHeader;
        const uint32_t n = std::min<uint32_t>(getU32(bytes, s + 4), static_cast<uint32_t>(room));
        putU32(bytes, s + 4, n);
        s += kSectionHeader + n;
    }
    putU32(bytes, bodyEnd, Crc32(std::string_view(bytes).substr(at, bodyEnd - at)));
}

std::size_t MutateProjectFile(uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed,
                              const std::function<std::size_t(uint8_t*, std::size_t, std::size_t)>& mutate) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t at = blockStart(bytes);
    if (at != std::string::npos && bytes.size() - at >= kHeader + 4 && seed % 4 != 0) {
        // Three times in four: the sections alone, so that the record stays readable.
        const std::size_t bodyAt = at + kHeader;
        std::string body = bytes.substr(bodyAt, bytes.size() - 4 - bodyAt);
        const std::size_t fixed = bytes.size() - body.size();
        if (maxSize <= fixed) return size;
        body.resize(maxSize - fixed);
        const std::size_t n = mutate(reinterpret_cast<uint8_t*>(body.data()), bytes.size() - 4 - bodyAt, body.size());
        body.resize(n);
        bytes = bytes.substr(0, bodyAt) + body + bytes.substr(bytes.size() - 4);
    } else {
        bytes.resize(std::max(maxSize, size));
        bytes.resize(mutate(reinterpret_cast<uint8_t*>(bytes.data()), size, maxSize));
    }
    MendExtensionBlock(bytes);
    const std::size_t n = std::min(bytes.size(), maxSize);
    std::memcpy(data, bytes.data(), n);
    return n;
}

}  // namespace stavrex::fuzz
