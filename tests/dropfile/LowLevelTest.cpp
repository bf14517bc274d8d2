// The pieces under the readers: MBF numbers and reading DOS text files.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/LineEditor.h"
#include "support/TempDir.h"
#include "engine/DosTextFile.h"
#include "engine/MbfSingle.h"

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

// A CR LF split across two reads is still one line end, and a long line
// keeps its first 255 bytes.
TEST(DosTextFile, LineEndsAcrossReadsAndLongLines) {
  TempDir dir;
  for (std::size_t crAt : {4094u, 4095u, 4096u}) {
    SCOPED_TRACE(crAt);
    dir.write("t.txt", std::string(crAt, 'a') + "\r\nsecond\rthird\n\x1a" + "fourth\n");
    DosTextFile file;
    ASSERT_TRUE(file.open("t.txt"));
    EXPECT_EQ(file.readLine(), std::string(255, 'a'));
    EXPECT_EQ(file.readLine(), "second");
    EXPECT_EQ(file.readLine(), "third");
    EXPECT_EQ(file.readLine(), "");  // Ctrl-Z ended the file
    EXPECT_EQ(file.readLine(), "");
    EXPECT_FALSE(file.failed());
  }
}

}  // namespace
