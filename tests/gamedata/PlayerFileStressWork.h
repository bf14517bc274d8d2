#pragma once
// What the player-file stress tests share on both platforms: the callers'
// names and bankrolls, the players already on file, and the check that
// every caller ends with exactly one whole record holding its last save.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "gamefiles/BusyFlag.h"
#include "gamefiles/GamePaths.h"
#include "gamefiles/PlayerFile.h"

using namespace gallop;

namespace stress {

inline std::string callerName(int n) { return "Caller " + std::to_string(n); }
inline double bankrollFor(int n, int save) { return n * 1000000.0 + save; }

// Two of the callers and a few others are there already.
inline void writeFirstPlayers() {
  std::string bytes;
  const char* names[] = {"Old One", "Caller 0", "Old Two", "Caller 1", "Old Three"};
  for (int i = 0; i < 5; ++i) {
    auto record = encodePlayer(newPlayerRecord(i, names[i], 30));
    bytes.append(record.begin(), record.end());
  }
  std::ofstream(kPlayerFile, std::ios::binary) << bytes;
}

inline void expectOneWholeRecordPerCaller(int callers, int saves) {
  std::ifstream in(kPlayerFile, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(bytes.size() % kPlayerRecordSize, 0u);
  std::map<std::string, int> seen;
  for (std::size_t at = 0; at < bytes.size(); at += kPlayerRecordSize) {
    std::array<std::uint8_t, kPlayerRecordSize> one;
    std::copy_n(bytes.data() + at, one.size(), one.begin());
    PlayerRecord r = decodePlayer(one);
    EXPECT_EQ(r.recordIndex, static_cast<std::int32_t>(at / kPlayerRecordSize));
    ++seen[r.name.str()];
    if (r.name.view().starts_with("Caller ")) {
      int n = std::stoi(r.name.str().substr(7));
      EXPECT_EQ(r.bankroll, bankrollFor(n, saves)) << r.name.str();
      EXPECT_EQ(r.racesToday, saves) << r.name.str();
    }
  }
  EXPECT_EQ(seen.size(), 3u + static_cast<std::size_t>(callers));
  for (auto [name, count] : seen) EXPECT_EQ(count, 1) << name;
  EXPECT_FALSE(std::filesystem::exists(kBusyFlagFile));
}

}  // namespace stress
