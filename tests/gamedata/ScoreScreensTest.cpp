// The score screens as the caller's terminal shows them, and the bulletin.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameDataFixture.h"
#include "engine/SysopTerminal.h"
#include "game/MoneyFormat.h"
#include "game/ScoreScreens.h"
#include "gamefiles/RecordFile.h"
#include "support/VtermScreen.h"

using namespace engine;

namespace {

constexpr int kBlack = 0, kBlue = 1, kGrey = 7, kBrightBlue = 9, kYellow = 14, kBrightWhite = 15;

}  // namespace

TEST(MoneyFormat, WholeDollarsGroupedByThousands) {
  struct Case {
    double value;
    const char* grouped;
    const char* plain;
  };
  const Case cases[] = {
      {0, "0", "0"},
      {-5, "0", "0"},
      {999.99, "999", "999"},
      {1000, "1,000", "1000"},
      {1000.75, "1,000", "1000"},
      {1234567.89, "1,234,567", "1234567"},
      {10000000000.0, "10,000,000,000", "10000000000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(moneyFormat(c.value), c.grouped) << c.value;
    EXPECT_EQ(plainWholeNumber(c.value), c.plain) << c.value;
  }
}

class ScoreScreens : public GameDataTest {
 protected:
  VtermScreen& screen() {
    term = std::make_unique<VtermScreen>();
    term->feed(caller->sent);
    return *term;
  }
  std::unique_ptr<VtermScreen> term;
};

TEST_F(ScoreScreens, HighScoresRebuiltAndShown) {
  writePlayers({player("Ann Smith", 5000), player("Bob", 1234567)});
  state.topTen.names[0] = "Stale";  // what was loaded is not what is shown
  caller->type("x");
  showHighScores(state);
  VtermScreen& s = screen();
  EXPECT_NE(s.row(9).find("H I G H   S C O R E S"), std::string::npos) << s.dump();
  EXPECT_EQ(s.text(17, 11, 4), "Name");
  EXPECT_EQ(s.text(17, 12, 3), "Bob");
  EXPECT_EQ(s.text(42, 12, 17), "        1,234,567");
  EXPECT_EQ(s.text(17, 13, 9), "Ann Smith");
  EXPECT_EQ(s.text(42, 13, 17), "            5,000");
  EXPECT_EQ(s.text(12, 21, 3), "10.");
  EXPECT_EQ(s.foreground(17, 12), kBrightWhite);
  EXPECT_EQ(s.background(17, 12), kBlue);
  // Empty slots are dimmed black on blue.
  EXPECT_EQ(s.text(17, 14, 6), "No-One");
  EXPECT_EQ(s.foreground(17, 14), kBlack);
  EXPECT_EQ(s.background(17, 14), kBlue);
  EXPECT_EQ(s.cursorRow(), 22);
  EXPECT_EQ(topTenOnDisk().names[0], "Bob");
  EXPECT_TRUE(caller->input.empty()) << "waits for a key";
}

TEST_F(ScoreScreens, MonthlyChampsShown) {
  state.champs = newChampsRecord("Dec");
  state.champs.names[10] = "Bob";
  state.champs.scores[10] = 2500;
  state.champs.names[0] = kNoOne;  // a rollover from an empty top ten: not hidden
  caller->type("x");
  showMonthlyChamps(state.champs);
  VtermScreen& s = screen();
  EXPECT_NE(s.row(6).find("M o n t h l y   C h a m p s"), std::string::npos) << s.dump();
  EXPECT_EQ(s.text(11, 10, 3), "Jan");
  EXPECT_EQ(s.foreground(11, 10), kYellow);
  EXPECT_EQ(s.text(11, 21, 3), "Dec");
  EXPECT_EQ(s.text(18, 20, 3), "Bob");
  EXPECT_EQ(s.foreground(18, 20), kBrightWhite);
  EXPECT_EQ(s.text(41, 20, 17), "            2,500");
  EXPECT_EQ(s.text(18, 19, 6), "No-one");
  EXPECT_EQ(s.foreground(18, 19), kBlack);
  EXPECT_EQ(s.foreground(18, 10), kBrightWhite);
  EXPECT_EQ(s.cursorColumn(), 34);
  EXPECT_EQ(s.cursorRow(), 22);
}

TEST_F(ScoreScreens, Bulletin) {
  TopTenRecord t = newTopTenRecord();
  t.names[0] = "Bob";
  t.scores[0] = 1234567;
  t.names[1] = "Ann Smith";
  t.scores[1] = 5000;
  const std::string text = bulletinText(t);
  VtermScreen s;
  s.feed(text);
  EXPECT_EQ(s.text(1, 1, 66), "        \xC9" + std::string(56, '\xCD') + "\xBB") << s.dump();
  EXPECT_NE(s.row(2).find("Meadowlark Run Track Top Ten"), std::string::npos);
  EXPECT_EQ(s.background(30, 2), kBlue);
  EXPECT_EQ(s.text(1, 3, 66), "        \xC7" + std::string(56, '\xC4') + "\xB6");
  // Edge, number in two columns, name in 29, three blanks, score in 17.
  EXPECT_EQ(s.text(1, 4, 66), "        \xBA  1  Bob" + std::string(26 + 3, ' ') + "        1,234,567  \xBA");
  EXPECT_EQ(s.text(47, 5, 17), "            5,000");
  EXPECT_EQ(s.text(10, 13, 3), " 10");
  EXPECT_EQ(s.text(1, 15, 66), "        \xC8" + std::string(56, '\xCD') + "\xBC");
  EXPECT_EQ(s.foreground(9, 4), kGrey);
  EXPECT_EQ(s.foreground(11, 4), kBrightWhite);
  EXPECT_EQ(s.foreground(15, 4), kBrightWhite);  // slot 1
  EXPECT_EQ(s.foreground(15, 5), kBrightBlue);
  EXPECT_EQ(s.foreground(60, 5), kBrightBlue);
  EXPECT_EQ(s.cursorColumn(), 1);
  // Lines end in CR LF; the last move is not a line of its own.
  EXPECT_EQ(text.find("\n\r"), std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 15);
}

TEST_F(ScoreScreens, WriteBulletinReplacesTheFileInTheCurrentFolder) {
  writeFile(kBulletinFile, "old bulletin, longer than nothing at all");
  state.topTen.names[0] = "Bob";
  expectOk(writeBulletin(state.topTen));
  EXPECT_EQ(readFile(kBulletinFile), bulletinText(state.topTen));
  EXPECT_NE(screen().row(4).find("Writing Bulletins...   Please Hold..."), std::string::npos) << term->dump();
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".")) files += entry.is_regular_file();
  EXPECT_EQ(files, 1) << "nothing left beside it";
}

// The bulletin cannot be written aside (here a folder stands where its
// temporary file goes, and cannot be removed either): the report names that
// first failure, not the clean-up's; the session's end on it shows the report
// to the caller and on standard error too, where a BBS without a console
// logs it.
TEST_F(ScoreScreens, BulletinFailureReportsTheFirstErrorOnBothSides) {
  const std::string aside = std::string(kBulletinFile) + "." + std::to_string(processId());
  writeFile(aside + "/in the way", "x");
  const FileStatus status = writeBulletin(state.topTen);
  const std::string report =
      "Game file TRACKTOP.ANS cannot be written: its temporary file " + aside + " cannot be opened";
  expectFailure(status, report);
  EXPECT_FALSE(exists(kBulletinFile));
  wantSysopTerminal(true);
  testing::internal::CaptureStderr();
  const std::string sent = expectFailureReport([&] { endOnFileFailure(status); });
  const std::string logged = testing::internal::GetCapturedStderr();
  wantSysopTerminal(false);
  EXPECT_NE(sent.find(report), std::string::npos) << sent;
  EXPECT_NE(sent.find("The game stops here; please tell the sysop."), std::string::npos) << sent;
  EXPECT_EQ(sent.find("cannot be deleted"), std::string::npos) << sent;
  EXPECT_NE(logged.find(report), std::string::npos) << logged;
}

TEST_F(ScoreScreens, RolloverBox) {
  showRolloverBox();
  EXPECT_NE(screen().row(4).find("Please Hold...   Monthly Rollover..."), std::string::npos) << term->dump();
}

// A name from a damaged file holding terminal commands (here: clear the
// screen, ring the bell) is shown with blanks for its control bytes, on the
// caller's screen and in the bulletin every caller of the BBS sees.
TEST_F(ScoreScreens, ControlBytesInNamesShowAsBlanks) {
  const std::string evil = "\x1b[2JEvil\a";
  writePlayers({player(evil, 5000)});
  caller->type("x");
  showHighScores(state);
  EXPECT_EQ(caller->sent.find(evil), std::string::npos);
  EXPECT_EQ(screen().text(17, 12, 9), " [2JEvil ") << screen().dump();
  const std::string bulletin = bulletinText(state.topTen);
  EXPECT_EQ(bulletin.find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(bulletin.find('\a'), std::string::npos);
  EXPECT_NE(bulletin.find(" [2JEvil "), std::string::npos);
}
