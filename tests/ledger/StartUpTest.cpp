// Start-up: the ANSI check, the title, and the sysop's warning about the
// name mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LedgerFixture.h"
#include "ledger/ScreenRoutine.h"

using namespace engine;

namespace {

class StartUpTest : public LedgerFixture {};

TEST_F(StartUpTest, CallerWithoutAnsiNeverSeesTheTitleAndLeavesWithOne) {
  engine::session().engine.ansi = false;
  script({{" "}});
  EXPECT_EQ(runDoor(), 1);
  EXPECT_NE(line->sent.find("Sorry, to use The Visitor Ledger, you must be using ANSI (color).\n\r"
                            "Press Any Key To Continue\n\r"),
            std::string::npos);
  EXPECT_EQ(line->sent.find("QUILLONA"), std::string::npos);
}

TEST_F(StartUpTest, TitleShowsMakerVersionAndNotice) {
  script({{" "}, {"Q"}});
  runDoor();
  const auto title = screenAtStep(0);
  EXPECT_EQ(title->text(30, 2, 19), "QUILLONA SOFTWARE'S");
  EXPECT_EQ(title->foreground(30, 2), 9);
  EXPECT_EQ(title->text(34, 18, 11), "Version 2.5");
  EXPECT_EQ(title->foreground(34, 18), 15);
  EXPECT_NE(title->row(20).find("Copyright (c) Quillona Software"), std::string::npos);
  // The block letters fill rows 4 to 17 and nothing else there.
  for (int row = 4; row <= 8; ++row) EXPECT_NE(title->row(row).find('\xDB'), std::string::npos) << row;
  EXPECT_EQ(title->row(3).find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(title->cursorRow(), 23);
  EXPECT_EQ(title->cursorColumn(), 1);
}

TEST_F(StartUpTest, WelcomeScreenOnlyWhenPresent) {
  dir.write("welcome.ans", "Welcome aboard, caller\r\n");
  script({{" "}, {" "}, {"Q"}});
  runDoor();
  EXPECT_NE(screenAtStep(1)->rowContaining("Welcome aboard, caller"), 0);
  EXPECT_NE(screenAtStep(2)->rowContaining("MAIN MENU"), 0);
}

// A book nobody has signed yet has no guest.usr: that is an empty book, not
// an error; an index that is there but cannot be read still is one.
struct IndexOnDisk {
  const char* what;
  bool folderInItsPlace;
  bool reported;
};

class IndexAtStart : public LedgerFixture, public ::testing::WithParamInterface<IndexOnDisk> {};

TEST_P(IndexAtStart, OnlyAnIndexThatCannotBeReadIsReported) {
  if (GetParam().folderInItsPlace) std::filesystem::create_directory(dir.path() + "guest.usr");
  script({{" "}, {"Q"}});
  runDoor();
  EXPECT_EQ(line->sent.find("Can't open file guest.usr") != std::string::npos, GetParam().reported);
}

INSTANTIATE_TEST_SUITE_P(Ledger, IndexAtStart,
                         ::testing::Values(IndexOnDisk{"NewBook", false, false},
                                           IndexOnDisk{"FolderNamedGuestUsr", true, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// A name mode other than "A" or "R" leaves every caller without a guest
// name; the sysop is told on the local screen, the caller is not.
class NameModeWarning : public LedgerFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(NameModeWarning, OnTheLocalScreenOnly) {
  writeSysopFile(100, GetParam());
  bool warned = false;
  script({{" ", [&] { warned = localRow(22).find("name mode is not A or R") != std::string::npos; }}, {"Q"}});
  runDoor();
  EXPECT_TRUE(warned) << localRow(22);
  EXPECT_EQ(line->sent.find("name mode"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Ledger, NameModeWarning, ::testing::Values("a", "X", "r"));

// A name mode that lets nobody sign, or a sysop level that gives every
// caller the sysop menu: kept as set, but the sysop is told.
TEST(SysopConfigWarning, NamesEachSettingThatClosesOrOpensTheBook) {
  struct Case {
    char mode;
    int level;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {'A', 100, {}},
      {'R', 1, {}},
      {'\0', 100, {"name mode"}},
      {'R', 0, {"sysop level 0 gives every caller the sysop menu"}},
      {'A', -5, {"sysop level -5"}},
      {'x', 0, {"name mode", "sysop level 0"}},
  };
  for (const Case& c : cases) {
    ledger::SysopConfig config;
    config.nameMode = c.mode;
    config.sysopLevel = c.level;
    const std::string warning = ledger::sysopConfigWarning(config);
    if (c.said.empty()) EXPECT_EQ(warning, "") << c.level;
    for (const std::string& part : c.said) EXPECT_NE(warning.find(part), std::string::npos) << warning;
  }
}

struct CentredCase {
  const char* name;
  std::string text;
  int column;  // 0: nothing printed
};

class CentredLine : public LedgerFixture, public ::testing::WithParamInterface<CentredCase> {};

TEST_P(CentredLine, StandsAtHalfTheRoomLeft) {
  const CentredCase& c = GetParam();
  ledger::centredLine(5, c.text);
  if (c.column == 0) {
    EXPECT_EQ(line->sent, "");
    return;
  }
  const auto screen = screenNow();
  EXPECT_EQ(screen->text(c.column, 5, static_cast<int>(c.text.size())), c.text) << screen->dump();
  EXPECT_EQ(screen->cursorRow(), 6);
  EXPECT_EQ(screen->cursorColumn(), 1);
}

INSTANTIATE_TEST_SUITE_P(Ledger, CentredLine,
                         ::testing::Values(CentredCase{"Odd", "Version 2.5", 34}, CentredCase{"Even", "abcd", 38},
                                           CentredCase{"EightyFromTheFirstColumn", std::string(80, 'x'), 1},
                                           CentredCase{"TooWide", std::string(81, 'x'), 0}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace

namespace {

// A damaged index is named at start-up, and later changes leave it as it
// is instead of writing over the guests it may still hold.
TEST_F(StartUpTest, DamagedIndexIsReportedAndLeftAlone) {
  dir.write("guest.usr", std::string(100, 'x'));
  script({{" "}, {" "}, {"R"}, {" "}, {"Q"}});
  EXPECT_EQ(runDoor(), 0);
  EXPECT_NE(screenAtStep(1)->rowContaining("The file guest.usr is damaged"), 0) << screenAtStep(1)->dump();
  EXPECT_NE(screenAtStep(3)->rowContaining("The file guest.usr is damaged"), 0) << screenAtStep(3)->dump();
  EXPECT_EQ(fileBytes("guest.usr"), std::string(100, 'x'));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "user1"));
}

}  // namespace
