// Finding, adding and saving callers in the player file.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "GameDataFixture.h"
#include "gamefiles/PlayerFile.h"
#include "gamefiles/TopTen.h"

using PlayerFile = GameDataTest;

TEST_F(PlayerFile, FirstCallerEverGetsANewRecord) {
  expectOk(loadOrCreatePlayer(state));
  EXPECT_EQ(state.player.recordIndex, 0);
  EXPECT_EQ(state.player.name, "Ann Smith");
  EXPECT_EQ(state.player.bankroll, 1000.0);
  EXPECT_EQ(state.player.todayScore, 0.0);
  EXPECT_EQ(state.player.racesPerDay, 0);
  EXPECT_EQ(state.player.savedMinutes, 60);
  EXPECT_EQ(state.player.lastPlayed, "Never");
  EXPECT_EQ(readFile(kPlayerFile), asText(encodePlayer(state.player)));
  EXPECT_FALSE(exists(kBusyFlagFile));
}

TEST_F(PlayerFile, EmptyFileIsLikeNoFile) {
  writeFile(kPlayerFile, "");
  expectOk(loadOrCreatePlayer(state));
  EXPECT_EQ(state.player.recordIndex, 0);
  EXPECT_EQ(players().size(), 1u);
}

TEST_F(PlayerFile, CallerFoundWhateverTheLetterCase) {
  writePlayers({player("Bob", 10), player("ANN SMITH", 2500), player("Ann Smith", 3)});
  state.callerName = "ann smith";
  expectOk(loadOrCreatePlayer(state));
  EXPECT_EQ(state.player.recordIndex, 1);
  EXPECT_EQ(state.player.bankroll, 2500.0);
  EXPECT_EQ(players().size(), 3u);
}

TEST_F(PlayerFile, NewCallerAppended) {
  writePlayers({player("Bob", 10), player("Cy", 20)});
  expectOk(loadOrCreatePlayer(state));
  EXPECT_EQ(state.player.recordIndex, 2);
  auto all = players();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].name, "Bob");
  EXPECT_EQ(all[2].name, "Ann Smith");
  EXPECT_EQ(all[2].recordIndex, 2);
}

TEST_F(PlayerFile, PositionNotStoredIndexDecidesWhereSavesGo) {
  PlayerRecord bob = player("Bob", 10), ann = player("Ann Smith", 20);
  std::string bytes = asText(encodePlayer(bob));
  ann.recordIndex = 0;  // wrong: it lies at 1
  bytes += asText(encodePlayer(ann));
  writeFile(kPlayerFile, bytes);
  expectOk(loadOrCreatePlayer(state));
  EXPECT_EQ(state.player.recordIndex, 1);
  state.player.bankroll = 99;
  expectOk(savePlayer(state));
  auto all = players();
  EXPECT_EQ(all[0].name, "Bob");
  EXPECT_EQ(all[0].bankroll, 10.0);
  EXPECT_EQ(all[1].bankroll, 99.0);
  EXPECT_EQ(all[1].recordIndex, 1);
}

TEST_F(PlayerFile, SaveWritesOnlyTheCallersRecord) {
  writePlayers({player("Bob", 10), player("Ann Smith", 20), player("Cy", 30)});
  const std::string before = readFile(kPlayerFile);
  expectOk(loadOrCreatePlayer(state));
  state.player.bankroll = 12345;
  state.player.racesToday = 4;
  expectOk(savePlayer(state));
  std::string after = readFile(kPlayerFile);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.substr(0, 172), before.substr(0, 172));
  EXPECT_EQ(after.substr(344), before.substr(344));
  EXPECT_EQ(after.substr(172, 172), asText(encodePlayer(state.player)));
}

// Another node appends a record while this one waits for the flag to add
// its new caller: the position must be the file's end once the flag is
// held, not the count read before.
TEST_F(PlayerFile, AppendPositionTakenWhileHoldingTheFlag) {
  writePlayers({player("Bob", 10), player("Cy", 20)});
  writeFile(kBusyFlagFile, "BUSY BUSY BUSY\r\n");
  clock.at(2500, [this] {
    std::string bytes = readFile(kPlayerFile);
    PlayerRecord dee = player("Dee", 30);
    dee.recordIndex = 2;
    writeFile(kPlayerFile, bytes + asText(encodePlayer(dee)));
  });
  expectOk(loadOrCreatePlayer(state));
  EXPECT_EQ(state.player.recordIndex, 3);
  auto all = players();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[2].name, "Dee");
  EXPECT_EQ(all[3].name, "Ann Smith");
}

// The same caller started on two nodes at once: one record, not two.
TEST_F(PlayerFile, CallerAddedMeanwhileByAnotherNodeIsUsed) {
  writePlayers({player("Bob", 10)});
  writeFile(kBusyFlagFile, "BUSY BUSY BUSY\r\n");
  clock.at(2500, [this] { writePlayers({player("Bob", 10), player("ANN SMITH", 1000)}); });
  expectOk(loadOrCreatePlayer(state));
  EXPECT_EQ(state.player.recordIndex, 1);
  EXPECT_EQ(players().size(), 2u);
}

// The player file started afresh under this session (a new month on
// another node): the save finds the caller again or appends, and never
// writes over whoever now holds the old slot.
TEST_F(PlayerFile, SaveAfterTheFileWasStartedAfresh) {
  writePlayers({player("Bob", 10), player("Cy", 20), player("Ann Smith", 30)});
  expectOk(loadOrCreatePlayer(state));
  ASSERT_EQ(state.player.recordIndex, 2);

  writePlayers({player("Dee", 1000), player("Eve", 1000), player("Fay", 1000)});
  state.player.bankroll = 555;
  expectOk(savePlayer(state));
  auto all = players();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[2].name, "Fay");
  EXPECT_EQ(all[3].name, "Ann Smith");
  EXPECT_EQ(all[3].bankroll, 555.0);
  EXPECT_EQ(state.player.recordIndex, 3);

  std::filesystem::remove(kPlayerFile);
  expectOk(savePlayer(state));
  all = players();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].name, "Ann Smith");
  EXPECT_EQ(state.player.recordIndex, 0);
}

// A partial record at the end (a write cut short elsewhere) is never taken
// for a caller and never written over.
TEST_F(PlayerFile, PartialLastRecord) {
  const std::string tail(50, '\x5A');
  writePlayers({player("Bob", 10), player("Ann Smith", 20)}, tail);
  const std::string before = readFile(kPlayerFile);

  expectOk(loadOrCreatePlayer(state));  // a caller already in the file plays on
  EXPECT_EQ(state.player.recordIndex, 1);
  state.player.bankroll = 77;
  expectOk(savePlayer(state));
  std::string after = readFile(kPlayerFile);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.substr(344), tail);

  state.callerName = "New Caller";  // a new one cannot be added
  const PlayerRecord held = state.player;
  expectFailure(loadOrCreatePlayer(state),
                std::string(kPlayerFile) + " ends in a partial record (50 bytes after record 2)");
  EXPECT_EQ(readFile(kPlayerFile), after);
  EXPECT_EQ(asText(encodePlayer(state.player)), asText(encodePlayer(held))) << "the record in memory stays";
  EXPECT_FALSE(exists(kBusyFlagFile));
  EXPECT_EQ(caller->sent, "") << "the file layer shows nothing";
}

TEST_F(PlayerFile, FileShorterThanOneRecord) {
  writeFile(kPlayerFile, std::string(100, 'x'));
  expectFailure(loadOrCreatePlayer(state), "partial record (100 bytes after record 0)");
  EXPECT_EQ(readFile(kPlayerFile), std::string(100, 'x'));
}

// A folder where the file should be: neither read nor written, and each
// call says so instead of ending the session.
TEST_F(PlayerFile, UnusableFileIsReportedByEveryCall) {
  writePlayers({player("Bob", 10), player("Ann Smith", 20)});
  expectOk(loadOrCreatePlayer(state));
  std::filesystem::remove(kPlayerFile);
  std::filesystem::create_directory(kPlayerFile);
  const std::string says = std::string(kPlayerFile) + " cannot be";
  expectFailure(loadOrCreatePlayer(state), says);
  state.player.bankroll = 555;
  expectFailure(savePlayer(state), says);
  EXPECT_EQ(state.player.bankroll, 555.0) << "the caller's winnings stay in memory";
  EXPECT_EQ(state.player.recordIndex, 1);
  expectFailure(writePlayerRecord(state.files, state.player), says);
  expectFailure(readPlayerAt(0).status, says);
  expectFailure(findPlayerIndex(state.files, "Bob").status, says);
  expectFailure(topTenOfPlayerFile(state.files).status, says);
  expectFailure(rebuildTopTen(state), says);
  EXPECT_FALSE(exists(kTopTenFile)) << "no table written from a file that could not be read";
  EXPECT_FALSE(exists(kBusyFlagFile));
}

TEST_F(PlayerFile, FindAndReadHelpers) {
  writePlayers({player("Bob", 10), player("Ann Smith", 20)});
  EXPECT_EQ(valueOf(findPlayerIndex(state.files, "BOB")), 0);
  EXPECT_EQ(valueOf(findPlayerIndex(state.files, "ann smith")), 1);
  EXPECT_EQ(valueOf(findPlayerIndex(state.files, "Ann")), -1);
  auto ann = valueOf(readPlayerAt(1));
  ASSERT_TRUE(ann);
  EXPECT_EQ(ann->bankroll, 20.0);
  EXPECT_FALSE(valueOf(readPlayerAt(2)));
  EXPECT_FALSE(valueOf(readPlayerAt(-1)));
}

// A caller's record whose bankroll or score is not an amount of money (a NaN
// would make the caller "out of money" every day for ever) is reported;
// other callers play on, and the ranking leaves the damaged record out.
TEST_F(PlayerFile, RecordWithAmountThatIsNotMoney) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double bankroll, todayScore;
  };
  const Case cases[] = {{nan, 0}, {inf, 0}, {-inf, 0}, {1e308, 0}, {1000, nan}, {1000, -2e15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bankroll << " / " << c.todayScore);
    PlayerRecord damaged = player("Ann Smith", c.bankroll);
    damaged.todayScore = c.todayScore;
    writePlayers({player("Bob", 10), damaged});
    const std::string before = readFile(kPlayerFile);
    state.callerName = "Ann Smith";
    state.player = PlayerRecord{};
    expectFailure(loadOrCreatePlayer(state),
                  std::string(kPlayerFile) + " holds an amount that is not money in the record of Ann Smith (record 2)");
    EXPECT_EQ(readFile(kPlayerFile), before);
    EXPECT_EQ(state.player.name, "") << "the damaged record is not taken";
    expectFailure(readPlayerAt(1).status, "record 2");

    state.callerName = "Bob";
    expectOk(loadOrCreatePlayer(state));
    EXPECT_EQ(state.player.bankroll, 10.0);
    EXPECT_EQ(valueOf(topTenOfPlayerFile(state.files)).names[0], c.bankroll == 1000 ? "Ann Smith" : "Bob");
  }
}
