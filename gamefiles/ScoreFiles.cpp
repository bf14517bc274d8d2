#include "gamefiles/ScoreFiles.h"

#include <array>
#include <span>
#include <string>
#include <vector>

#include "base/WholeFile.h"
#include "gamefiles/BusyFlag.h"
#include "gamefiles/GamePaths.h"
#include "gamefiles/RecordFile.h"

namespace gallop {

namespace {

// How one of the one-record files is read, written and made new.
template <class Record, std::size_t Size>
struct OneRecordFile {
  const char* path;
  std::array<std::uint8_t, Size> (*encode)(const Record&);
  Record (*decode)(std::span<const std::uint8_t, Size>);
};

constexpr OneRecordFile<StatsRecord, kStatsRecordSize> statsFile{kStatsFile, encodeStats, decodeStats};
constexpr OneRecordFile<TopTenRecord, kTopTenRecordSize> topTenFile{kTopTenFile, encodeTopTen, decodeTopTen};
constexpr OneRecordFile<ChampsRecord, kChampsRecordSize> champsFile{kChampsFile, encodeChamps, decodeChamps};

template <class Record, std::size_t Size>
FileResult<std::optional<Record>> readFrom(const OneRecordFile<Record, Size>& kind, RecordFile& file) {
  std::int64_t size = file.size();
  if (size < 0) return {std::nullopt, fileFailure(kind.path, file.errorText())};
  // Empty is what a creation cut short leaves: the same as no file.
  if (size == 0) return {};
  if (size < static_cast<std::int64_t>(Size)) {
    return {std::nullopt, fileFailure(kind.path, "is shorter than its record (" + std::to_string(size) + " of " +
                                                     std::to_string(Size) + " bytes); it was left as it is")};
  }
  std::array<std::uint8_t, Size> bytes;
  if (!file.readExact(0, bytes.data(), bytes.size())) return {std::nullopt, fileFailure(kind.path, file.errorText())};
  Record record = kind.decode(bytes);
  if (std::string damage = damageIn(record); !damage.empty())
    return {std::nullopt, fileFailure(kind.path, damage + "; it was left as it is")};
  return {record, {}};
}

template <class Record, std::size_t Size>
FileResult<std::optional<Record>> readFile(const OneRecordFile<Record, Size>& kind) {
  RecordFile file;
  if (!file.open(kind.path, RecordFile::Mode::readOnly)) {
    if (file.missing()) return {};
    return {std::nullopt, fileFailure(kind.path, file.errorText())};
  }
  return readFrom(kind, file);
}

// What follows the record in the file now (another program's leftover),
// kept as a write in place would keep it; a tail beyond any such leftover's
// size is not copied.
std::vector<std::uint8_t> tailAfter(const char* path, std::size_t recordSize) {
  constexpr std::int64_t kLargestTail = 1 << 20;
  RecordFile file;
  if (!file.open(path, RecordFile::Mode::readOnly)) return {};
  const std::int64_t size = file.size();
  const auto record = static_cast<std::int64_t>(recordSize);
  if (size <= record || size - record > kLargestTail) return {};
  std::vector<std::uint8_t> tail(static_cast<std::size_t>(size - record));
  if (!file.readExact(record, tail.data(), tail.size())) return {};
  return tail;
}

// Written aside and renamed into place: a full disk or a file-size limit
// leaves the old record whole, never a cut one that shuts the game.
template <class Record, std::size_t Size>
FileStatus writeWhole(const OneRecordFile<Record, Size>& kind, const Record& record) {
  const auto encoded = kind.encode(record);
  std::vector<std::uint8_t> bytes(encoded.begin(), encoded.end());
  const std::vector<std::uint8_t> tail = tailAfter(kind.path, Size);
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  const FileWrite written = replaceFile(kind.path, bytes);
  if (written.result != FileWrite::Result::ok) return fileFailure(kind.path, "cannot be written (" + written.errorText + ")");
  return {};
}

template <class Record, std::size_t Size>
FileStatus write(GameFiles& files, const OneRecordFile<Record, Size>& kind, const Record& record, bool tellWaiting) {
  BusyFlagHold hold(files.busy, tellWaiting ? std::string_view(kind.path) : std::string_view());
  if (!hold.status().ok()) return hold.status();
  return writeWhole(kind, record);
}

// The file's record, or the new-file values written to a new file, into
// held. Whoever holds the flag first creates it; a node that finds it made
// meanwhile reads it instead of writing over it.
template <class Record, std::size_t Size>
FileStatus loadOrCreate(GameFiles& files, const OneRecordFile<Record, Size>& kind, const Record& fresh,
                        Record& held) {
  auto found = readFile(kind);
  if (!found.ok()) return found.status;
  if (found.value) {
    held = *found.value;
    return {};
  }
  BusyFlagHold hold(files.busy, kind.path);
  if (!hold.status().ok()) return hold.status();
  found = readFile(kind);
  if (!found.ok()) return found.status;
  if (found.value) {
    held = *found.value;
    return {};
  }
  if (FileStatus status = writeWhole(kind, fresh); !status.ok()) return status;
  held = fresh;
  return {};
}

}  // namespace

FileStatus loadOrCreateStats(GameData& state) {
  const std::string today = state.files.today();
  return loadOrCreate(state.files, statsFile, newStatsRecord(today, monthNameOfDate(today)), state.settings);
}
FileStatus saveStats(GameData& state) { return write(state.files, statsFile, state.settings, true); }
FileStatus reloadStats(GameData& state) {
  auto now = readStatsFile();
  if (now.value) state.settings = *now.value;
  return now.status;
}
FileStatus loadOrCreateTopTen(GameData& state) {
  return loadOrCreate(state.files, topTenFile, newTopTenRecord(), state.topTen);
}
FileStatus loadOrCreateChamps(GameData& state) {
  return loadOrCreate(state.files, champsFile, newChampsRecord(monthNameOfDate(state.files.today())), state.champs);
}
FileStatus saveChamps(GameData& state) { return write(state.files, champsFile, state.champs, true); }

FileResult<std::optional<StatsRecord>> readStatsFile() { return readFile(statsFile); }
FileResult<std::optional<ChampsRecord>> readChampsFile() { return readFile(champsFile); }
FileStatus writeTopTenFile(GameFiles& files, const TopTenRecord& record) {
  return write(files, topTenFile, record, false);
}

}  // namespace gallop
