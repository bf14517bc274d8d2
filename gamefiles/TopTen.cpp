#include "gamefiles/TopTen.h"

#include "gamefiles/PlayerFile.h"
#include "gamefiles/ScoreFiles.h"

namespace gallop {

void insertIntoTopTen(TopTenRecord& table, std::string_view name, double bankroll) {
  for (std::size_t slot = 0; slot < table.scores.size(); ++slot) {
    if (!(table.scores[slot] <= bankroll)) continue;
    for (std::size_t below = table.scores.size() - 1; below > slot; --below) {
      table.names[below] = table.names[below - 1];
      table.scores[below] = table.scores[below - 1];
    }
    table.names[slot] = name;
    table.scores[slot] = bankroll;
    return;
  }
}

FileResult<TopTenRecord> topTenOfPlayerFile(GameFiles& files) {
  TopTenRecord table = newTopTenRecord();
  auto scan = scanPlayerFile(files, [&](std::int32_t, std::span<const std::uint8_t, kPlayerRecordSize> bytes) {
    // The table stays in descending order, so a bankroll below the tenth
    // score finds no slot; only the bankroll is decoded for those.
    double bankroll = readDoubleLE(bytes.data() + kPlayerBankrollOffset);
    // A damaged record has no place in the ranking; it is reported when
    // its caller plays.
    if (bankroll >= table.scores.back() && isAmount(bankroll)) {
      PString<30> name;
      name.fromBytes(bytes.data() + kPlayerNameOffset);
      insertIntoTopTen(table, name.view(), bankroll);
    }
    return true;
  });
  return {table, scan.status};
}

FileStatus rebuildTopTen(GameData& state) {
  auto table = topTenOfPlayerFile(state.files);
  if (!table.ok()) return table.status;
  // Written over the old table in one piece, so another node never reads an
  // empty one in between.
  if (FileStatus status = writeTopTenFile(state.files, table.value); !status.ok()) return status;
  state.topTen = table.value;
  return {};
}

}  // namespace gallop
