#pragma once
// gallop's player file as a BBS's other nodes would read it.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "gamefiles/GameRecords.h"

using namespace gallop;

namespace e2e {

struct PlayerFile {
  std::uintmax_t size = 0;
  std::vector<PlayerRecord> records;
  const PlayerRecord* find(std::string_view name) const;
};
PlayerFile readPlayerFile(const std::filesystem::path& trackDat);
void writePlayerFile(const std::filesystem::path& trackDat, const std::vector<PlayerRecord>& records);

}  // namespace e2e
