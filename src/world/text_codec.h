#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quarzel {

// Windows-1251 bytes to UTF-8.
std::string Cp1251ToUtf8(std::string_view bytes);

// UTF-8 to Windows-1251; nothing when a character has no Windows-1251 byte or
// the text is not valid UTF-8.
std::optional<std::string> Utf8ToCp1251(std::string_view utf8);

// Texts of packs, settings and hiscore files: kept as they are when they are
// valid UTF-8, otherwise read as Windows-1251.
std::string DecodeText(std::string_view bytes);

// The bytes to write for a text: Windows-1251 when it can hold it and
// DecodeText reads it back as the same text, else UTF-8.
std::string EncodeText(std::string_view utf8);

bool IsValidUtf8(std::string_view bytes);

// A text as a terminal may print it without being driven by it: every
// control character written as an escape, \x1b for those below U+0080 and
// \u009b for those from U+0080 to U+009F, a CR LF as \n, and any byte that
// is no part of UTF-8 as \xff.
std::string PrintableText(std::string_view text);

// Cuts a UTF-8 text to at most `maxBytes` bytes without splitting a character.
void CutUtf8(std::string& text, std::size_t maxBytes);

std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

}  // namespace quarzel
