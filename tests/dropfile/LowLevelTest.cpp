// The pieces under the readers: MBF numbers and reading DOS text files.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/LineEditor.h"
#include "support/TempDir.h"
#include "engine/DosText.h"
#include "engine/DosTextFile.h"
#include "engine/MbfSingle.h"

using namespace engine;

namespace {

TEST(MbfSingle, KnownValues) {
  struct Case {
    unsigned char bytes[4];
    double value;
  };
  const Case cases[] = {
      {{0x00, 0x00, 0x00, 0x00}, 0.0},
      {{0x12, 0x34, 0x56, 0x00}, 0.0},  // exponent 0 is zero whatever the mantissa
      {{0x00, 0x00, 0x00, 0x81}, 1.0},
      {{0x00, 0x00, 0x80, 0x81}, -1.0},
      {{0x00, 0x00, 0x00, 0x80}, 0.5},
      {{0x00, 0x00, 0x20, 0x84}, 10.0},
      {{0x00, 0xA0, 0x0C, 0x90}, 36000.0},
      {{0xFF, 0xFF, 0x7F, 0xFF}, std::ldexp(16777215.0, 255 - 128 - 24)},
  };
  for (const auto& c : cases) EXPECT_EQ(mbfSingleToDouble(c.bytes), c.value) << c.value;
}

// A CR LF across the file's read blocks is still one line end, and a long
// line keeps its first 255 bytes.
TEST(DosLines, LineEndsAcrossReadsAndLongLines) {
  TempDir dir;
  for (std::size_t crAt : {4094u, 4095u, 4096u}) {
    SCOPED_TRACE(crAt);
    dir.write("t.txt", std::string(crAt, 'a') + "\r\nsecond\rthird\n\x1a" + "fourth\n");
    FileText file;
    ASSERT_TRUE(readTextFile("t.txt", file));
    DosLines lines(file.source());
    EXPECT_EQ(lines.readLine(), std::string(255, 'a'));
    EXPECT_EQ(lines.readLine(), "second");
    EXPECT_EQ(lines.readLine(), "third");
    EXPECT_EQ(lines.readLine(), "");  // Ctrl-Z ended the file
    EXPECT_EQ(lines.readLine(), "");
    EXPECT_FALSE(lines.failed());
  }
  FileText missing;
  EXPECT_FALSE(readTextFile("missing.txt", missing));
}

// Reading to the end of a text that was cut short is a read error; lines
// before its end, or a Ctrl-Z, are not.
TEST(DosLines, TheEndOfACutShortTextIsAReadError) {
  const struct {
    const char* text;
    bool cutShort;
    int lines;
    bool failed;
  } cases[] = {
      {"a\nb\n", false, 3, false}, {"a\nb\n", true, 2, false}, {"a\nb\n", true, 3, true},
      {"a\nb", true, 2, true},      {"a\x1a", true, 3, false},  {"a\r", true, 1, true},
  };
  for (const auto& c : cases) {
    DosLines lines(SourceText(c.text, c.cutShort));
    for (int i = 0; i < c.lines; ++i) lines.readLine();
    EXPECT_EQ(lines.failed(), c.failed) << c.text << " " << c.lines;
  }
  unsigned char block[4];
  DosLines shortBlock(SourceText("ab", true));
  EXPECT_EQ(shortBlock.readBlock(block, 4), 2u);
  EXPECT_TRUE(shortBlock.failed());
  EXPECT_EQ(block[2], 0);
  DosLines fullBlock(SourceText("abcd", true));
  EXPECT_EQ(fullBlock.readBlock(block, 4), 4u);
  EXPECT_FALSE(fullBlock.failed());
}

}  // namespace
