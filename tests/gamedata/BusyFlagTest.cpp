// The busy flag: taken atomically, waited for once, broken only when it is
// the same flag after the wait.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "GameDataFixture.h"
#include "gamefiles/PlayerFile.h"
#include "gamefiles/ScoreFiles.h"
#include "gamefiles/TopTen.h"

namespace {

constexpr const char kFlagText[] = "BUSY BUSY BUSY\r\n";

// Puts a different flag file in place in one step, as another node taking
// the flag right after its last holder let go would.
void replaceFlag(const std::string& text) {
  std::ofstream("data/other.flag", std::ios::binary) << text;
  std::filesystem::rename("data/other.flag", kBusyFlagFile);
}

}  // namespace

using BusyFlagHolds = GameDataTest;

TEST_F(BusyFlagHolds, HeldWhileWritingAndGoneAfter) {
  {
    BusyFlagHold hold(state.files.busy);
    EXPECT_EQ(readFile(kBusyFlagFile), kFlagText);
    EXPECT_TRUE(state.files.busy.held());
    {
      BusyFlagHold inner(state.files.busy, "data/Stats.Dat");  // nested: takes nothing, never waits
      EXPECT_TRUE(exists(kBusyFlagFile));
    }
    EXPECT_TRUE(exists(kBusyFlagFile));
  }
  EXPECT_FALSE(exists(kBusyFlagFile));
  EXPECT_FALSE(state.files.busy.held());
  EXPECT_EQ(clock.sleptMs(), 0);
  EXPECT_EQ(caller->sent, "");
}

TEST_F(BusyFlagHolds, LeftoverFlagIsWaitedForOnceThenBroken) {
  // Which writes tell the caller about the wait, and under which name.
  struct Case {
    const char* what;
    FileStatus (*write)(GameData&);
    const char* shown;  // nullptr: nothing shown
  };
  const Case cases[] = {
      {"settings", saveStats, "Waiting to access data\\Stats.Dat"},
      {"champions", saveChamps, "Waiting to access data\\HallFame.Dat"},
      {"player", savePlayer, nullptr},
      {"top-ten rebuild", rebuildTopTen, nullptr},
  };
  writePlayers({player("Ann Smith", 700)});
  expectOk(loadOrCreatePlayer(state));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(kBusyFlagFile, "BUSY BUSY BUSY\r\n");
    std::int64_t before = clock.sleptMs();
    expectOk(c.write(state));
    EXPECT_EQ(clock.sleptMs() - before, 5000);
    EXPECT_FALSE(exists(kBusyFlagFile));
    std::string sent = caller->takeSent();
    if (c.shown) {
      EXPECT_NE(sent.find(c.shown), std::string::npos) << sent;
      // Dark red on black: the colour code ^\04.
      EXPECT_NE(sent.find("\x1b["), std::string::npos);
    } else {
      EXPECT_EQ(sent.find("Waiting"), std::string::npos) << sent;
    }
  }
  EXPECT_EQ(statsOnDisk().turnsPerDay, 5);
  EXPECT_EQ(topTenOnDisk().names[0], "Ann Smith");
}

TEST_F(BusyFlagHolds, FlagRenewedDuringTheWaitIsNotBroken) {
  // The flag waited on goes away and another node takes a new one: breaking
  // that one would let two nodes write at once.
  writeFile(kBusyFlagFile, "old");
  clock.at(2500, [] { replaceFlag("new"); });
  bool seenAtSecondWait = false;
  clock.at(7500, [&] { seenAtSecondWait = readFile(kBusyFlagFile) == "new"; });
  expectOk(saveStats(state));
  EXPECT_TRUE(seenAtSecondWait);
  // Waited again for the new one, which then counted as left behind.
  EXPECT_EQ(clock.sleptMs(), 10000);
  EXPECT_FALSE(exists(kBusyFlagFile));
  EXPECT_EQ(statsOnDisk().turnsPerDay, 5);
}

TEST_F(BusyFlagHolds, FlagReleasedDuringTheWaitIsNotTouched) {
  writeFile(kBusyFlagFile, kFlagText);
  clock.at(1000, [] { std::filesystem::remove(kBusyFlagFile); });
  expectOk(saveStats(state));
  EXPECT_EQ(clock.sleptMs(), 5000);
  EXPECT_FALSE(exists(kBusyFlagFile));
}

TEST_F(BusyFlagHolds, BrokenOwnFlagIsNotRemovedFromItsNewHolder) {
  {
    BusyFlagHold hold(state.files.busy);
    // Another node broke this one's flag and took its own.
    replaceFlag("theirs");
  }
  EXPECT_EQ(readFile(kBusyFlagFile), "theirs");
}

TEST_F(BusyFlagHolds, StaleFlagDeletedAtStart) {
  writeFile(kBusyFlagFile, kFlagText);
  // Just written: another node's write in progress, not a leftover.
  expectOk(deleteStaleBusyFlag());
  EXPECT_TRUE(exists(kBusyFlagFile));
  std::filesystem::last_write_time(kBusyFlagFile,
                                   std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2));
  expectOk(deleteStaleBusyFlag());
  EXPECT_FALSE(exists(kBusyFlagFile));
  expectOk(deleteStaleBusyFlag());  // none there: nothing to do
  EXPECT_FALSE(exists(kBusyFlagFile));
}

TEST_F(BusyFlagHolds, FlagThatCannotBeCreatedIsReported) {
  std::filesystem::remove_all("data");
  {
    BusyFlagHold hold(state.files.busy);
    expectFailure(hold.status(), std::string(kBusyFlagFile) + " cannot be created");
    EXPECT_FALSE(state.files.busy.held());
  }
  EXPECT_FALSE(state.files.busy.held());
  // A write that needs the flag gives the same report back and loses the
  // record in memory not.
  state.settings.turnsPerDay = 9;
  expectFailure(saveStats(state), std::string(kBusyFlagFile) + " cannot be created");
  EXPECT_EQ(state.settings.turnsPerDay, 9);
  EXPECT_EQ(caller->sent, "") << "the file layer shows nothing";
}
