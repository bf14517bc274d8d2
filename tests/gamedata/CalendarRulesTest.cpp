// The day rollover, the daily award, the daily high and the monthly
// rollover. The fake clock stands on 16 Dec 2026.
#include <gtest/gtest.h>

#include "GameDataFixture.h"
#include "game/CalendarRules.h"
#include "gamefiles/PlayerFile.h"
#include "gamefiles/ScoreFiles.h"

using CalendarRules = GameDataTest;

// dayRollover always copies turnsPerDay into racesPerDay. Only on a new day does it reset races to
// 0 and saved minutes to 60, and replace a bankroll below 1 with a 1000 stake and a zero today
// score.
TEST_F(CalendarRules, DayRollover) {
  struct Case {
    const char* what;
    const char* lastPlayed;
    double bankroll, todayScore;
    double wantBankroll, wantTodayScore;
    bool newDay;
  };
  // Exactly 1.0 keeps its bankroll and today score, so the fresh stake applies only below 1. A
  // solvent caller's today score (2500) is not cleared by a new day.
  const Case cases[] = {
      {"same day: only the turns are copied", "12/16/26", 0.5, 0.5, 0.5, 0.5, false},
      {"broke on a new day: fresh stake", "12/15/26", 0.50, 0.5, 1000, 0, true},
      {"deep in debt on a new day", "12/15/26", -5000, -5000, 1000, 0, true},
      {"exactly one dollar is not broke", "12/15/26", 1.0, 1.0, 1.0, 1.0, true},
      {"today score carries over", "12/15/26", 4000, 2500, 4000, 2500, true},
      {"first visit", "Never", 1000, 0, 1000, 0, true},
  };
  state.settings.turnsPerDay = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerRecord stored = player("Ann Smith", c.bankroll, c.lastPlayed);
    stored.todayScore = c.todayScore;
    stored.racesToday = 4;
    stored.savedMinutes = 12;
    // Bob at index 0 puts the caller at index 1, which players().at(1) reads back below.
    writePlayers({player("Bob", 5), stored});
    expectOk(loadOrCreatePlayer(state));
    expectOk(dayRollover(state));
    EXPECT_EQ(state.player.racesPerDay, 7);
    EXPECT_EQ(state.player.bankroll, c.wantBankroll);
    EXPECT_EQ(state.player.todayScore, c.wantTodayScore);
    EXPECT_EQ(state.player.racesToday, c.newDay ? 0 : 4);
    EXPECT_EQ(state.player.savedMinutes, c.newDay ? 60 : 12);
    EXPECT_EQ(state.player.lastPlayed, "12/16/26");
    PlayerRecord onDisk = players().at(1);
    if (c.newDay) {
      // On a new day the whole encoded record on disk must match memory, not only the changed
      // fields.
      EXPECT_EQ(asText(encodePlayer(onDisk)), asText(encodePlayer(state.player)));
    } else {
      // The stored record still has racesPerDay 0, so the copy of 7 stayed in memory and was not
      // written.
      EXPECT_EQ(onDisk.racesPerDay, 0) << "nothing is saved on the same day";
    }
  }
}

// Yesterday's high belongs to Cy, so Cy's stored record goes from 300 to 800 (an award of 500).
// Bob and the caller are untouched, and the daily high resets to "No-One", 0 and today, both in
// memory and in the file.
TEST_F(CalendarRules, DailyAwardGoesToYesterdaysHighScorer) {
  writePlayers({player("Bob", 100), player("Ann Smith", 200), player("Cy", 300)});
  expectOk(loadOrCreatePlayer(state));
  state.settings.dailyHighName = "Cy";
  state.settings.dailyHighScore = 900;
  state.settings.dailyDate = "12/15/26";
  // dailyAward works from the stats file, as the meanwhile test below shows, so the high must be
  // on disk first.
  expectOk(saveStats(state));
  expectOk(dailyAward(state));
  auto all = players();
  EXPECT_EQ(all[2].bankroll, 800.0);
  EXPECT_EQ(all[0].bankroll, 100.0);
  EXPECT_EQ(state.player.bankroll, 200.0);
  for (const StatsRecord& s : {state.settings, statsOnDisk()}) {
    EXPECT_EQ(s.dailyHighName, "No-One");
    EXPECT_EQ(s.dailyHighScore, 0.0);
    EXPECT_EQ(s.dailyDate, "12/16/26");
  }
}

// When the winner is the caller, the award reaches both the record in memory and the file (200 +
// 500 = 700), so a later save of state.player cannot undo it.
TEST_F(CalendarRules, DailyAwardToTheCallerShowsInTheCallersRecord) {
  writePlayers({player("Bob", 100), player("Ann Smith", 200)});
  expectOk(loadOrCreatePlayer(state));
  state.settings.dailyHighName = "Ann Smith";
  state.settings.dailyDate = "12/15/26";
  expectOk(dailyAward(state));
  EXPECT_EQ(state.player.bankroll, 700.0);
  EXPECT_EQ(players()[1].bankroll, 700.0);
}

// In each case neither file changes by a byte and the settings in memory keep their values. The
// name must match exactly, letter case included, and a dailyDate already today means the award was
// given.
TEST_F(CalendarRules, NoAward) {
  struct Case {
    const char* what;
    const char* highName;
    const char* dailyDate;
  };
  const Case cases[] = {
      {"name matches nobody", "Zed", "12/15/26"},
      {"letter case matters", "BOB", "12/15/26"},
      {"already given today", "Bob", "12/16/26"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writePlayers({player("Bob", 100), player("Ann Smith", 200)});
    const std::string playersBefore = readFile(kPlayerFile);
    expectOk(loadOrCreatePlayer(state));
    state.settings.dailyHighName = c.highName;
    state.settings.dailyHighScore = 900;
    state.settings.dailyDate = c.dailyDate;
    expectOk(saveStats(state));
    const std::string statsBefore = readFile(kStatsFile);
    expectOk(dailyAward(state));
    EXPECT_EQ(readFile(kPlayerFile), playersBefore);
    EXPECT_EQ(readFile(kStatsFile), statsBefore);
    EXPECT_EQ(state.settings.dailyHighName, c.highName);
    EXPECT_EQ(state.settings.dailyDate, c.dailyDate);
    EXPECT_EQ(state.settings.dailyHighScore, 900.0);
  }
}

// Two nodes starting on a new day at once: the second must not pay again.
TEST_F(CalendarRules, DailyAwardPaidOnceWhenAnotherNodePaidMeanwhile) {
  // The stats file already shows the award given today (No-One, 12/16/26) with turnsPerDay 3.
  // Memory still holds Bob and yesterday's date.
  writePlayers({player("Bob", 100), player("Ann Smith", 200)});
  expectOk(loadOrCreatePlayer(state));
  StatsRecord paid = state.settings;
  paid.dailyHighName = kNoOne;
  paid.dailyDate = "12/16/26";
  paid.turnsPerDay = 3;
  writeFile(kStatsFile, asText(encodeStats(paid)));
  state.settings.dailyHighName = "Bob";  // as loaded before the other node paid
  state.settings.dailyDate = "12/15/26";
  expectOk(dailyAward(state));
  EXPECT_EQ(players()[0].bankroll, 100.0);  // not paid a second time
  EXPECT_EQ(state.settings.dailyDate, "12/16/26");
  // turnsPerDay 3 shows the whole stats record was taken from the file, not only the award fields.
  EXPECT_EQ(state.settings.turnsPerDay, 3);
}

TEST_F(CalendarRules, UpdateDailyHigh) {
  struct Case {
    double stored, score;
    bool replaced;
  };
  // A tie replaces the holder (500 vs 500, 0 vs 0), and a lower score does not, even a negative
  // one against 0.
  const Case cases[] = {{500, 500, true}, {500, 501, true}, {500, 499, false}, {0, 0, true}, {0, -10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << " vs " << c.score);
    state.settings.dailyHighName = "Bob";
    state.settings.dailyHighScore = c.stored;
    expectOk(saveStats(state));
    state.player = player("Ann Smith", 1000);
    state.player.todayScore = c.score;
    expectOk(updateDailyHigh(state));
    EXPECT_EQ(statsOnDisk().dailyHighName, c.replaced ? "Ann Smith" : "Bob");
    EXPECT_EQ(statsOnDisk().dailyHighScore, c.replaced ? c.score : c.stored);
    EXPECT_EQ(state.settings.dailyHighScore, c.replaced ? c.score : c.stored);
  }
}

// The file holds Bob at 5000 while memory holds 0. updateDailyHigh compares against the file, so
// 800 loses and memory takes Bob's high.
TEST_F(CalendarRules, HigherHighSetMeanwhileOnAnotherNodeIsKept) {
  StatsRecord other = state.settings;
  other.dailyHighName = "Bob";
  other.dailyHighScore = 5000;
  writeFile(kStatsFile, asText(encodeStats(other)));
  state.player = player("Ann Smith", 1000);
  state.player.todayScore = 800;  // above the high this session loaded (0)
  expectOk(updateDailyHigh(state));
  EXPECT_EQ(statsOnDisk().dailyHighName, "Bob");
  EXPECT_EQ(state.settings.dailyHighName, "Bob");
}

TEST_F(CalendarRules, SameMonthNoRollover) {
  writePlayers({player("Bob", 100), player("Ann Smith", 200)});
  expectOk(loadOrCreatePlayer(state));
  // "DEC" counts as the current month although the clock's month is written "Dec". Nothing is
  // rewritten and nothing is shown.
  state.champs.currentMonth = "DEC";
  const std::string before = readFile(kPlayerFile);
  EXPECT_FALSE(valueOf(monthlyRollover(state)));
  EXPECT_EQ(readFile(kPlayerFile), before);
  EXPECT_EQ(caller->sent, "");
}

// A November table on a December clock triggers the rollover. Slot 10 takes the best bankroll,
// slot 9 keeps its holder, the top ten is reset, and the player file shrinks to the caller alone
// with a fresh 1000.
TEST_F(CalendarRules, MonthlyRollover) {
  writePlayers({player("Bob", 5000), player("Ann Smith", 700), player("Cy", 5000)});
  expectOk(loadOrCreatePlayer(state));
  expectOk(loadOrCreateChamps(state));
  // Replacing the loaded table with a November one, then saving it, puts the month to roll over
  // both in memory and on disk.
  state.champs = newChampsRecord("Nov");
  state.champs.names[9] = "Dee";  // October's champion stays
  state.champs.scores[9] = 4200;
  expectOk(saveChamps(state));

  EXPECT_TRUE(valueOf(monthlyRollover(state)));
  EXPECT_NE(caller->sent.find("Please Hold...   Monthly Rollover..."), std::string::npos);
  for (const ChampsRecord& c : {state.champs, champsOnDisk()}) {
    EXPECT_EQ(c.currentMonth, "Dec");
    // Same bankroll: the later record ranks above the earlier one.
    EXPECT_EQ(c.names[10], "Cy");
    EXPECT_EQ(c.scores[10], 5000.0);
    EXPECT_EQ(c.names[9], "Dee");
    EXPECT_EQ(c.names[11], "No-one");
  }
  // Both the top-ten file and memory must equal a new record byte for byte.
  EXPECT_EQ(readFile(kTopTenFile), asText(encodeTopTen(newTopTenRecord())));
  EXPECT_EQ(asText(encodeTopTen(state.topTen)), asText(encodeTopTen(newTopTenRecord())));
  // The caller starts the new month as on a first visit, in a file of one.
  auto all = players();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].name, "Ann Smith");
  EXPECT_EQ(all[0].bankroll, 1000.0);
  EXPECT_EQ(state.player.recordIndex, 0);
  EXPECT_EQ(state.player.lastPlayed, "Never");
  // The busy flag taken for the rollover is released before it returns.
  EXPECT_FALSE(exists(kBusyFlagFile));

  expectOk(dayRollover(state));  // what the start does next
  all = players();
  ASSERT_EQ(all.size(), 1u);
  // The lone record keeps index 0 and now carries today's date instead of "Never".
  EXPECT_EQ(all[0].lastPlayed, "12/16/26");
}

TEST_F(CalendarRules, RolloverWithEmptyTopTen) {
  // No callers, or only callers in debt: the month's champion is the empty slot.
  writePlayers({player("Bob", -50)});
  state.champs = newChampsRecord("Nov");
  EXPECT_TRUE(valueOf(monthlyRollover(state)));
  // Bob's -50 does not count, so slot 10 holds "No-One" with a score of 0.
  EXPECT_EQ(champsOnDisk().names[10], "No-One");
  EXPECT_EQ(champsOnDisk().scores[10], 0.0);
}

// The champs file already says Dec while memory says Nov. monthlyRollover rereads the file, finds
// the work done, leaves the player file alone and adopts the file's table.
TEST_F(CalendarRules, RolloverAlreadyRunByAnotherNode) {
  writePlayers({player("Bob", 5000), player("Ann Smith", 1000)});
  expectOk(loadOrCreatePlayer(state));
  ChampsRecord rolled = newChampsRecord("Dec");
  rolled.names[10] = "Bob";
  writeFile(kChampsFile, asText(encodeChamps(rolled)));
  state.champs = newChampsRecord("Nov");  // as loaded before the other node ran it
  const std::string before = readFile(kPlayerFile);
  EXPECT_FALSE(valueOf(monthlyRollover(state)));
  EXPECT_EQ(readFile(kPlayerFile), before);
  EXPECT_EQ(state.champs.currentMonth, "Dec");
  EXPECT_EQ(state.champs.names[10], "Bob");
}

// Callers starting together as the month turns: one node rolls the month
// over; the others, whichever moment they loaded the calendar, must not save
// last month's bankroll into the new month's file.
TEST_F(CalendarRules, CallersStartingAsAnotherNodeRollsTheMonthStartAfresh) {
  struct Case {
    const char* what;
    bool champsLoadedBeforeTheRollover;
    bool playedOnTheOtherNodeFirst;  // the same caller, already in the new file
  };
  // The three cases cover loading the table before or after the other node's rollover, and the
  // caller already being in the new file.
  const Case cases[] = {{"finds the rollover done under the flag", true, false},
                        {"loaded the new month's table", false, false},
                        {"already in the new month's file", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writePlayers({player("Bob", 5000, "11/30/26"), player("Ann Smith", 5000, "11/30/26")});
    writeFile(kChampsFile, asText(encodeChamps(newChampsRecord("Nov"))));
    expectOk(loadOrCreatePlayer(state));
    if (c.champsLoadedBeforeTheRollover) expectOk(loadOrCreateChamps(state));
    // Bob's node rolls the month, leaving Bob alone in the file at 1000, then stamps today with
    // dayRollover.
    onAnotherNode("Bob", [](GameState& other) {
      expectOk(loadOrCreatePlayer(other));
      expectOk(loadOrCreateChamps(other));
      EXPECT_TRUE(valueOf(monthlyRollover(other)));
      expectOk(dayRollover(other));
    });
    if (c.playedOnTheOtherNodeFirst) {
      onAnotherNode("Ann Smith", [](GameState& other) {
        expectOk(loadOrCreatePlayer(other));
        other.player.bankroll = 1200;
        expectOk(savePlayer(other));
      });
    }
    if (!c.champsLoadedBeforeTheRollover) expectOk(loadOrCreateChamps(state));
    // Every case must see the rollover as done elsewhere, whatever table was loaded.
    EXPECT_FALSE(valueOf(monthlyRollover(state)));
    expectOk(dayRollover(state));
    // Ann gets the new month's 1000 stake unless she already saved 1200 in the new file. Either
    // way she is stored after Bob, and her 5000 from November is gone.
    const double want = c.playedOnTheOtherNodeFirst ? 1200.0 : 1000.0;
    EXPECT_EQ(state.player.bankroll, want);
    auto all = players();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].name, "Bob");
    EXPECT_EQ(all[0].bankroll, 1000.0);
    EXPECT_EQ(all[1].name, "Ann Smith");
    EXPECT_EQ(all[1].bankroll, want);
  }
}
