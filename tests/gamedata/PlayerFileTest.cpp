// Finding, adding and saving callers in the player file.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "GameDataFixture.h"
#include "game/PlayerFile.h"
#include "game/TopTen.h"

using PlayerFile = GameDataTest;

TEST_F(PlayerFile, FirstCallerEverGetsANewRecord) {
  loadOrCreatePlayer();
  EXPECT_EQ(currentPlayer.recordIndex, 0);
  EXPECT_EQ(currentPlayer.name, "Ann Smith");
  EXPECT_EQ(currentPlayer.bankroll, 1000.0);
  EXPECT_EQ(currentPlayer.todayScore, 0.0);
  EXPECT_EQ(currentPlayer.racesPerDay, 0);
  EXPECT_EQ(currentPlayer.savedMinutes, 60);
  EXPECT_EQ(currentPlayer.lastPlayed, "Never");
  EXPECT_EQ(playerCount, 1);
  EXPECT_EQ(readFile(kPlayerFile), asText(encodePlayer(currentPlayer)));
  EXPECT_FALSE(exists(kBusyFlagFile));
}

TEST_F(PlayerFile, EmptyFileIsLikeNoFile) {
  writeFile(kPlayerFile, "");
  loadOrCreatePlayer();
  EXPECT_EQ(currentPlayer.recordIndex, 0);
  EXPECT_EQ(players().size(), 1u);
}

TEST_F(PlayerFile, CallerFoundWhateverTheLetterCase) {
  writePlayers({player("Bob", 10), player("ANN SMITH", 2500), player("Ann Smith", 3)});
  session().user.userName = "ann smith";
  loadOrCreatePlayer();
  EXPECT_EQ(currentPlayer.recordIndex, 1);
  EXPECT_EQ(currentPlayer.bankroll, 2500.0);
  EXPECT_EQ(playerCount, 3);
  EXPECT_EQ(players().size(), 3u);
}

TEST_F(PlayerFile, NewCallerAppended) {
  writePlayers({player("Bob", 10), player("Cy", 20)});
  loadOrCreatePlayer();
  EXPECT_EQ(currentPlayer.recordIndex, 2);
  EXPECT_EQ(playerCount, 3);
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
  loadOrCreatePlayer();
  EXPECT_EQ(currentPlayer.recordIndex, 1);
  currentPlayer.bankroll = 99;
  savePlayer();
  auto all = players();
  EXPECT_EQ(all[0].name, "Bob");
  EXPECT_EQ(all[0].bankroll, 10.0);
  EXPECT_EQ(all[1].bankroll, 99.0);
  EXPECT_EQ(all[1].recordIndex, 1);
}

TEST_F(PlayerFile, SaveWritesOnlyTheCallersRecord) {
  writePlayers({player("Bob", 10), player("Ann Smith", 20), player("Cy", 30)});
  const std::string before = readFile(kPlayerFile);
  loadOrCreatePlayer();
  currentPlayer.bankroll = 12345;
  currentPlayer.racesToday = 4;
  savePlayer();
  std::string after = readFile(kPlayerFile);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.substr(0, 172), before.substr(0, 172));
  EXPECT_EQ(after.substr(344), before.substr(344));
  EXPECT_EQ(after.substr(172, 172), asText(encodePlayer(currentPlayer)));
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
  loadOrCreatePlayer();
  EXPECT_EQ(currentPlayer.recordIndex, 3);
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
  loadOrCreatePlayer();
  EXPECT_EQ(currentPlayer.recordIndex, 1);
  EXPECT_EQ(players().size(), 2u);
}

// The player file started afresh under this session (a new month on
// another node): the save finds the caller again or appends, and never
// writes over whoever now holds the old slot.
TEST_F(PlayerFile, SaveAfterTheFileWasStartedAfresh) {
  writePlayers({player("Bob", 10), player("Cy", 20), player("Ann Smith", 30)});
  loadOrCreatePlayer();
  ASSERT_EQ(currentPlayer.recordIndex, 2);

  writePlayers({player("Dee", 1000), player("Eve", 1000), player("Fay", 1000)});
  currentPlayer.bankroll = 555;
  savePlayer();
  auto all = players();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[2].name, "Fay");
  EXPECT_EQ(all[3].name, "Ann Smith");
  EXPECT_EQ(all[3].bankroll, 555.0);
  EXPECT_EQ(currentPlayer.recordIndex, 3);

  std::filesystem::remove(kPlayerFile);
  savePlayer();
  all = players();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].name, "Ann Smith");
  EXPECT_EQ(currentPlayer.recordIndex, 0);
}

// A partial record at the end (a write cut short elsewhere) is never taken
// for a caller and never written over.
TEST_F(PlayerFile, PartialLastRecord) {
  const std::string tail(50, '\x5A');
  writePlayers({player("Bob", 10), player("Ann Smith", 20)}, tail);
  const std::string before = readFile(kPlayerFile);

  loadOrCreatePlayer();  // a caller already in the file plays on
  EXPECT_EQ(currentPlayer.recordIndex, 1);
  EXPECT_EQ(playerCount, 2);
  currentPlayer.bankroll = 77;
  savePlayer();
  std::string after = readFile(kPlayerFile);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.substr(344), tail);

  session().user.userName = "New Caller";  // a new one cannot be added
  std::string sent = expectFailureReport(loadOrCreatePlayer);
  EXPECT_NE(sent.find(std::string(kPlayerFile) + " ends in a partial record (50 bytes after record 2)"), std::string::npos)
      << sent;
  EXPECT_EQ(readFile(kPlayerFile), after);
  EXPECT_FALSE(exists(kBusyFlagFile));
}

TEST_F(PlayerFile, FileShorterThanOneRecord) {
  writeFile(kPlayerFile, std::string(100, 'x'));
  std::string sent = expectFailureReport(loadOrCreatePlayer);
  EXPECT_NE(sent.find("partial record (100 bytes after record 0)"), std::string::npos) << sent;
  EXPECT_EQ(readFile(kPlayerFile), std::string(100, 'x'));
}

TEST_F(PlayerFile, UnreadableFileIsReported) {
  std::filesystem::create_directory(kPlayerFile);  // a folder where the file should be
  std::string sent = expectFailureReport(loadOrCreatePlayer);
  EXPECT_NE(sent.find(std::string(kPlayerFile) + " cannot be"), std::string::npos) << sent;
}

TEST_F(PlayerFile, FindAndReadHelpers) {
  writePlayers({player("Bob", 10), player("Ann Smith", 20)});
  EXPECT_EQ(findPlayerIndex("BOB"), 0);
  EXPECT_EQ(findPlayerIndex("ann smith"), 1);
  EXPECT_EQ(findPlayerIndex("Ann"), -1);
  auto ann = readPlayerAt(1);
  ASSERT_TRUE(ann);
  EXPECT_EQ(ann->bankroll, 20.0);
  EXPECT_FALSE(readPlayerAt(2));
  EXPECT_FALSE(readPlayerAt(-1));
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
    FakeCaller fresh;
    PlayerRecord damaged = player("Ann Smith", c.bankroll);
    damaged.todayScore = c.todayScore;
    writePlayers({player("Bob", 10), damaged});
    const std::string before = readFile(kPlayerFile);
    session().user.userName = "Ann Smith";
    std::string sent = expectFailureReportOn(fresh, loadOrCreatePlayer);
    EXPECT_NE(sent.find(std::string(kPlayerFile) + " holds an amount that is not money in the record of Ann Smith (record 2)"),
              std::string::npos)
        << sent;
    EXPECT_EQ(readFile(kPlayerFile), before);

    session().user.userName = "Bob";
    loadOrCreatePlayer();
    EXPECT_EQ(currentPlayer.bankroll, 10.0);
    EXPECT_EQ(topTenOfPlayerFile().names[0], c.bankroll == 1000 ? "Ann Smith" : "Bob");
  }
}
