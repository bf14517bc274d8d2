// The busy flag: taken atomically, waited for once, broken only when it is
// the same flag after the wait.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "GameDataFixture.h"
#include "game/PlayerFile.h"
#include "game/ScoreFiles.h"
#include "game/TopTen.h"

namespace {

constexpr const char kFlagText[] = "BUSY BUSY BUSY\r\n";

// Puts a different flag file in place in one step, as another node taking
// the flag right after its last holder let go would.
void replaceFlag(const std::string& text) {
  std::ofstream("data/other.flag", std::ios::binary) << text;
  std::filesystem::rename("data/other.flag", kBusyFlagFile);
}

}  // namespace

using BusyFlag = GameDataTest;

TEST_F(BusyFlag, HeldWhileWritingAndGoneAfter) {
  {
    BusyFlagHold hold;
    EXPECT_EQ(readFile(kBusyFlagFile), kFlagText);
    EXPECT_TRUE(busyFlagHeld());
    {
      BusyFlagHold inner("data/Stats.Dat");  // nested: takes nothing, never waits
      EXPECT_TRUE(exists(kBusyFlagFile));
    }
    EXPECT_TRUE(exists(kBusyFlagFile));
  }
  EXPECT_FALSE(exists(kBusyFlagFile));
  EXPECT_FALSE(busyFlagHeld());
  EXPECT_EQ(clock.sleptMs(), 0);
  EXPECT_EQ(caller->sent, "");
}

TEST_F(BusyFlag, LeftoverFlagIsWaitedForOnceThenBroken) {
  // Which writes tell the caller about the wait, and under which name.
  struct Case {
    const char* what;
    void (*write)();
    const char* shown;  // nullptr: nothing shown
  };
  const Case cases[] = {
      {"settings", saveStats, "Waiting to access data\\Stats.Dat"},
      {"top ten", saveTopTen, "Waiting to access data\\HighScor.Dat"},
      {"champions", saveChamps, "Waiting to access data\\HallFame.Dat"},
      {"player", savePlayer, nullptr},
      {"top-ten rebuild", rebuildTopTen, nullptr},
  };
  writePlayers({player("Ann Smith", 700)});
  loadOrCreatePlayer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(kBusyFlagFile, "BUSY BUSY BUSY\r\n");
    std::int64_t before = clock.sleptMs();
    c.write();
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

TEST_F(BusyFlag, FlagRenewedDuringTheWaitIsNotBroken) {
  // The flag waited on goes away and another node takes a new one: breaking
  // that one would let two nodes write at once.
  writeFile(kBusyFlagFile, "old");
  clock.at(2500, [] { replaceFlag("new"); });
  bool seenAtSecondWait = false;
  clock.at(7500, [&] { seenAtSecondWait = readFile(kBusyFlagFile) == "new"; });
  saveStats();
  EXPECT_TRUE(seenAtSecondWait);
  // Waited again for the new one, which then counted as left behind.
  EXPECT_EQ(clock.sleptMs(), 10000);
  EXPECT_FALSE(exists(kBusyFlagFile));
  EXPECT_EQ(statsOnDisk().turnsPerDay, 5);
}

TEST_F(BusyFlag, FlagReleasedDuringTheWaitIsNotTouched) {
  writeFile(kBusyFlagFile, kFlagText);
  clock.at(1000, [] { std::filesystem::remove(kBusyFlagFile); });
  saveStats();
  EXPECT_EQ(clock.sleptMs(), 5000);
  EXPECT_FALSE(exists(kBusyFlagFile));
}

TEST_F(BusyFlag, BrokenOwnFlagIsNotRemovedFromItsNewHolder) {
  {
    BusyFlagHold hold;
    // Another node broke this one's flag and took its own.
    replaceFlag("theirs");
  }
  EXPECT_EQ(readFile(kBusyFlagFile), "theirs");
}

TEST_F(BusyFlag, StaleFlagDeletedAtStart) {
  writeFile(kBusyFlagFile, kFlagText);
  // Just written: another node's write in progress, not a leftover.
  deleteStaleBusyFlag();
  EXPECT_TRUE(exists(kBusyFlagFile));
  std::filesystem::last_write_time(kBusyFlagFile,
                                   std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2));
  deleteStaleBusyFlag();
  EXPECT_FALSE(exists(kBusyFlagFile));
  deleteStaleBusyFlag();  // none there: nothing to do
  EXPECT_FALSE(exists(kBusyFlagFile));
}

TEST_F(BusyFlag, FlagThatCannotBeCreatedIsReported) {
  std::filesystem::remove_all("data");
  std::string sent = expectFailureReport([] { BusyFlagHold hold; });
  EXPECT_NE(sent.find(std::string(kBusyFlagFile) + " cannot be created"), std::string::npos) << sent;
}
