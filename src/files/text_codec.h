#pragma once
// Text of the outside files. Inside the program every text is UTF-8; the material
// and setup files may come in UTF-8 or in Windows-1252, the project file always
// holds Windows-1252. Pure C++.
#include <string>
#include <string_view>

namespace stavrex {

enum class TextEncoding { Utf8, Windows1252 };

bool IsValidUtf8(std::string_view bytes);

// Windows-1252 bytes to UTF-8. The five bytes that the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 controls of the same number, so that
// they survive a round trip.
std::string DecodeWindows1252(std::string_view bytes);

// UTF-8 to Windows-1252. A character that the code page cannot hold (and a byte
// that is not valid UTF-8) is written as '?'; *replaced, when given, is set to
// true if that happened and left alone otherwise.
std::string EncodeWindows1252(std::string_view utf8, bool* replaced = nullptr);

// Bytes of a text file: UTF-8 when they are valid UTF-8, Windows-1252 otherwise.
// *detected, when given, receives the encoding that was used.
std::string DecodeText(std::string_view bytes, TextEncoding* detected = nullptr);

// UTF-8 text to the bytes of the given encoding (see EncodeWindows1252).
std::string EncodeText(std::string_view utf8, TextEncoding encoding, bool* replaced = nullptr);

}  // namespace stavrex
