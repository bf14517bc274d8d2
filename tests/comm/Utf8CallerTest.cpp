// A caller whose terminal speaks UTF-8: code page 437 out as UTF-8 glyphs,
// UTF-8 keys in as code page 437.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "LinkTestCommon.h"
#include "TestLine.h"
#include "comm/OutBlock.h"
#include "comm/StdioLink.h"
#include "comm/TelnetLink.h"
#include "comm/Utf8Caller.h"

namespace comm {

namespace {

std::string utf8(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

// Every byte of code page 437 as a PC shows it, written out here once more
// (not taken from the door's table) so that a wrong entry there shows.
const char32_t kGlyphs[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x0007, 0x0008, 0x0009, 0x000A, 0x2642, 0x000C, 0x000D,
    0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x001B,
    0x221F, 0x2194, 0x25B2, 0x25BC, ' ',    '!',    '"',    '#',    '$',    '%',    '&',    '\'',   '(',    ')',
    '*',    '+',    ',',    '-',    '.',    '/',    '0',    '1',    '2',    '3',    '4',    '5',    '6',    '7',
    '8',    '9',    ':',    ';',    '<',    '=',    '>',    '?',    '@',    'A',    'B',    'C',    'D',    'E',
    'F',    'G',    'H',    'I',    'J',    'K',    'L',    'M',    'N',    'O',    'P',    'Q',    'R',    'S',
    'T',    'U',    'V',    'W',    'X',    'Y',    'Z',    '[',    '\\',   ']',    '^',    '_',    '`',    'a',
    'b',    'c',    'd',    'e',    'f',    'g',    'h',    'i',    'j',    'k',    'l',    'm',    'n',    'o',
    'p',    'q',    'r',    's',    't',    'u',    'v',    'w',    'x',    'y',    'z',    '{',    '|',    '}',
    '~',    0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561,
    0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C,
    0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564,
    0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
};

TEST(Utf8Output, EveryCodePage437ByteGoesOutAsItsGlyph) {
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(utf8ForCaller(static_cast<std::uint8_t>(b)), utf8(kGlyphs[b])) << "byte " << b;
}

TEST(Utf8Output, ABlockKeepsCountOfWholeCharactersAcrossPartialWrites) {
  OutBlock block;
  block.reserve(64);
  const std::string door = "\xC9\xCD\xBB\xFF\x1B[0m";  // box corner, line, corner, 255, colour reset
  EXPECT_EQ(block.addQueued(door.data(), static_cast<int>(door.size()), true, true), static_cast<int>(door.size()));
  const std::string wire(block.pending(), static_cast<std::size_t>(block.pendingLen()));
  EXPECT_EQ(wire, "\u2554\u2550\u2557\u00A0\x1B[0m");  // no 255 left to double
  // Three bytes of the first glyph and one of the second: one byte whole.
  EXPECT_EQ(block.advance(4), 1);
  EXPECT_EQ(block.advance(2), 1);
  EXPECT_EQ(block.advance(static_cast<int>(wire.size())), static_cast<int>(door.size()) - 2);
}

// Feeds the keys cut at every point into the decoder.
std::string decodeSplit(const std::string& keys, std::size_t cut) {
  Utf8InputDecoder decoder;
  ReplyBuffer replies;
  std::string got;
  for (const std::string& part : {keys.substr(0, cut), keys.substr(cut)}) {
    std::vector<std::uint8_t> buffer(part.begin(), part.end());
    const int n = decoder.decode(buffer.data(), static_cast<int>(buffer.size()), buffer.data(), replies);
    got.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(n));
  }
  return got;
}

struct KeysCase {
  const char* what;
  std::string keys;
  std::string door;
};

class Utf8Input : public ::testing::TestWithParam<KeysCase> {};

TEST_P(Utf8Input, ComesInAsCodePage437WhereverTheReadsSplitIt) {
  const KeysCase& c = GetParam();
  for (std::size_t cut = 0; cut <= c.keys.size(); ++cut) EXPECT_EQ(decodeSplit(c.keys, cut), c.door) << "cut " << cut;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Utf8Input,
    ::testing::Values(KeysCase{"ascii_and_cursor_keys", "Ren\x1B[A\r", "Ren\x1B[A\r"},
                      KeysCase{"accented_name", "Ren\u00e9e M\u00fcller", "Ren\x82" "e M\x81ller"},
                      KeysCase{"three_byte_glyphs", "\u2591\u2554\u00A0", "\xB0\xC9\xFF"},
                      KeysCase{"no_code_page_437_glyph", "a\u20ACb\U0001F600c", "a?b?c"},
                      KeysCase{"control_range_glyph_is_no_control", "\u263A\u2302", "??"},
                      KeysCase{"stray_and_overlong_bytes", "a\x80" "b\xC0\xAF" "c\xE0\x80\xAF" "d", "a?b??c?d"},
                      KeysCase{"cut_short_by_a_plain_key", "\xC3q\xE2\x95x", "qx"}),
    [](const auto& testCase) { return std::string(testCase.param.what); });

TEST(Utf8Link, RunsAfterTheTelnetFilterOnATelnetLink) {
  TestLine line;
  TelnetLink link;
  link.keepOpen = true;
  link.utf8Caller = true;
  link.attach(line.door());
  ASSERT_FALSE(link.initFailed);
  line.take(9);  // the announcements
  // A doubled 255 inside the data stays data to the telnet filter; the
  // accented letter comes in two reads.
  line.send("\xFF\xFB\x03Jos\xC3");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  line.send("\xA9!");
  EXPECT_EQ(receive(link, 5), "Jos\x82!");
  link.send("\xDB\xFF");
  // The telnet reply to the caller's offer stays as it is; UTF-8 never needs
  // a 255 doubled.
  EXPECT_EQ(line.take(8), "\xFF\xFD\x03\u2588\u00A0");
}

// The BBS converts the door's output for the caller but passes his keys on
// as he typed them: keys come in as code page 437, output goes as sent.
TEST(Utf8Link, KeysOnlyLeaveTheOutputAsSent) {
  TestLine line;
  StdioLink link(line.door(), line.door());
  link.utf8Keys = true;
  link.attach(0);
  line.send("Ren\xC3\xA9");
  EXPECT_EQ(receive(link, 4), "Ren\x82");
  link.send("\xDB\x82");
  EXPECT_EQ(line.take(2), "\xDB\x82");
}

TEST(Utf8Link, IsOffUnlessAskedFor) {
  TestLine line;
  StdioLink link(line.door(), line.door());
  link.attach(0);
  line.send("\xC3\xA9");
  EXPECT_EQ(receive(link, 2), "\xC3\xA9");
  link.send("\xDB");
  EXPECT_EQ(line.take(1), "\xDB");
}

}  // namespace

}  // namespace comm
