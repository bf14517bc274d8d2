// sysop.cfg as sysops write it: words sharing lines, DOS line ends, missing
// and malformed items.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "guestbook/SysopConfig.h"

namespace {

using ledger::parseSysopConfig;

// One sysop.cfg text and the board name, level, mode and three list colours it should yield.
struct ConfigCase {
  const char* what;
  std::string text;
  std::string bbsName;
  int level;
  char mode;
  int colors[3];
};

// Test listings show the case by its name rather than its bytes.
void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.what; }

class SysopConfigRead : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(SysopConfigRead, ReadsEachItem) {
  const auto& c = GetParam();
  auto config = parseSysopConfig(c.text);
  EXPECT_EQ(config.bbsName, c.bbsName);
  EXPECT_EQ(config.sysopLevel, c.level);
  EXPECT_EQ(config.nameMode, c.mode);
  EXPECT_EQ(config.listColors[0], c.colors[0]);
  EXPECT_EQ(config.listColors[1], c.colors[1]);
  EXPECT_EQ(config.listColors[2], c.colors[2]);
}

// Line one is the board name, cut to 60 characters, and line two is ignored. After that, words are
// read in order across lines as an unused item, the level, the mode (its first letter) and three
// colours. A level that is not a whole number in range becomes 200 without shifting the items
// after it, while 0 stays. Colours 0, 16 and -3 fall back to their defaults of 12, 11 and 9, while
// 15 is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, SysopConfigRead,
    ::testing::Values(
        ConfigCase{"one item a line", "Night Owl BBS\nunused\n5\n100\nA\n1\n2\n3\n", "Night Owl BBS", 100, 'A', {1, 2, 3}},
        ConfigCase{"items sharing lines", "Owl\nx\n5 90 R\n14 13\n10", "Owl", 90, 'R', {14, 13, 10}},
        ConfigCase{"dos line ends and ctrl z", "Owl\r\nx\r\n5\r\n80\r\nA\r\n0\r\n0\r\n0\r\n\x1a", "Owl", 80, 'A',
                   {12, 11, 9}},
        ConfigCase{"level zero stands", "Owl\nx\n1 0 R 4 5 6\n", "Owl", 0, 'R', {4, 5, 6}},
        ConfigCase{"level missing", "Owl\nx\n1\n", "Owl", 200, '\0', {12, 11, 9}},
        ConfigCase{"level not a number", "Owl\nx\n1 abc R 4 5 6\n", "Owl", 200, 'R', {4, 5, 6}},
        ConfigCase{"level with trailing junk", "Owl\nx\n1 12x R\n", "Owl", 200, 'R', {12, 11, 9}},
        ConfigCase{"level too large", "Owl\nx\n1 99999999999 R\n", "Owl", 200, 'R', {12, 11, 9}},
        ConfigCase{"lower case a kept as written", "Owl\nx\n1 10 a\n", "Owl", 10, 'a', {12, 11, 9}},
        ConfigCase{"long mode word counts by its first letter", "Owl\nx\n1 10 Real 7\n", "Owl", 10, 'R', {7, 11, 9}},
        ConfigCase{"colour out of range", "Owl\nx\n1 10 R 16 -3 15\n", "Owl", 10, 'R', {12, 11, 15}},
        ConfigCase{"empty file", "", "", 200, '\0', {12, 11, 9}},
        ConfigCase{"name cut to sixty", std::string(70, 'b') + "\nx\n", std::string(60, 'b'), 200, '\0',
                   {12, 11, 9}}),
    [](const auto& param) {
      // Test names may hold only letters, digits and underscores, so spaces become underscores.
      std::string name = param.param.what;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

}  // namespace
