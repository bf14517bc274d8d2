// The one-record files: created with their new-file values, read as found,
// reported (and left alone) when too short.
#include <gtest/gtest.h>

#include "GameDataFixture.h"
#include <limits>

#include "gamefiles/ScoreFiles.h"

using ScoreFiles = GameDataTest;

TEST_F(ScoreFiles, MissingFilesAreCreatedWithNewFileValues) {
  state.settings = StatsRecord{};
  state.topTen = TopTenRecord{};
  state.champs = ChampsRecord{};
  expectOk(loadOrCreateStats(state));
  expectOk(loadOrCreateTopTen(state));
  expectOk(loadOrCreateChamps(state));
  EXPECT_EQ(readFile(kStatsFile), asText(encodeStats(newStatsRecord("12/16/26", "Dec"))));
  EXPECT_EQ(readFile(kTopTenFile), asText(encodeTopTen(newTopTenRecord())));
  EXPECT_EQ(readFile(kChampsFile), asText(encodeChamps(newChampsRecord("Dec"))));
  // A new settings file keeps the game's sysop menu for the sysop.
  EXPECT_EQ(state.settings.sysopLevel, 255);
  EXPECT_EQ(state.settings.turnsPerDay, 5);
  EXPECT_EQ(state.settings.dailyDate, "12/16/26");
  EXPECT_EQ(state.topTen.names[3], "No-One");
  EXPECT_EQ(state.champs.currentMonth, "Dec");
  EXPECT_EQ(state.champs.names[0], "No-one");
  EXPECT_FALSE(exists(kBusyFlagFile));
}

TEST_F(ScoreFiles, ExistingFilesAreReadAndSavedWithTheirTail) {
  StatsRecord stats = newStatsRecord("01/02/26", "Jan");
  stats.turnsPerDay = 9;
  stats.sysopLevel = 0;  // an older file's value is kept as found
  // A longer file than one record (another program's leftover) keeps its tail.
  writeFile(kStatsFile, asText(encodeStats(stats)) + "tail");
  expectOk(loadOrCreateStats(state));
  EXPECT_EQ(state.settings.turnsPerDay, 9);
  EXPECT_EQ(state.settings.sysopLevel, 0);
  state.settings.bellsOn = true;
  expectOk(saveStats(state));
  std::string after = readFile(kStatsFile);
  EXPECT_EQ(after.substr(kStatsRecordSize), "tail");
  EXPECT_TRUE(statsOnDisk().bellsOn);
  EXPECT_EQ(statsOnDisk().turnsPerDay, 9);
}

TEST_F(ScoreFiles, EmptyFileIsLikeNoFile) {
  writeFile(kChampsFile, "");
  expectOk(loadOrCreateChamps(state));
  EXPECT_EQ(readFile(kChampsFile).size(), kChampsRecordSize);
}

TEST_F(ScoreFiles, ShortFileIsReportedAndLeftAlone) {
  struct Case {
    const char* path;
    FileStatus (*load)(GameData&);
    std::size_t size;
  };
  const Case cases[] = {{kStatsFile, loadOrCreateStats, kStatsRecordSize},
                        {kTopTenFile, loadOrCreateTopTen, kTopTenRecordSize},
                        {kChampsFile, loadOrCreateChamps, kChampsRecordSize}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string shortFile(100, '\x01');
    writeFile(c.path, shortFile);
    expectFailure(c.load(state), std::string(c.path) + " is shorter than its record (100 of " +
                                     std::to_string(c.size) + " bytes)");
    EXPECT_EQ(readFile(c.path), shortFile);
  }
}

// Whole records whose bytes cannot be what the game wrote: a month field that
// names no month (which would start a new month and wipe every player), an
// amount that is not money. Each is reported and left as it is.
TEST_F(ScoreFiles, DamagedRecordIsReportedAndLeftAlone) {
  std::string badMonth = asText(encodeChamps(newChampsRecord("Dec")));
  badMonth.replace(1, 3, "Xyz");
  ChampsRecord infChamp = newChampsRecord("Dec");
  infChamp.scores[3] = std::numeric_limits<double>::infinity();
  StatsRecord nanHigh = newStatsRecord("12/16/26", "Dec");
  nanHigh.dailyHighScore = std::numeric_limits<double>::quiet_NaN();
  TopTenRecord hugeScore = newTopTenRecord();
  hugeScore.scores[0] = 1e308;
  std::string randomBytes(kChampsRecordSize, '\0');
  for (std::size_t i = 0; i < randomBytes.size(); ++i) randomBytes[i] = static_cast<char>((i * 97 + 13) % 251);
  struct Case {
    const char* what;
    const char* path;
    FileStatus (*load)(GameData&);
    std::string bytes;
    const char* report;
  };
  const Case cases[] = {
      {"zero bytes", kChampsFile, loadOrCreateChamps, std::string(kChampsRecordSize, '\0'), "no month name"},
      {"random bytes", kChampsFile, loadOrCreateChamps, randomBytes, "no month name"},
      {"a word that is no month", kChampsFile, loadOrCreateChamps, badMonth, "no month name"},
      {"an endless champion's score", kChampsFile, loadOrCreateChamps, asText(encodeChamps(infChamp)),
       "a score that is not an amount"},
      {"a daily high that is no number", kStatsFile, loadOrCreateStats, asText(encodeStats(nanHigh)),
       "a daily high that is not an amount"},
      {"a score beyond any bankroll", kTopTenFile, loadOrCreateTopTen, asText(encodeTopTen(hugeScore)),
       "a score that is not an amount"},
  };
  writePlayers({player("Bob", 5000), player("Ann Smith", 700)});
  const std::string playersBefore = readFile(kPlayerFile);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(c.path, c.bytes);
    const GameState before = freshState();
    state = freshState();
    expectFailure(c.load(state), std::string(c.path) + " holds " + c.report);
    EXPECT_EQ(readFile(c.path), c.bytes);
    // What was held stays; nothing is taken from the damaged file.
    EXPECT_EQ(asText(encodeStats(state.settings)), asText(encodeStats(before.settings)));
    EXPECT_EQ(asText(encodeTopTen(state.topTen)), asText(encodeTopTen(before.topTen)));
    EXPECT_EQ(asText(encodeChamps(state.champs)), asText(encodeChamps(before.champs)));
    EXPECT_EQ(readFile(kPlayerFile), playersBefore);
    std::filesystem::remove(c.path);
  }
}
