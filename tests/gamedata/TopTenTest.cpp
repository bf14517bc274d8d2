// The top ten by bankroll, rebuilt from the player file.
#include <gtest/gtest.h>

#include "GameDataFixture.h"
#include "gamefiles/TopTen.h"

namespace {

std::vector<std::string> namesOf(const TopTenRecord& t) {
  std::vector<std::string> out;
  for (const auto& n : t.names) out.push_back(n.str());
  return out;
}

}  // namespace

TEST(TopTenInsert, OrderTiesAndOverflow) {
  TopTenRecord t = newTopTenRecord();
  insertIntoTopTen(t, "Debt", -1);  // never enters while empty slots hold 0
  EXPECT_EQ(t.names[0], "No-One");
  insertIntoTopTen(t, "Bob", 500);
  insertIntoTopTen(t, "Cy", 500);  // a later equal bankroll ranks above
  insertIntoTopTen(t, "Ann", 900);
  insertIntoTopTen(t, "Zero", 0);  // ties the empty slots: goes above them
  EXPECT_EQ(namesOf(t), (std::vector<std::string>{"Ann", "Cy", "Bob", "Zero", "No-One", "No-One", "No-One",
                                                  "No-One", "No-One", "No-One"}));
  for (int i = 0; i < 10; ++i) insertIntoTopTen(t, "P" + std::to_string(i), 1000 + i);
  EXPECT_EQ(t.names[0], "P9");
  EXPECT_EQ(t.names[9], "P0");
  EXPECT_EQ(t.scores[9], 1000.0);
  insertIntoTopTen(t, "Low", 999);  // below the tenth: no slot
  EXPECT_EQ(t.names[9], "P0");
}

using TopTenRebuild = GameDataTest;

TEST_F(TopTenRebuild, FollowsBankrollsAsTheyAreNow) {
  std::vector<PlayerRecord> all;
  for (int i = 0; i < 25; ++i) all.push_back(player("P" + std::to_string(i), 100.0 * (i % 12)));
  writePlayers(all, "partial");
  expectOk(rebuildTopTen(state));
  EXPECT_EQ(asText(encodeTopTen(topTenOnDisk())), asText(encodeTopTen(state.topTen)));
  // 1100 is held by P11 and P23; the later record first.
  EXPECT_EQ(namesOf(state.topTen), (std::vector<std::string>{"P23", "P11", "P22", "P10", "P21", "P9", "P20", "P8",
                                                       "P19", "P7"}));
  EXPECT_EQ(state.topTen.scores[0], 1100.0);
  EXPECT_EQ(state.topTen.scores[9], 700.0);
}

TEST_F(TopTenRebuild, NoPlayerFileGivesTheEmptyTable) {
  state.topTen.names[0] = "Stale";
  expectOk(rebuildTopTen(state));
  EXPECT_EQ(readFile(kTopTenFile), asText(encodeTopTen(newTopTenRecord())));
}
