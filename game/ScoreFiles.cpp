/*
 * Reads, writes and creates the three one-record files, each described by a OneRecordFile that
 * pairs its path with its encoder and decoder. Reading goes through readFile, which opens the
 * file, and readFrom, which checks it: a missing or empty file counts as no record, and a short or
 * damaged file is reported and left untouched. Writing takes the busy flag in files.busy, opens
 * the file with create, and writes the encoded record at offset 0. loadOrCreate reads without the
 * flag first, and takes the flag only when there is no record yet. The public functions bind these
 * descriptors to the matching GameState fields.
 */
#include "game/ScoreFiles.h"

#include <array>
#include <span>
#include <string>

#include "engine/TextHelpers.h"
#include "game/BusyFlag.h"
#include "game/GamePaths.h"
#include "game/RecordFile.h"

namespace gallop {

namespace {

// How one of the one-record files is read, written and made new.
template <class Record, std::size_t Size>
struct OneRecordFile {
  const char* path;
  // The fixed-size array and span types make every encode produce exactly Size bytes and every
  // decode take exactly that many, so readFrom can pass its array straight to decode.
  std::array<std::uint8_t, Size> (*encode)(const Record&);
  Record (*decode)(std::span<const std::uint8_t, Size>);
};

// One constant descriptor per file; the templates below get the record type and size from these.
constexpr OneRecordFile<StatsRecord, kStatsRecordSize> statsFile{kStatsFile, encodeStats, decodeStats};
constexpr OneRecordFile<TopTenRecord, kTopTenRecordSize> topTenFile{kTopTenFile, encodeTopTen, decodeTopTen};
constexpr OneRecordFile<ChampsRecord, kChampsRecordSize> champsFile{kChampsFile, encodeChamps, decodeChamps};

template <class Record, std::size_t Size>
FileResult<std::optional<Record>> readFrom(const OneRecordFile<Record, Size>& kind, RecordFile& file) {
  // A negative size means the size query failed, and errorText holds the reason.
  std::int64_t size = file.size();
  if (size < 0) return {std::nullopt, fileFailure(kind.path, file.errorText())};
  // Empty is what a creation cut short leaves: the same as no file.
  if (size == 0) return {};
  // A file longer than Size is accepted, and only its first Size bytes are read; a shorter,
  // non-empty one is refused. For example, 10 bytes against a 20-byte record reports "10 of 20
  // bytes".
  if (size < static_cast<std::int64_t>(Size)) {
    return {std::nullopt, fileFailure(kind.path, "is shorter than its record (" + std::to_string(size) + " of " +
                                                     std::to_string(Size) + " bytes); it was left as it is")};
  }
  std::array<std::uint8_t, Size> bytes;
  if (!file.readExact(0, bytes.data(), bytes.size())) return {std::nullopt, fileFailure(kind.path, file.errorText())};
  Record record = kind.decode(bytes);
  // damageIn returns an empty string for a sound record; any other text is reported, and the file
  // is not rewritten.
  if (std::string damage = damageIn(record); !damage.empty())
    return {std::nullopt, fileFailure(kind.path, damage + "; it was left as it is")};
  return {record, {}};
}

template <class Record, std::size_t Size>
FileResult<std::optional<Record>> readFile(const OneRecordFile<Record, Size>& kind) {
  RecordFile file;
  if (!file.open(kind.path, RecordFile::Mode::readOnly)) {
    // A missing file gives an ok status with no value, the same as an empty file in readFrom.
    if (file.missing()) return {};
    return {std::nullopt, fileFailure(kind.path, file.errorText())};
  }
  return readFrom(kind, file);
}

FileStatus writeOpen(const char* path, RecordFile& file, std::span<const std::uint8_t> bytes) {
  if (!file.writeAt(0, bytes.data(), bytes.size())) return fileFailure(path, file.errorText());
  return {};
}

template <class Record, std::size_t Size>
FileStatus write(GameFiles& files, const OneRecordFile<Record, Size>& kind, const Record& record, bool tellWaiting) {
  // The path is passed to the flag only when tellWaiting is set; writeTopTenFile passes false.
  BusyFlagHold hold(files.busy, tellWaiting ? std::string_view(kind.path) : std::string_view());
  if (!hold.status().ok()) return hold.status();
  RecordFile file;
  if (!file.open(kind.path, RecordFile::Mode::createReadWrite)) return fileFailure(kind.path, file.errorText());
  return writeOpen(kind.path, file, kind.encode(record));
}

// The file's record, or the new-file values written to a new file, into
// held. Whoever holds the flag first creates it; a node that finds it made
// meanwhile reads it instead of writing over it.
template <class Record, std::size_t Size>
FileStatus loadOrCreate(GameFiles& files, const OneRecordFile<Record, Size>& kind, const Record& fresh,
                        Record& held) {
  // The common case, a file that already holds a record, is served without taking the flag.
  auto found = readFile(kind);
  if (!found.ok()) return found.status;
  if (found.value) {
    held = *found.value;
    return {};
  }
  BusyFlagHold hold(files.busy, kind.path);
  if (!hold.status().ok()) return hold.status();
  RecordFile file;
  if (!file.open(kind.path, RecordFile::Mode::createReadWrite)) return fileFailure(kind.path, file.errorText());
  // This reads again through the handle just opened, because another node may have created the
  // file between the first read and taking the flag.
  found = readFrom(kind, file);
  if (!found.ok()) return found.status;
  if (found.value) {
    held = *found.value;
    return {};
  }
  // The new-file values are written only when the file is still missing or empty under the flag,
  // and held is set only after that write succeeds.
  if (FileStatus status = writeOpen(kind.path, file, kind.encode(fresh)); !status.ok()) return status;
  held = fresh;
  return {};
}

std::string thisMonth() { return monthNameOfDate(dateString()); }

}  // namespace

FileStatus loadOrCreateStats(GameState& state) {
  return loadOrCreate(state.files, statsFile, newStatsRecord(dateString(), thisMonth()), state.settings);
}
FileStatus saveStats(GameState& state) { return write(state.files, statsFile, state.settings, true); }
FileStatus reloadStats(GameState& state) {
  // settings is replaced only when the file holds a record; on a missing or empty file, or a
  // failure, the in-memory settings stay as they were.
  auto now = readStatsFile();
  if (now.value) state.settings = *now.value;
  return now.status;
}
FileStatus loadOrCreateTopTen(GameState& state) {
  return loadOrCreate(state.files, topTenFile, newTopTenRecord(), state.topTen);
}
FileStatus loadOrCreateChamps(GameState& state) {
  return loadOrCreate(state.files, champsFile, newChampsRecord(thisMonth()), state.champs);
}
FileStatus saveChamps(GameState& state) { return write(state.files, champsFile, state.champs, true); }

FileResult<std::optional<StatsRecord>> readStatsFile() { return readFile(statsFile); }
FileResult<std::optional<ChampsRecord>> readChampsFile() { return readFile(champsFile); }
FileStatus writeTopTenFile(GameFiles& files, const TopTenRecord& record) {
  return write(files, topTenFile, record, false);
}

}  // namespace gallop
