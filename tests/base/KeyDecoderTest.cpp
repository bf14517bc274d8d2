#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/KeyDecoder.h"

namespace {

constexpr int kWaitMs = 30;

// Feeds the bytes 1 ms apart; a '|' in the input stands for a pause past the
// escape wait, after which the decoder is asked for what it still holds.
std::vector<int> decode(const std::string& input, EscapeForm form = EscapeForm::Terminal) {
  KeyDecoder d(form, kWaitMs);
  std::vector<int> keys;
  std::int64_t now = 1000;
  for (char c : input) {
    if (c == '|') {
      now += kWaitMs + 1;
      if (d.msLeft(now) == 0) d.timeout();
    } else {
      d.feed(static_cast<std::uint8_t>(c), ++now);
    }
    while (d.hasKey()) keys.push_back(d.nextKey());
  }
  return keys;
}

struct KeyCase {
  std::string bytes;
  std::vector<int> keys;
};

using V = std::vector<int>;

TEST(KeyDecoder, TerminalSequencesBecomePcKeys) {
  const KeyCase cases[] = {
      {"a", V{'a'}},
      {"\r", V{13}},
      {"\x7f", V{8}},
      {"\x08", V{8}},
      {"\x03", V{3}},
      // xterm and friends
      {"\x1bOP", V{0, 59}},
      {"\x1bOQ", V{0, 60}},
      {"\x1bOR", V{0, 61}},
      {"\x1bOS", V{0, 62}},
      {"\x1b[11~", V{0, 59}},
      {"\x1b[12~", V{0, 60}},
      {"\x1b[13~", V{0, 61}},
      {"\x1b[14~", V{0, 62}},
      {"\x1b[15~", V{0, 63}},
      {"\x1b[17~", V{0, 64}},
      {"\x1b[18~", V{0, 65}},
      {"\x1b[19~", V{0, 66}},
      {"\x1b[20~", V{0, 67}},
      {"\x1b[21~", V{0, 68}},
      // the Linux console
      {"\x1b[[A", V{0, 59}},
      {"\x1b[[B", V{0, 60}},
      {"\x1b[[C", V{0, 61}},
      {"\x1b[[D", V{0, 62}},
      {"\x1b[[E", V{0, 63}},
      // cursor keys, normal and application mode
      {"\x1b[A", V{0, 72}},
      {"\x1b[B", V{0, 80}},
      {"\x1b[C", V{0, 77}},
      {"\x1b[D", V{0, 75}},
      {"\x1bOA", V{0, 72}},
      {"\x1bOB", V{0, 80}},
      {"\x1bOC", V{0, 77}},
      {"\x1bOD", V{0, 75}},
      // with modifiers
      {"\x1b[1;5A", V{0, 72}},
      {"\x1b[1;2P", V{0, 59}},
      {"\x1bO2Q", V{0, 60}},
      {"\x1b[15;2~", V{0, 63}},
      {"\x1b[21;5~", V{0, 68}},
      // the other PC keys
      {"\x1b[H", V{0, 71}},
      {"\x1b[1~", V{0, 71}},
      {"\x1b[3~", V{0, 83}},
      {"\x1b[6~", V{0, 81}},
      // escape itself
      {"\x1b|", V{27}},
      {"\x1b\x1b[A", V{27, 0, 72}},
      {"\x1bx", V{27, 'x'}},
      {"\x1b[|", V{27, '['}},
      {"\x1b[\r", V{27, '[', 13}},
      // unknown sequences vanish whole
      {"\x1b[200~x", V{'x'}},
      {"\x1b[<0;10;5M", V{}},
      {"\x1b[99~", V{}},
      {"\x1b[4294967298~", V{}},  // no Insert (2) however the number is read
      // typed characters in UTF-8
      {"\xc3\xa9", V{0x82}},
      {"\xe2\x96\x91", V{0xB0}},
      {"\xe2\x82\xac", V{}},  // no euro sign in code page 437
      {"\xc3|x", V{'x'}},     // a cut character is dropped
      {"\x80y", V{'y'}},
      // a NUL is no key: passed on, it would make the next key a scan code
      {std::string("\0H", 2), V{'H'}},
      {std::string("\x1b\0;", 3), V{27, ';'}},
      {std::string("\x1b[\0P", 4), V{27, '[', 'P'}},
      {std::string("\x1b[\0|", 4), V{27, '['}},
  };
  for (const auto& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << testing::PrintToString(c.bytes);
}

// What the caller's reader adds to the rules its own tests show: sequences
// cut short, the letter a two-byte sequence stands for, the longest numbered
// sequence, and bytes the line already turned into code page 437.
TEST(KeyDecoder, CallersEscapesFollowTheTwoByteRule) {
  const std::string longest = "\x1b[1" + std::string(15, ';');
  const KeyCase cases[] = {
      {"\x1b|k", V{'k'}},
      {"\x1bq|k", V{'k'}},
      {"\x1b[1|Ak", V{'A', 'k'}},
      {"\x1b[H", V{'H'}},
      {"\x1bOP", V{'P'}},
      {"\x1bxA", V{0, 72}},
      {"\x1b\x1b" "B", V{0, 80}},
      {"\x1b[1\rA", V{0, 72}},
      {longest + "B", V{0, 80}},
      {longest + ";Bx", V{'B', 'x'}},
      {"\x7f\x08\xe9\x82", V{0x7f, 8, 0xe9, 0x82}},
      {std::string("\x1b\0A", 3), V{0, 72}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(decode(c.bytes, EscapeForm::Caller), c.keys) << testing::PrintToString(c.bytes);
}

TEST(KeyDecoder, ASequenceArrivingByteByByteWaitsUntilComplete) {
  for (EscapeForm form : {EscapeForm::Terminal, EscapeForm::Caller}) {
    KeyDecoder d(form, kWaitMs);
    const std::string seq = "\x1b[15;5A";
    std::int64_t now = 0;
    for (std::size_t i = 0; i + 1 < seq.size(); ++i) {
      // Each byte just within the wait after the one before.
      now += kWaitMs;
      d.feed(static_cast<std::uint8_t>(seq[i]), now);
      EXPECT_TRUE(d.pending());
      EXPECT_EQ(d.msLeft(now + 10), kWaitMs - 10);
      EXPECT_FALSE(d.hasKey());
    }
    d.feed('A', now + kWaitMs);
    EXPECT_FALSE(d.pending());
    EXPECT_EQ(d.msLeft(now), 0);
    EXPECT_EQ(d.nextKey(), 0);
    EXPECT_EQ(d.nextKey(), 72);
    EXPECT_EQ(d.nextKey(), -1);
  }
}

TEST(KeyDecoder, AByteAfterTheWaitIsReadAfresh) {
  const struct {
    EscapeForm form;
    std::vector<int> keys;
  } cases[] = {{EscapeForm::Terminal, V{27, 'A'}}, {EscapeForm::Caller, V{'A'}}};
  for (const auto& c : cases) {
    KeyDecoder d(c.form, kWaitMs);
    d.feed(27, 0);
    d.feed('A', kWaitMs + 1);
    std::vector<int> keys;
    while (d.hasKey()) keys.push_back(d.nextKey());
    EXPECT_EQ(keys, c.keys);
    EXPECT_FALSE(d.pending());
  }
}

}  // namespace
