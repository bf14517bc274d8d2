// A BBS that SIGKILLs its door when the caller leaves (WWIV's listen mode)
// gives the door no chance to save or to clean up: whatever the door was
// doing at that instant, every file must stay whole and readable, and no
// lock or busy flag left behind may stop the next caller. The caller hangs
// up at each phase in turn; the next caller then plays a whole visit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BbsVisits.h"
#include "DoorHarness.h"
#include "GallopFiles.h"
#include "LedgerFiles.h"
#include "tools/bbs/LoopbackConnection.h"

namespace e2e {
namespace {

using Play = std::function<void(Caller&)>;

// One caller through door-launcher --bbs wwiv-listen; the launcher's code,
// -1 when the door was never ended.
int callThrough(const fs::path& door, const DoorFolders& folders, const std::string& name, int level,
                const Play& play, bool hangUp) {
  const auto launcher = launcherBinary();
  RunningLauncher bbs = startLauncher(*launcher, folders.root(),
                                      {"--door", door.string(), "--door-dir", folders.door().string(), "--base",
                                       (folders.root() / "bbs").string(), "--bbs", "wwiv-listen", "--name", name,
                                       "--level", std::to_string(level)});
  EXPECT_GT(bbs.port, 0);
  if (bbs.port <= 0) return -1;
  const int line = bbs::connectToLoopback(bbs.port);
  EXPECT_GE(line, 0);
  if (line < 0) return -1;
  Caller caller(line, line, true);
  play(caller);
  if (hangUp) caller.hangUp();
  return bbs.process.waitExit(20000);
}

// The guest book: sign it and go back to the BBS.
void ledgerSign(Caller& caller) {
  STEP(caller, "Copyright (c) Quillona Software", " ");
  STEP(caller, "THE VISITOR LEDGER MAIN MENU", "R");
  for (int j = 1; j <= 30; ++j)
    if (j != 2) STEP(caller, "Question " + std::to_string(j) + " of 30", "Answer " + std::to_string(j) + "\r");
  STEP(caller, "THE VISITOR LEDGER MAIN MENU", "Q");
}

struct KillPhase {
  const char* name;
  const char* door;
  int level;           // the killed caller's
  bool earlierGuest;   // a guest signed before, for the sysop to change
  Play upToTheKill;    // the caller hangs up right after
};

// From the title to a bet of 10 on horse 3, which saves the stake.
void betTenOnHorseThree(Caller& c) {
  STEP(c, "Quillona Software Presents", " ");
  STEP(c, "Quit Racing", "P");
  STEP(c, "Today's High", " ");
  STEP(c, "Place your bet", "10\r");
  STEP(c, "Select Horse to bet on", "3");
}

std::vector<KillPhase> phases() {
  return {
      {"gallop_mid_race", "gallop", 10, false,
       [](Caller& c) {
         betTenOnHorseThree(c);
         ASSERT_TRUE(c.expect("Horse # 3")) << c.screen().dump();
       }},
      // The bet is saved as the horse is picked.
      {"gallop_during_the_bet_save", "gallop", 10, false,
       [](Caller& c) {
         betTenOnHorseThree(c);
       }},
      {"gallop_during_a_sysop_edit", "gallop", 255, false,
       [](Caller& c) {
         STEP(c, "Quillona Software Presents", " ");
         STEP(c, "Sysop Menu", "S");
         STEP(c, "Turns Per Day", "T");
         STEP(c, "Enter new Turns amount", "50\r");
       }},
      {"ledger_mid_questionnaire", "ledger32", 10, false,
       [](Caller& c) {
         STEP(c, "Copyright (c) Quillona Software", " ");
         STEP(c, "THE VISITOR LEDGER MAIN MENU", "R");
         for (int j = 1; j <= 15; ++j)
           if (j != 2) STEP(c, "Question " + std::to_string(j) + " of 30", "Answer " + std::to_string(j) + "\r");
       }},
      // The entry is written under the lock once the last answer is in.
      {"ledger_during_the_entry_save", "ledger32", 10, false,
       [](Caller& c) {
         STEP(c, "Copyright (c) Quillona Software", " ");
         STEP(c, "THE VISITOR LEDGER MAIN MENU", "R");
         for (int j = 1; j <= 30; ++j)
           if (j != 2) STEP(c, "Question " + std::to_string(j) + " of 30", "Answer " + std::to_string(j) + "\r");
       }},
      {"ledger_during_a_sysop_edit", "ledger32", 200, true,
       [](Caller& c) {
         STEP(c, "Copyright (c) Quillona Software", " ");
         STEP(c, "[Z] - Sysop Menu", "Z");
         STEP(c, "[D]", "D");
         STEP(c, "Enter Guest Number:", "1\r");
         STEP(c, "Do you really want to delete Early Eve?", "Y");
       }},
  };
}

class KillPhases : public ::testing::TestWithParam<std::size_t> {};

TEST_P(KillPhases, AKilledDoorLeavesEveryFileWholeForTheNextCaller) {
  const KillPhase phase = phases()[GetParam()];
  const auto launcher = launcherBinary();
  const auto door = doorBinary(phase.door);
  if (!launcher || !door) GTEST_SKIP() << "the launcher and " << phase.door << " are found beside the tests";
  const bool ledger = std::string(phase.door) == "ledger32";
  DoorFolders folders;
  if (ledger) writeLedgerSetup(folders.door());
  if (phase.earlierGuest) {
    ASSERT_EQ(callThrough(*door, folders, "Early Eve", 10, ledgerSign, false), 0);
  }

  {
    // The kill lands in its phase at the door's real pace; the visits
    // around it run on the fast clock.
    const RealDoorTime realTime;
    EXPECT_NE(callThrough(*door, folders, "Killed Kim", phase.level, phase.upToTheKill, true), -1)
        << "the door was not ended";
  }
  if (HasFatalFailure()) return;

  // The next caller plays a whole visit.
  ASSERT_EQ(callThrough(*door, folders, "Remote Rider", 10, ledger ? Play(ledgerSign) : Play([](Caller& c) {
                                                                  gallopVisit(c, "\r");
                                                                }),
                        false),
            0);
  if (ledger) {
    const ledger::GuestIndex index = readGuestIndex(folders.door());
    int rider = 0;
    for (int n = 1; n <= index.count; ++n) {
      const ledger::GuestRecord record = readGuestRecord(folders.door(), n);
      EXPECT_EQ(record.number, n);
      if (index.entry(n) == "Remote Rider") rider = n;
    }
    ASSERT_NE(rider, 0);
    EXPECT_EQ(readGuestRecord(folders.door(), rider).answers[30], "Answer 30");
  } else {
    const PlayerFile players = readPlayerFile(folders.data() / "Track.Dat");
    const PlayerRecord* rider = players.find("Remote Rider");
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->racesToday, 1);
    EXPECT_FALSE(fs::exists(folders.data() / "busy.$$$"));
  }
}

INSTANTIATE_TEST_SUITE_P(EachPhase, KillPhases, ::testing::Range<std::size_t>(0, phases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& param) {
                           return std::string(phases()[param.param].name);
                         });

}  // namespace
}  // namespace e2e
