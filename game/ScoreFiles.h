#pragma once
// The one-record files: settings and daily high "data/Stats.Dat", top ten
// "data/HighScor.Dat", monthly champions "data/HallFame.Dat". Each load
// creates its file with the new-file values when it is missing or empty; a
// file shorter than its record is reported, never written over.
#include <optional>

#include "game/GameRecords.h"

void loadOrCreateStats();
void saveStats();
void loadOrCreateTopTen();
void saveTopTen();
void loadOrCreateChamps();
void saveChamps();

// The record as the file holds it now; nullopt when the file is missing or
// empty.
std::optional<StatsRecord> readStatsFile();
std::optional<ChampsRecord> readChampsFile();
// Writes without telling the caller about a wait (inside a longer change).
void writeTopTenFile(const TopTenRecord& record);
