// The main menu: where its texts stand, the sysop's item, the keys, and the
// counts taken from the files as they are now.
#include <gtest/gtest.h>

#include "LedgerFixture.h"
#include "guestbook/GuestBook.h"

using namespace engine;

namespace {

struct Placed {
  int row, column;
  const char* text;
};

class MainMenuTest : public LedgerFixture {};

TEST_F(MainMenuTest, TextsStandAtTheirRowsAndColumns) {
  writeBook(3);
  script({{" "}, {"Q"}});
  EXPECT_EQ(runDoor(), 0);
  const auto menu = screenAtStep(1);
  const Placed texts[] = {
      {5, 26, "THE VISITOR LEDGER MAIN MENU"},
      {8, 14, "R] - Register As A Guest"},   {8, 44, "E] - Edit Personal Info"},
      {9, 14, "V] - View Guest List"},       {9, 44, "I] - Instructions"},
      {10, 14, "S] - Search Menu"},          {10, 44, "Q] - Quit To BBS"},
      {11, 14, "B] - Browse Category"},      {13, 30, "Enter Your Selection"},
      {16, 13, "Total Guests: 3"},           {16, 53, "Time Left: 60"},
      {17, 13, "Your Guest #: 0"},
  };
  for (const Placed& p : texts)
    EXPECT_EQ(menu->text(p.column, p.row, static_cast<int>(std::string(p.text).size())), p.text)
        << p.row << "," << p.column << "\n" << menu->dump();
  // The box: 60 columns from column 10.
  EXPECT_EQ(menu->at(10, 4), '\xC9');
  EXPECT_EQ(menu->at(69, 4), '\xBB');
  // The counts in blue on grey.
  EXPECT_EQ(menu->foreground(27, 16), 1);
  EXPECT_EQ(menu->background(27, 16), 7);
}

struct LevelCase {
  const char* name;
  int callerLevel;
  bool sysopItem;
};

class SysopItem : public MainMenuTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(SysopItem, ShownFromTheSysopLevelUpAndZOnlyWorksThere) {
  const LevelCase& c = GetParam();
  engine::session().user.securityLevel = static_cast<std::uint16_t>(c.callerLevel);
  script({{" "}, {"Z"}, {"Q"}});
  runDoor();
  const auto menu = screenAtStep(1);
  if (c.sysopItem) {
    EXPECT_EQ(menu->text(43, 11, 16), "[Z] - Sysop Menu") << menu->dump();
    EXPECT_EQ(menu->foreground(44, 11), 12);
  } else {
    EXPECT_EQ(menu->rowContaining("Sysop Menu"), 0) << menu->dump();
  }
  // Z: the sysop menu, or straight back to the main menu.
  const bool sysopMenu = sentAfterStep(1).find("Delete a guest") != std::string::npos;
  EXPECT_EQ(sysopMenu, c.sysopItem);
  EXPECT_NE(screenAtStep(2)->rowContaining(c.sysopItem ? "Delete a guest" : "MAIN MENU"), 0);
}

INSTANTIATE_TEST_SUITE_P(Ledger, SysopItem,
                         ::testing::Values(LevelCase{"AtTheLevel", 100, true}, LevelCase{"Above", 255, true},
                                           LevelCase{"OneBelow", 99, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(MainMenuTest, MissingSysopFileMeansLevel200) {
  std::filesystem::remove(dir.path() + "sysop.cfg");
  engine::session().user.securityLevel = 199;
  script({{" "}, {" "}, {"Q"}});
  runDoor();
  EXPECT_NE(line->sent.find("Cannot open Sysop.cfg file"), std::string::npos);
  EXPECT_EQ(screenAtStep(2)->rowContaining("Sysop Menu"), 0);
}

// Without srchmnu.ans the search menu still offers its keys.
TEST_F(MainMenuTest, BrowseOnAnEmptyBookAndTheSearchMenu) {
  script({{" "}, {"b"}, {" "}, {"S"}, {"q"}, {"Q"}});
  runDoor();
  EXPECT_NE(screenAtStep(2)->rowContaining("There are no guests registered."), 0) << screenAtStep(2)->dump();
  const auto search = screenAtStep(4);
  for (const char* key : {"[U]", "[C]", "[T]", "[Q]"}) EXPECT_NE(search->rowContaining(key), 0) << search->dump();
  EXPECT_NE(screenAtStep(5)->rowContaining("MAIN MENU"), 0);
}

TEST_F(MainMenuTest, QuitGoesBackWithTheBbsNameCentred) {
  script({{" "}, {"q"}});
  EXPECT_EQ(runDoor(), 0);
  // The session's end clears the screen right after: the screen as it was
  // when the BBS name had been written.
  const std::string after = sentAfterStep(1);
  const std::size_t end = after.find("Test Harbour BBS");
  ASSERT_NE(end, std::string::npos);
  const auto screen = std::make_unique<VtermScreen>();
  screen->feed(after.substr(0, end + 16));
  EXPECT_EQ(screen->text(32, 5, 16), "Returning you to");
  EXPECT_EQ(screen->text(32, 7, 16), "Test Harbour BBS");
}

// The farewell stays on the caller's screen a moment before the session's
// end clears it; a BBS name with terminal commands in it goes out as blanks.
TEST_F(MainMenuTest, FarewellStaysReadableAndObeysNoCommands) {
  dir.write("sysop.cfg", "Evil\x1b[2J\x07 BBS\r\nSysop\r\n0\r\n100\r\nR\r\n0 0 0\r\n");
  std::int64_t quitAt = 0;
  script({{" "}, {"q", [&] { quitAt = clock.monotonicMs(); }}});
  EXPECT_EQ(runDoor(), 0);
  EXPECT_GE(clock.monotonicMs() - quitAt, 1000);
  const std::string after = sentAfterStep(1);
  EXPECT_NE(after.find("Evil [2J  BBS"), std::string::npos);
  EXPECT_EQ(after.find('\x07'), std::string::npos);
}

// Counts come from the files as they are when the menu is drawn, so a
// registration on another node shows on this one.
TEST_F(MainMenuTest, CountsShowRegistrationsFromOtherNodes) {
  writeBook(2);
  script({{" "},
          {" ",
           [this] {
             ledger::GuestIndex other;
             ASSERT_TRUE(ledger::registerGuest(state.folder, "Elsewhere Ed", other).ok());
           }},
          {"Q"}});
  runDoor();
  EXPECT_EQ(screenAtStep(1)->text(13, 16, 15), "Total Guests: 2");
  EXPECT_EQ(screenAtStep(2)->text(13, 16, 15), "Total Guests: 3");
}

TEST_F(MainMenuTest, InstructionsWithoutTheirFileExplainTheBook) {
  script({{" "}, {"I"}, {" "}, {"Q"}});
  runDoor();
  const auto help = screenAtStep(2);
  EXPECT_NE(help->rowContaining("guest book"), 0) << help->dump();
  EXPECT_NE(help->rowContaining("(Press Any Key)"), 0);
}

TEST_F(MainMenuTest, InstructionsSendVlhelp) {
  dir.write("VLHELP.ANS", "Sysop's own help text\r\n");
  script({{" "}, {"I"}, {" "}, {"Q"}});
  runDoor();
  const auto help = screenAtStep(2);
  EXPECT_NE(help->rowContaining("Sysop's own help text"), 0) << help->dump();
  EXPECT_EQ(help->rowContaining("Browse:"), 0);
}

}  // namespace
