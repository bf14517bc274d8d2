#pragma once
// The one-record files: settings and daily high "data/Stats.Dat", top ten
// "data/HighScor.Dat", monthly champions "data/HallFame.Dat". Each load
// creates its file with the new-file values when it is missing or empty; a
// file shorter than its record or holding damage is reported, never written
// over. Each is written aside and renamed into place, so a failed write
// (a full disk, a file-size limit) leaves the file as it was, and a failure
// leaves the record in memory as it was.
#include <optional>

#include "gamefiles/FileStatus.h"
#include "gamefiles/GameData.h"
#include "gamefiles/GameRecords.h"

namespace gallop {

FileStatus loadOrCreateStats(GameData& state);
FileStatus saveStats(GameData& state);
// The settings as the file holds them now, into state.settings: other nodes
// set the daily high and pay the daily award meanwhile. A missing or empty
// file keeps what state holds.
FileStatus reloadStats(GameData& state);
FileStatus loadOrCreateTopTen(GameData& state);
FileStatus loadOrCreateChamps(GameData& state);
FileStatus saveChamps(GameData& state);

// The record as the file holds it now; nullopt when the file is missing or
// empty.
FileResult<std::optional<StatsRecord>> readStatsFile();
FileResult<std::optional<ChampsRecord>> readChampsFile();
// Writes the table without telling the caller of a wait for the flag.
FileStatus writeTopTenFile(GameFiles& files, const TopTenRecord& record);

}  // namespace gallop
