// The screens a new sysop gets in the door folder: each fits an 80 x 25
// terminal above the door's prompt rows and offers its keys, read through
// libvterm; the sample questions fit their fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "guestbook/SysopConfig.h"
#include "support/VtermScreen.h"

namespace {

std::string shipped(const std::string& name) {
  std::ifstream in(std::filesystem::path(LEDGER_SHIPPED_DIR) / name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct ScreenCase {
  const char* file;
  std::vector<std::string> shows;
};

class ShippedScreen : public ::testing::TestWithParam<ScreenCase> {};

// A taller and wider terminal shows whether anything would scroll or wrap
// on a real one: every row below 21 (the door prompts on 22 and 23) and
// every column past 79 stays blank.
TEST_P(ShippedScreen, FitsAboveThePromptsAndReadsRight) {
  const ScreenCase& c = GetParam();
  const std::string bytes = shipped(c.file);
  VtermScreen big(40, 120);
  big.feed(bytes);
  for (int row = 1; row <= 40; ++row)
    EXPECT_EQ(big.text(80, row, 41), std::string(41, ' ')) << c.file << " row " << row << "\n" << big.dump();
  for (int row = 22; row <= 40; ++row) EXPECT_EQ(big.row(row).find_first_not_of(' '), std::string::npos) << row;
  EXPECT_LE(big.cursorRow(), 21) << c.file;

  VtermScreen real;
  real.feed("left over from the menu before\r\n");
  real.feed(bytes);
  EXPECT_EQ(real.rowContaining("left over"), 0) << c.file << ": the screen starts on a clean page";
  for (const std::string& text : c.shows) EXPECT_NE(real.rowContaining(text), 0) << c.file << ": " << text << "\n" << real.dump();
  EXPECT_NE(real.rowContaining("\xc9\xcd\xcd\xcd"), 0) << c.file << ": frame drawn\n" << real.dump();
}

INSTANTIATE_TEST_SUITE_P(
    Ledger, ShippedScreen,
    ::testing::Values(ScreenCase{"srchmnu.ans", {"SEARCH THE VISITOR LEDGER", "[U]", "[C]", "[T]", "[Q]"}},
                      ScreenCase{"sysmnu.ans",
                                 {"VISITOR LEDGER SYSOP MENU", "[T]", "[G]", "[D]", "[N]", "[R]", "[Q]"}},
                      ScreenCase{"vlhelp.ans", {"HOW THE VISITOR LEDGER WORKS", "[R] Register", "[S] Search"}}),
    [](const auto& p) { return std::string(p.param.file).substr(0, std::string(p.param.file).find('.')); });

TEST(ShippedScreen, RipScreenIsRipLines) {
  const std::string rip = shipped("fileall.rip");
  ASSERT_FALSE(rip.empty());
  std::size_t at = 0;
  while (at < rip.size()) {
    const std::size_t end = rip.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
    EXPECT_EQ(rip[at], '!') << rip.substr(at, end - at);
    at = end + 2;
  }
}

// The view's right column starts at column 54 and ends at 79: its headings
// leave room there for a whole 17-character answer. Every question fits the
// questionnaire's line.
TEST(ShippedQuestions, FitTheViewAndTheQuestionnaire) {
  std::istringstream lines(shipped("questions.txt"));
  std::vector<std::pair<std::string, std::string>> questions{{}};
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t bar = line.find('|');
    ASSERT_NE(bar, std::string::npos) << line;
    questions.emplace_back(line.substr(0, bar), line.substr(bar + 1));
  }
  ASSERT_EQ(questions.size(), 31u);
  for (int k : {4, 5, 6, 7, 25, 26, 27, 28, 29})
    EXPECT_LE(54 + questions[static_cast<std::size_t>(k)].first.size() + 2 + 17 - 1, 79u) << questions[static_cast<std::size_t>(k)].first;
  for (const auto& [heading, question] : questions) {
    EXPECT_LE(heading.size(), 15u) << heading;
    EXPECT_LE(question.size(), 70u) << question;
  }
}

// The example is what a new sysop starts from: its sysop level must be one
// a BBS whose levels stop at 99 can give, or nobody there reaches the menu.
TEST(ShippedSysopConfig, SysopLevelReachableOnABbsWithLevelsUpTo99) {
  const auto config = ledger::parseSysopConfig(shipped("sysop.cfg"));
  EXPECT_GE(config.sysopLevel, 1);
  EXPECT_LE(config.sysopLevel, 99);
  EXPECT_EQ(config.nameMode, 'A');
}

}  // namespace
