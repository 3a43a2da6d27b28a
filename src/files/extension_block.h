#pragma once
// The extension block of the project file: what the layout of the project record cannot
// hold, after the record, written only when a feature uses it. docs/project_file.md
// describes it byte by byte. In short, little-endian:
//
//   tag      8 bytes   "STVX-EXT"
//   version  Int16     layout of the block (1); a larger one is refused
//   length   UInt32    bytes of the sections that follow
//   sections           each: id (Int16), version (Int16), length (UInt32), content
//   crc      UInt32    CRC-32 (IEEE 802.3, as zlib's crc32) of every byte from the tag
//                      to the end of the sections
//
// Readers of the old layout stop after the project record and never see the block. A
// reader of this layout reads the block when the bytes after the record begin with the
// tag, and ignores bytes that do not (the tail an older program left when it wrote a
// shorter file over a longer one, which is all but always zeros). A block that begins
// with the tag and breaks any rule (length past the end, CRC, a section that does not
// fit, the same id twice) refuses the file, and so does a tail that is a damaged tag:
// one that begins with at least four bytes of the tag (or, shorter, with as much of it
// as it has: a file cut inside the tag) or differs from it in at most three of its
// eight bytes, letters compared without case. Bytes after a valid block are ignored
// with a warning. Sections of an id this program does not know are skipped; within a known
// section, bytes after the fields of its version are skipped, so that a later version
// may add fields at the end.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stavrex {

inline constexpr char kExtensionTag[] = "STVX-EXT";  // 8 bytes, no terminator in the file
inline constexpr std::size_t kExtensionTagBytes = 8;
inline constexpr int16_t kExtensionVersion = 1;

// The ids of the sections. One per feature; a new feature takes the next number.
enum class ExtensionId : int16_t {
    Fire = 1,       // fire design inputs, EN 1995-1-2
    LoadCases = 2,  // load cases and the EN 1990 combinations
    Materials = 3,  // the material values the record has no room for (G_mean, ft0k, G0_05)
    Shear = 4,      // the design shear forces Vy, Vz and those of the load cases
    // 5 and 6 are left to features under way elsewhere.
    CodeSet = 7,  // the chosen code set (its name and every value), gamma_d and gamma_3
};

struct ExtensionSection {
    int16_t id = 0;
    int16_t version = 1;
    std::string content;  // the section's own bytes
};

// CRC-32 (reflected polynomial 0xEDB88320, initial and final xor 0xFFFFFFFF).
uint32_t Crc32(std::string_view bytes);

// The bytes of the block holding the sections, in the order given; empty when there is
// no section (the file then ends with the project record, as before the block existed).
std::string EncodeExtensionBlock(const std::vector<ExtensionSection>& sections);

struct ExtensionReadResult {
    bool present = false;                    // the tail began with the tag
    std::vector<ExtensionSection> sections;  // the sections in file order
    std::string error;                       // empty when the block was read or absent
    std::string errorNorwegian;              // the same in Norwegian
    std::size_t after = 0;                   // bytes after a valid block (ignored)
    bool ok() const { return error.empty(); }
};

// Reads the bytes after the project record.
ExtensionReadResult DecodeExtensionBlock(std::string_view tail);

// Whether the bytes after the project record are meant as an extension block whose tag
// is damaged (true also for the tag itself).
bool LooksLikeExtensionTag(std::string_view tail);

// Little-endian field writing and reading for the content of a section.
class SectionWriter {
public:
    void int16(int16_t v);
    void single(float v);
    // A text: its byte count (Int16), then the bytes.
    void text(std::string_view bytes);
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

class SectionReader {
public:
    explicit SectionReader(std::string_view content) : b_(content) {}
    // Empty when the content ends before the field or (single) the value is not finite.
    std::optional<int16_t> int16();
    std::optional<float> single();
    // A text written by SectionWriter::text; empty when the content ends before it or its
    // byte count is negative or above maxBytes.
    std::optional<std::string> text(std::size_t maxBytes);

private:
    std::string_view b_;
    std::size_t pos_ = 0;
};

}  // namespace stavrex
