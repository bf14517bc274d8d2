#include "game/CalendarRules.h"

#include <string>

#include "engine/TextHelpers.h"
#include "game/ScoreScreens.h"
#include "gamefiles/BusyFlag.h"
#include "gamefiles/GamePaths.h"
#include "gamefiles/PlayerFile.h"
#include "gamefiles/RecordFile.h"
#include "gamefiles/ScoreFiles.h"
#include "gamefiles/TopTen.h"

namespace gallop {

namespace {

FileStatus remove(const char* path) {
  std::string error;
  if (!removeGameFile(path, error)) return fileFailure(path, error);
  return {};
}

// The caller's record as the player file holds it now. When another node
// started the month afresh after this one loaded the caller, the record is
// found again in the new file or made as on a first visit, as the rollover
// would have; otherwise last month's bankroll would be saved into the new
// month.
FileStatus reloadCaller(GameState& state) {
  BusyFlagHold hold(state.files.busy);
  if (!hold.status().ok()) return hold.status();
  auto now = readPlayerAt(state.player.recordIndex);
  if (!now.ok()) return now.status;
  if (now.value && equalsIgnoringCase(now.value->name.view(), state.player.name.view())) {
    state.player = *now.value;
    return {};
  }
  return loadOrCreatePlayer(state);
}

}  // namespace

FileResult<bool> monthlyRollover(GameState& state) {
  ChampsRecord& champs = state.champs;
  const std::string month = monthNameOfDate(engine::dateString());
  if (equalsIgnoringCase(champs.currentMonth.view(), month)) return {false, reloadCaller(state)};
  showRolloverBox();
  auto leaders = topTenOfPlayerFile(state.files);
  if (!leaders.ok()) return {false, leaders.status};
  BusyFlagHold hold(state.files.busy);
  if (!hold.status().ok()) return {false, hold.status()};
  // Another node may have rolled the month over since this one loaded the
  // table; running it twice would wipe the new month's first callers.
  auto now = readChampsFile();
  if (!now.ok()) return {false, now.status};
  if (now.value && equalsIgnoringCase(now.value->currentMonth.view(), month)) {
    champs = *now.value;
    return {false, reloadCaller(state)};
  }
  for (std::size_t m = 0; m < champs.names.size(); ++m) {
    if (champs.currentMonth.view() == monthName(static_cast<int>(m) + 1)) {
      champs.names[m] = leaders.value.names[0];
      champs.scores[m] = leaders.value.scores[0];
    }
  }
  champs.currentMonth = month;
  if (FileStatus status = saveChamps(state); !status.ok()) return {true, status};
  if (FileStatus status = remove(kTopTenFile); !status.ok()) return {true, status};
  if (FileStatus status = remove(kPlayerFile); !status.ok()) return {true, status};
  state.topTen = newTopTenRecord();
  if (FileStatus status = writeTopTenFile(state.files, state.topTen); !status.ok()) return {true, status};
  // The caller comes back as on a first visit, so the new month's file
  // holds the caller from the start and the new-day handling saves into it.
  state.player = newPlayerRecord(0, state.callerName, state.callerMinutes);
  state.player.recordIndex = -1;
  return {true, savePlayer(state)};
}

FileStatus dailyAward(GameState& state) {
  StatsRecord& settings = state.settings;
  const std::string today = engine::dateString();
  if (settings.dailyDate.view() == today) return {};
  const std::string winner = settings.dailyHighName.str();
  std::int32_t found = -1;
  auto scan = scanPlayerFile(state.files, [&](std::int32_t index, std::span<const std::uint8_t, kPlayerRecordSize> bytes) {
    std::size_t length = bytes[kPlayerNameOffset];
    auto chars = reinterpret_cast<const char*>(bytes.data() + kPlayerNameOffset + 1);
    if (length > 30 || std::string_view(chars, length) != winner) return true;
    found = index;
    return false;
  });
  if (!scan.ok()) return scan.status;
  if (found < 0) return {};  // kept as it is; looked for again at the next start
  BusyFlagHold hold(state.files.busy, kStatsFile);
  if (!hold.status().ok()) return hold.status();
  // Another node may have paid it since the settings were loaded.
  if (FileStatus status = reloadStats(state); !status.ok()) return status;
  if (settings.dailyDate.view() == today) return {};
  auto record = readPlayerAt(found);
  if (!record.ok()) return record.status;
  if (!record.value || record.value->name.view() != settings.dailyHighName.view()) return {};
  record.value->bankroll += 500.0;
  if (FileStatus status = writePlayerRecord(state.files, *record.value); !status.ok()) return status;
  if (record.value->recordIndex == state.player.recordIndex) state.player = *record.value;
  settings.dailyHighName = kNoOne;
  settings.dailyDate = today;
  settings.dailyHighScore = 0.0;
  return saveStats(state);
}

FileStatus dayRollover(GameState& state) {
  PlayerRecord& player = state.player;
  player.racesPerDay = state.settings.turnsPerDay;
  const std::string today = engine::dateString();
  if (player.lastPlayed.view() == today) return {};
  player.racesToday = 0;
  player.lastPlayed = today;
  player.savedMinutes = state.callerMinutes;
  if (player.todayScore < 1.0) player.todayScore = 0.0;
  // A broke caller starts the new day with a fresh stake.
  if (player.bankroll < 1.0) player.bankroll = 1000.0;
  return savePlayer(state);
}

FileStatus updateDailyHigh(GameState& state) {
  const PlayerRecord& player = state.player;
  StatsRecord& settings = state.settings;
  if (!(player.todayScore >= settings.dailyHighScore)) return {};
  BusyFlagHold hold(state.files.busy, kStatsFile);
  if (!hold.status().ok()) return hold.status();
  // Compared again with the high as it is now: another node may have set a
  // higher one since this session loaded the settings.
  if (FileStatus status = reloadStats(state); !status.ok()) return status;
  if (!(player.todayScore >= settings.dailyHighScore)) return {};
  settings.dailyHighScore = player.todayScore;
  settings.dailyHighName = player.name.view();
  return saveStats(state);
}

}  // namespace gallop
