#include "game/CalendarRules.h"

#include <string>

#include "engine/Session.h"
#include "engine/TextHelpers.h"
#include "game/BusyFlag.h"
#include "game/GameFileError.h"
#include "game/GamePaths.h"
#include "game/GameState.h"
#include "game/PlayerFile.h"
#include "game/RecordFile.h"
#include "game/ScoreFiles.h"
#include "game/ScoreScreens.h"
#include "game/TopTen.h"

namespace {

void removeOrFail(const char* path) {
  std::string error;
  if (!removeGameFile(path, error)) gameFileFailure(path, error);
}

// The caller's record as the player file holds it now. When another node
// started the month afresh after this one loaded the caller, the record is
// found again in the new file or made as on a first visit, as the rollover
// would have; otherwise last month's bankroll would be saved into the new
// month.
void reloadCaller() {
  BusyFlagHold hold;
  auto now = readPlayerAt(currentPlayer.recordIndex);
  if (now && equalsIgnoringCase(now->name.view(), currentPlayer.name.view())) {
    currentPlayer = *now;
    return;
  }
  loadOrCreatePlayer();
}

}  // namespace

bool monthlyRollover() {
  const std::string month = monthNameOfDate(dateString());
  if (equalsIgnoringCase(champs.currentMonth.view(), month)) {
    reloadCaller();
    return false;
  }
  showRolloverBox();
  TopTenRecord leaders = topTenOfPlayerFile();
  BusyFlagHold hold;
  // Another node may have rolled the month over since this one loaded the
  // table; running it twice would wipe the new month's first callers.
  if (auto now = readChampsFile()) {
    if (equalsIgnoringCase(now->currentMonth.view(), month)) {
      champs = *now;
      reloadCaller();
      return false;
    }
  }
  for (std::size_t m = 0; m < champs.names.size(); ++m) {
    if (champs.currentMonth.view() == monthName(static_cast<int>(m) + 1)) {
      champs.names[m] = leaders.names[0];
      champs.scores[m] = leaders.scores[0];
    }
  }
  champs.currentMonth = month;
  saveChamps();
  removeOrFail(kTopTenFile);
  removeOrFail(kPlayerFile);
  topTen = newTopTenRecord();
  writeTopTenFile(topTen);
  // The caller comes back as on a first visit, so the new month's file
  // holds the caller from the start and the new-day handling saves into it.
  currentPlayer = newPlayerRecord(0, session().user.userName.view(), session().door.minutesAllowed);
  currentPlayer.recordIndex = -1;
  savePlayer();
  return true;
}

void dailyAward() {
  const std::string today = dateString();
  if (gameSettings.dailyDate.view() == today) return;
  const std::string winner = gameSettings.dailyHighName.str();
  std::int32_t found = -1;
  scanPlayerFile([&](std::int32_t index, std::span<const std::uint8_t, kPlayerRecordSize> bytes) {
    std::size_t length = bytes[kPlayerNameOffset];
    auto chars = reinterpret_cast<const char*>(bytes.data() + kPlayerNameOffset + 1);
    if (length > 30 || std::string_view(chars, length) != winner) return true;
    found = index;
    return false;
  });
  if (found < 0) return;  // kept as it is; looked for again at the next start
  BusyFlagHold hold(kStatsFile);
  // Another node may have paid it since the settings were loaded.
  if (auto now = readStatsFile()) gameSettings = *now;
  if (gameSettings.dailyDate.view() == today) return;
  auto record = readPlayerAt(found);
  if (!record || record->name.view() != gameSettings.dailyHighName.view()) return;
  record->bankroll += 500.0;
  writePlayerRecord(*record);
  if (record->recordIndex == currentPlayer.recordIndex) currentPlayer = *record;
  gameSettings.dailyHighName = kNoOne;
  gameSettings.dailyDate = today;
  gameSettings.dailyHighScore = 0.0;
  saveStats();
}

void dayRollover() {
  currentPlayer.racesPerDay = gameSettings.turnsPerDay;
  const std::string today = dateString();
  if (currentPlayer.lastPlayed.view() == today) return;
  currentPlayer.racesToday = 0;
  currentPlayer.lastPlayed = today;
  currentPlayer.savedMinutes = session().door.minutesAllowed;
  if (currentPlayer.todayScore < 1.0) currentPlayer.todayScore = 0.0;
  // A broke caller starts the new day with a fresh stake.
  if (currentPlayer.bankroll < 1.0) currentPlayer.bankroll = 1000.0;
  savePlayer();
}

void updateDailyHigh() {
  if (!(currentPlayer.todayScore >= gameSettings.dailyHighScore)) return;
  BusyFlagHold hold(kStatsFile);
  // Compared again with the high as it is now: another node may have set a
  // higher one since this session loaded the settings.
  if (auto now = readStatsFile()) gameSettings = *now;
  if (!(currentPlayer.todayScore >= gameSettings.dailyHighScore)) return;
  gameSettings.dailyHighScore = currentPlayer.todayScore;
  gameSettings.dailyHighName = currentPlayer.name.view();
  saveStats();
}
