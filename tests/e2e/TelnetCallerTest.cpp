// A telnet caller plays the real gallop over loopback TCP, from the title to
// the bulletin, through the launcher that stands in for the BBS.
#include <gtest/gtest.h>

#include "DoorHarness.h"
#include "GallopFiles.h"
#include "tools/bbs/LoopbackConnection.h"

namespace e2e {
namespace {

using Command = bbs::TelnetCaller::Command;
constexpr std::uint8_t IAC = 255, WILL = 251, WONT = 252, DO = 253, DONT = 254;
constexpr std::uint8_t BINARY = 0, ECHO = 1, SGA = 3;

std::string iac(std::uint8_t verb, std::uint8_t option) {
  return {static_cast<char>(IAC), static_cast<char>(verb), static_cast<char>(option)};
}

TEST(TelnetCaller, PlaysOneRaceFromTitleToBulletin) {
  const auto gallop = doorBinary("gallop");
  const auto launcher = launcherBinary();
  if (!gallop || !launcher) GTEST_SKIP() << "GALLOP_BIN and DOORS_BUILD_DIR are set by ctest";
  DoorFolders folders;
  const RealDoorTime realTime;  // the one race visit at the real pace
  RunningLauncher bbs = startLauncher(*launcher, folders.root(),
                                      {"--door", gallop->string(), "--door-dir", folders.door().string(), "--base",
                                       (folders.root() / "nodes").string(), "--name", "Remote Rider", "--minutes", "30"});
  ASSERT_GT(bbs.port, 0);
  const int fd = bbs::connectToLoopback(bbs.port);
  ASSERT_GE(fd, 0);
  Caller caller(fd, fd, true);

  // The door announces echo, binary and no go-aheads before anything else.
  ASSERT_TRUE(caller.expectCommands(3));
  EXPECT_EQ(caller.raw().substr(0, 9), iac(WILL, ECHO) + iac(WILL, BINARY) + iac(WILL, SGA));

  ASSERT_TRUE(caller.expect("Quillona Software Presents")) << caller.screen().dump();
  // The title may come in several blocks on a busy machine.
  EXPECT_TRUE(caller.expect("The Animated Horse Racing Game")) << caller.screen().dump();
  EXPECT_TRUE(caller.pumpUntil(5000, [&] { return caller.screen().text(52, 9, 3) == "2.0"; }))
      << caller.screen().dump();

  caller.send(" ");
  ASSERT_TRUE(caller.expect("Quit Racing")) << caller.screen().dump();
  const VtermScreen& menu = caller.screen();
  const int playRow = menu.rowContaining("Play Track");
  EXPECT_EQ(playRow, 6) << menu.dump();
  EXPECT_NE(menu.row(playRow).find("P-Play Track"), std::string::npos) << menu.dump();
  EXPECT_EQ(menu.rowContaining("Q-Quit Racing"), 11) << menu.dump();

  caller.send("P");
  ASSERT_TRUE(caller.expect("Today's High : No-One - 0")) << caller.screen().dump();
  caller.send(" ");
  ASSERT_TRUE(caller.expect("Place your bet")) << caller.screen().dump();
  std::size_t mark = caller.data().size();
  caller.send("10\r");
  ASSERT_TRUE(caller.expectData("10", mark));  // the line editor's echo
  ASSERT_TRUE(caller.expect("Select Horse to bet on")) << caller.screen().dump();
  caller.send("3");
  ASSERT_TRUE(caller.expect("Horse # 3"));

  // 20 ms a tick: a race takes well under a minute of real time.
  ASSERT_TRUE(caller.expect("Race Again", 90000)) << caller.screen().dump();
  const std::string results = caller.screen().row(5);
  for (const char* place : {"WIN: #", "PLACE: #", "SHOW: #", "Fourth: #", "Fifth: #", "Sixth: #", "Seventh: #"})
    EXPECT_NE(results.find(place), std::string::npos) << place << "\n" << caller.screen().dump();

  caller.send("N");
  ASSERT_TRUE(caller.expect("Quit to BBS")) << caller.screen().dump();
  mark = caller.data().size();
  caller.send("Q");
  // The end of the session clears the screen right after, so look at the bytes.
  EXPECT_TRUE(caller.expectData("Writing Bulletins...   Please Hold...", mark));
  EXPECT_EQ(bbs.process.waitExit(15000), 0);

  EXPECT_TRUE(fs::exists(folders.door() / "TRACKTOP.ANS"));
  const PlayerFile players = readPlayerFile(folders.data() / "Track.Dat");
  EXPECT_EQ(players.size, kPlayerRecordSize);
  const PlayerRecord* me = players.find("Remote Rider");
  ASSERT_NE(me, nullptr);
  EXPECT_EQ(me->racesToday, 1);
  EXPECT_DOUBLE_EQ(me->bankroll, 1000.0 + me->todayScore);
  EXPECT_TRUE(me->todayScore == -10 || me->todayScore == 20 || me->todayScore == 30 || me->todayScore == 50)
      << me->todayScore;
  EXPECT_FALSE(fs::exists(folders.data() / "busy.$$$"));
}

// Option talk at the title screen: each request is answered the RFC 1143
// way, only when the option changes, and none of it reaches the game as a key.
TEST(TelnetCaller, AnswersOptionRequestsOnceAndNeverTakesThemForKeys) {
  const auto gallop = doorBinary("gallop");
  if (!gallop) GTEST_SKIP() << "GALLOP_BIN is set by ctest";
  DoorFolders folders;
  TelnetDoor door = startTelnetDoor(*gallop, folders, "Option Talker");
  ASSERT_GE(door.caller, 0);
  Caller caller(door.caller, door.caller, true);

  ASSERT_TRUE(caller.expect("Quillona Software Presents")) << caller.screen().dump();
  ASSERT_EQ(caller.commands().size(), 3u);

  // The caller agrees to the announcements: nothing to answer.
  caller.send(iac(DO, ECHO) + iac(DO, BINARY) + iac(DO, SGA));
  // Then turns echo off twice (one answer), asks for an unknown option and
  // offers one of its own, the last request cut between two sends.
  caller.send(iac(DONT, ECHO) + iac(DONT, ECHO) + iac(DO, 99) + "\xFF");
  caller.pump(100);
  caller.send(std::string("\xFB") + char(99));
  ASSERT_TRUE(caller.expectCommands(6));
  caller.pump(200);
  const std::vector<Command> expected = {{IAC, WILL, ECHO}, {IAC, WILL, BINARY}, {IAC, WILL, SGA},
                                         {IAC, WONT, ECHO}, {IAC, WONT, 99},     {IAC, DONT, 99}};
  EXPECT_EQ(caller.commands(), expected);

  // Asked again, echo comes back on.
  caller.send(iac(DO, ECHO));
  ASSERT_TRUE(caller.expectCommands(7));
  EXPECT_EQ(caller.commands().back(), (Command{IAC, WILL, ECHO}));

  // None of that was a key: the title still waits; a real key goes on.
  EXPECT_NE(caller.screen().rowContaining("Quillona Software Presents"), 0);
  EXPECT_EQ(caller.screen().rowContaining("Quit Racing"), 0);
  caller.send(" ");
  ASSERT_TRUE(caller.expect("Quit Racing")) << caller.screen().dump();
  caller.send("Q");
  ASSERT_TRUE(caller.expect("Quit to BBS"));
  caller.send("Q");
  EXPECT_EQ(door.process.waitExit(15000), 0);
}

}  // namespace
}  // namespace e2e
