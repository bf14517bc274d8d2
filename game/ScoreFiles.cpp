#include "game/ScoreFiles.h"

#include <array>
#include <span>
#include <string>

#include "engine/TextHelpers.h"
#include "game/BusyFlag.h"
#include "game/GameFileError.h"
#include "game/GamePaths.h"
#include "game/GameState.h"
#include "game/RecordFile.h"

namespace {

// How one of the one-record files is read, written and made new.
template <class Record, std::size_t Size>
struct OneRecordFile {
  const char* path;
  std::array<std::uint8_t, Size> (*encode)(const Record&);
  Record (*decode)(std::span<const std::uint8_t, Size>);
};

const OneRecordFile<StatsRecord, kStatsRecordSize> statsFile{kStatsFile, encodeStats, decodeStats};
const OneRecordFile<TopTenRecord, kTopTenRecordSize> topTenFile{kTopTenFile, encodeTopTen, decodeTopTen};
const OneRecordFile<ChampsRecord, kChampsRecordSize> champsFile{kChampsFile, encodeChamps, decodeChamps};

template <class Record, std::size_t Size>
std::optional<Record> readFrom(const OneRecordFile<Record, Size>& kind, RecordFile& file) {
  std::int64_t size = file.size();
  if (size < 0) gameFileFailure(kind.path, file.errorText());
  // Empty is what a creation cut short leaves: the same as no file.
  if (size == 0) return std::nullopt;
  if (size < static_cast<std::int64_t>(Size)) {
    gameFileFailure(kind.path, "is shorter than its record (" + std::to_string(size) + " of " +
                                   std::to_string(Size) + " bytes); it was left as it is");
  }
  std::array<std::uint8_t, Size> bytes;
  if (!file.readExact(0, bytes.data(), bytes.size())) gameFileFailure(kind.path, file.errorText());
  Record record = kind.decode(bytes);
  if (std::string damage = damageIn(record); !damage.empty())
    gameFileFailure(kind.path, damage + "; it was left as it is");
  return record;
}

template <class Record, std::size_t Size>
std::optional<Record> readFile(const OneRecordFile<Record, Size>& kind) {
  RecordFile file;
  if (!file.open(kind.path, RecordFile::Mode::readOnly)) {
    if (file.missing()) return std::nullopt;
    gameFileFailure(kind.path, file.errorText());
  }
  return readFrom(kind, file);
}

void writeOpen(const char* path, RecordFile& file, std::span<const std::uint8_t> bytes) {
  if (!file.writeAt(0, bytes.data(), bytes.size())) gameFileFailure(path, file.errorText());
}

void openForWriting(const char* path, RecordFile& file) {
  if (!file.open(path, RecordFile::Mode::createReadWrite)) gameFileFailure(path, file.errorText());
}

template <class Record, std::size_t Size>
void write(const OneRecordFile<Record, Size>& kind, const Record& record, bool tellWaiting) {
  BusyFlagHold hold(tellWaiting ? std::string_view(kind.path) : std::string_view());
  RecordFile file;
  openForWriting(kind.path, file);
  writeOpen(kind.path, file, kind.encode(record));
}

// The file's record, or the new-file values written to a new file. Whoever
// holds the flag first creates it; a node that finds it made meanwhile
// reads it instead of writing over it.
template <class Record, std::size_t Size>
Record loadOrCreate(const OneRecordFile<Record, Size>& kind, const Record& fresh) {
  if (auto found = readFile(kind)) return *found;
  BusyFlagHold hold(kind.path);
  RecordFile file;
  openForWriting(kind.path, file);
  if (auto found = readFrom(kind, file)) return *found;
  writeOpen(kind.path, file, kind.encode(fresh));
  return fresh;
}

std::string thisMonth() { return monthNameOfDate(dateString()); }

}  // namespace

void loadOrCreateStats() { gameSettings = loadOrCreate(statsFile, newStatsRecord(dateString(), thisMonth())); }
void saveStats() { write(statsFile, gameSettings, true); }
void loadOrCreateTopTen() { topTen = loadOrCreate(topTenFile, newTopTenRecord()); }
void saveTopTen() { write(topTenFile, topTen, true); }
void loadOrCreateChamps() { champs = loadOrCreate(champsFile, newChampsRecord(thisMonth())); }
void saveChamps() { write(champsFile, champs, true); }

std::optional<StatsRecord> readStatsFile() { return readFile(statsFile); }
std::optional<ChampsRecord> readChampsFile() { return readFile(champsFile); }
void writeTopTenFile(const TopTenRecord& record) { write(topTenFile, record, false); }
