#pragma once
// Code page 437, the character set of the door's screens, and its glyphs in
// Unicode for a terminal that speaks UTF-8.
#include <cstdint>
#include <string>
#include <string_view>

// The glyph a PC shows for the byte; the control range shows its symbols
// (1 is a smiling face), 0 shows as a blank.
char32_t cp437ToUnicode(std::uint8_t byte);
// The same glyph encoded as UTF-8.
std::string_view cp437ToUtf8(std::uint8_t byte);
// The byte whose glyph is the code point, or -1 when code page 437 has none.
// Printable ASCII maps to itself.
int unicodeToCp437(char32_t codePoint);

void appendUtf8(std::string& out, char32_t codePoint);
