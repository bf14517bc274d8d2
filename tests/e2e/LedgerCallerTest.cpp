// A telnet caller signs the real ledger32's guest book over loopback TCP,
// leaves, comes back and edits the entry.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "DoorHarness.h"
#include "LedgerFiles.h"
#include "tools/bbs/LoopbackConnection.h"

namespace e2e {
namespace {

// Title to main menu.
void reachMenu(Caller& caller) {
  // The maker's notice comes last on the title.
  ASSERT_TRUE(caller.expect("Copyright (c) Quillona Software")) << caller.screen().dump();
  ASSERT_EQ(caller.screen().rowContaining("QUILLONA SOFTWARE'S"), 2) << caller.screen().dump();
  ASSERT_EQ(caller.screen().rowContaining("Version 2.5"), 18) << caller.screen().dump();
  caller.send(" ");
  ASSERT_TRUE(caller.expect("THE VISITOR LEDGER MAIN MENU")) << caller.screen().dump();
}

TEST(LedgerCaller, RegistersLeavesComesBackAndEditsTheLastItem) {
  const auto door = doorBinary("ledger32");
  if (!door) GTEST_SKIP() << "ledger32 is not built";
  DoorFolders folders;
  const RealDoorTime realTime;  // the one guest-book visit at the real pace
  writeLedgerSetup(folders.door());

  {
    TelnetDoor run = startTelnetDoor(*door, folders, "Remote Rita");
    ASSERT_GE(run.caller, 0);
    Caller caller(run.caller, run.caller, true);
    reachMenu(caller);
    // The menu's counts come after its title, maybe in a later block.
    ASSERT_TRUE(caller.expect("Your Guest #: 0")) << caller.screen().dump();
    EXPECT_EQ(caller.screen().text(13, 17, 15), "Your Guest #: 0");
    caller.send("R");
    for (int j = 1; j <= 30; ++j) {
      if (j == 2) continue;
      ASSERT_TRUE(caller.expect("Question " + std::to_string(j) + " of 30")) << caller.screen().dump();
      ASSERT_TRUE(caller.expect(questionText(j))) << caller.screen().dump();
      caller.send("Answer " + std::to_string(j) + "\r");
    }
    ASSERT_TRUE(caller.expect("Your Guest #: 1")) << caller.screen().dump();
    const std::size_t mark = caller.data().size();
    caller.send("Q");
    EXPECT_TRUE(caller.expectData("E2E Test BBS", mark));
    EXPECT_EQ(run.process.waitExit(10000), 0);
  }
  EXPECT_EQ(readGuestIndex(folders.door()).entry(1), "Remote Rita");

  const std::string last(70, 'L');
  {
    TelnetDoor run = startTelnetDoor(*door, folders, "Remote Rita");
    ASSERT_GE(run.caller, 0);
    Caller caller(run.caller, run.caller, true);
    reachMenu(caller);
    ASSERT_TRUE(caller.expect("Your Guest #: 1")) << caller.screen().dump();
    caller.send("E");
    ASSERT_TRUE(caller.expect("Modifying Visitor Ledger for Remote Rita")) << caller.screen().dump();
    ASSERT_TRUE(caller.expect("20 Topic 30: Answer 30")) << caller.screen().dump();
    EXPECT_EQ(caller.screen().text(1, 21, 22), "20 Topic 30: Answer 30");
    caller.send("20\r");
    ASSERT_TRUE(caller.expect(questionText(30))) << caller.screen().dump();
    caller.send(last + "TOO MANY\r");
    ASSERT_TRUE(caller.expect("20 Topic 30: LLLL")) << caller.screen().dump();
    caller.send("\r");
    ASSERT_TRUE(caller.expect("THE VISITOR LEDGER MAIN MENU")) << caller.screen().dump();
    caller.send("Q");
    EXPECT_EQ(run.process.waitExit(10000), 0);
  }

  const ledger::GuestRecord rita = readGuestRecord(folders.door(), 1);
  EXPECT_EQ(rita.number, 1);
  EXPECT_EQ(rita.answers[2], "Remote Rita");
  EXPECT_EQ(rita.answers[30], last);
  EXPECT_EQ(rita.answers[1], "Answer 1");
  EXPECT_EQ(rita.answers[29], "Answer 29");
  EXPECT_EQ(readGuestIndex(folders.door()).count, 1);
}

// The launcher that stands in for a BBS serves the guest book as it serves
// the game: the door's own folder, a node folder, the socket on /H.
TEST(LedgerCaller, ThroughTheLauncher) {
  const auto door = doorBinary("ledger32");
  const auto launcher = launcherBinary();
  if (!door || !launcher) GTEST_SKIP() << "ledger32 and door-launcher are not built";
  DoorFolders folders;
  writeLedgerSetup(folders.door());
  RunningLauncher bbs = startLauncher(*launcher, folders.root(),
                                      {"--door", door->string(), "--door-dir", folders.door().string(), "--base",
                                       (folders.root() / "nodes").string(), "--name", "Launched Lou"});
  ASSERT_GT(bbs.port, 0);
  const int fd = bbs::connectToLoopback(bbs.port);
  ASSERT_GE(fd, 0);
  Caller caller(fd, fd, true);
  reachMenu(caller);
  caller.send("V");
  ASSERT_TRUE(caller.expect("There are no guests registered.")) << caller.screen().dump();
  caller.send(" ");
  ASSERT_TRUE(caller.expect("THE VISITOR LEDGER MAIN MENU")) << caller.screen().dump();
  caller.send("Q");
  EXPECT_EQ(bbs.process.waitExit(10000), 0);
}

}  // namespace
}  // namespace e2e
