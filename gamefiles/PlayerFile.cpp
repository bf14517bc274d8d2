#include "gamefiles/PlayerFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "base/LetterCase.h"
#include "gamefiles/BusyFlag.h"
#include "gamefiles/GamePaths.h"
#include "gamefiles/RecordFile.h"

namespace gallop {

namespace {

constexpr std::int64_t kRecord = static_cast<std::int64_t>(kPlayerRecordSize);
// About 128 KiB per read: few system calls, and a block still sits in the
// processor's cache when its records are looked at.
constexpr std::size_t kBlockRecords = 762;

using RecordSpan = std::span<const std::uint8_t, kPlayerRecordSize>;

// Compares record names with one name, letter case ignored, fast enough to
// keep a scan of the whole file close to the speed of reading it: a sieve on
// four 8-byte words first (letters differing only in case differ only in
// bit 5), the exact comparison only for the records that pass it.
class NameMatcher {
 public:
  explicit NameMatcher(std::string_view name) : name_(name.substr(0, 30)) {
    std::array<std::uint8_t, 32> folded{}, mask{};
    for (std::size_t i = 0; i < name_.size(); ++i) {
      folded[i] = static_cast<std::uint8_t>(name_[i]) | 0x20u;
      mask[i] = 0xFF;
    }
    std::memcpy(folded_, folded.data(), sizeof folded_);
    std::memcpy(mask_, mask.data(), sizeof mask_);
    length_ = static_cast<std::uint8_t>(name_.size());
  }

  bool operator()(RecordSpan bytes) const {
    std::size_t length = std::min<std::size_t>(bytes[kPlayerNameOffset], 30);
    if (length != length_) return false;
    // The name's 30 bytes and the two after them lie inside the record.
    const std::uint8_t* stored = bytes.data() + kPlayerNameOffset + 1;
    std::uint64_t differ = 0;
    for (int w = 0; w < 4; ++w) {
      std::uint64_t word;
      std::memcpy(&word, stored + 8 * w, 8);
      differ |= ((word | 0x2020202020202020ull) ^ folded_[w]) & mask_[w];
    }
    if (differ != 0) return false;
    return equalsIgnoringCase(std::string_view(reinterpret_cast<const char*>(stored), length), name_);
  }

 private:
  std::string_view name_;
  std::uint8_t length_ = 0;
  std::uint64_t folded_[4]{}, mask_[4]{};
};

FileStatus failed(const RecordFile& file) { return fileFailure(kPlayerFile, file.errorText()); }

// Opens the player file to read; the value is its size, or nullopt when
// there is no file, which is no failure.
FileResult<std::optional<std::int64_t>> openToRead(RecordFile& file) {
  if (!file.open(kPlayerFile, RecordFile::Mode::readOnly)) {
    if (file.missing()) return {};
    return {std::nullopt, failed(file)};
  }
  const std::int64_t size = file.size();
  if (size < 0) return {std::nullopt, failed(file)};
  return {size, {}};
}

// Visits the whole records from index first to the end of the file.
FileStatus scanOpenFile(GameFiles& files, RecordFile& file, std::int32_t first, const PlayerBytesVisitor& visit) {
  const std::size_t capacity = kBlockRecords * kPlayerRecordSize;
  std::vector<std::uint8_t>& block = files.playerScanBlock;
  if (block.size() < capacity) block.resize(capacity);
  std::int64_t offset = first * kRecord;
  std::int32_t index = first;
  std::size_t held = 0;  // bytes of a record cut by the block's end
  for (;;) {
    std::int64_t n = file.readSome(offset, block.data() + held, capacity - held);
    if (n < 0) return failed(file);
    if (n == 0) return {};
    offset += n;
    held += static_cast<std::size_t>(n);
    std::size_t whole = held / kPlayerRecordSize;
    for (std::size_t i = 0; i < whole; ++i) {
      if (!visit(index++, RecordSpan(block.data() + i * kPlayerRecordSize, kPlayerRecordSize))) return {};
    }
    std::size_t rest = held - whole * kPlayerRecordSize;
    if (rest > 0 && whole > 0) std::copy_n(block.data() + whole * kPlayerRecordSize, rest, block.data());
    held = rest;
  }
}

// A record this session is about to play with or pay must hold real money.
FileStatus usable(const PlayerRecord& record) {
  if (std::string damage = damageIn(record); !damage.empty())
    return fileFailure(kPlayerFile, damage + " (record " + std::to_string(record.recordIndex + 1) +
                                        "); it was left as it is");
  return {};
}

FileStatus partialRecordFailure(std::int64_t size) {
  return fileFailure(kPlayerFile, "ends in a partial record (" + std::to_string(size % kRecord) +
                                      " bytes after record " + std::to_string(size / kRecord) +
                                      "), so no new caller can be added; it was left as it is");
}

FileResult<std::optional<PlayerRecord>> findInOpenFile(GameFiles& files, RecordFile& file, std::int32_t first,
                                                       std::string_view name) {
  std::optional<PlayerRecord> found;
  const NameMatcher matches(name);
  FileStatus scanned = scanOpenFile(files, file, first, [&](std::int32_t index, RecordSpan bytes) {
    if (!matches(bytes)) return true;
    found = decodePlayer(bytes);
    // The position is the truth; a stored index that disagrees would send
    // the caller's saves onto someone else's record.
    found->recordIndex = index;
    return false;
  });
  if (!scanned.ok()) return {std::nullopt, scanned};
  if (found) {
    if (FileStatus status = usable(*found); !status.ok()) return {std::nullopt, status};
  }
  return {found, {}};
}

FileStatus writeAt(RecordFile& file, const PlayerRecord& record) {
  auto bytes = encodePlayer(record);
  if (!file.writeAt(record.recordIndex * kRecord, bytes.data(), bytes.size())) return failed(file);
  return {};
}

// Appends record as the file's next one and sets its recordIndex; the file
// must end on a whole record. A write cut short is taken back so no partial
// record stays.
FileStatus append(RecordFile& file, std::int64_t size, PlayerRecord& record) {
  if (size % kRecord != 0) return partialRecordFailure(size);
  PlayerRecord placed = record;
  placed.recordIndex = static_cast<std::int32_t>(size / kRecord);
  auto bytes = encodePlayer(placed);
  if (!file.writeAt(size, bytes.data(), bytes.size())) {
    FileStatus status = failed(file);
    file.truncate(size);
    return status;
  }
  record = placed;
  return {};
}

}  // namespace

bool playerNameMatches(RecordSpan bytes, std::string_view name) { return NameMatcher(name)(bytes); }

FileResult<std::optional<std::int32_t>> scanPlayerFile(GameFiles& files, const PlayerBytesVisitor& visit) {
  RecordFile file;
  auto size = openToRead(file);
  if (!size.ok() || !size.value) return {std::nullopt, size.status};
  FileStatus status = scanOpenFile(files, file, 0, visit);
  if (!status.ok()) return {std::nullopt, status};
  return {static_cast<std::int32_t>(*size.value / kRecord), {}};
}

FileResult<std::int32_t> findPlayerIndex(GameFiles& files, std::string_view name) {
  std::int32_t found = -1;
  const NameMatcher matches(name);
  auto scan = scanPlayerFile(files, [&](std::int32_t index, RecordSpan bytes) {
    if (!matches(bytes)) return true;
    found = index;
    return false;
  });
  if (!scan.ok()) return {-1, scan.status};
  return {found, {}};
}

FileResult<std::optional<PlayerRecord>> readPlayerAt(std::int32_t index) {
  if (index < 0) return {};
  RecordFile file;
  auto size = openToRead(file);
  if (!size.ok() || !size.value) return {std::nullopt, size.status};
  if (*size.value < (index + std::int64_t{1}) * kRecord) return {};
  std::array<std::uint8_t, kPlayerRecordSize> bytes;
  if (!file.readExact(index * kRecord, bytes.data(), bytes.size())) return {std::nullopt, failed(file)};
  PlayerRecord record = decodePlayer(bytes);
  record.recordIndex = index;
  if (FileStatus status = usable(record); !status.ok()) return {std::nullopt, status};
  return {record, {}};
}

FileStatus writePlayerRecord(GameFiles& files, const PlayerRecord& record) {
  BusyFlagHold hold(files.busy);
  if (!hold.status().ok()) return hold.status();
  RecordFile file;
  if (!file.open(kPlayerFile, RecordFile::Mode::createReadWrite)) return failed(file);
  return writeAt(file, record);
}

FileStatus loadOrCreatePlayer(GameData& state) {
  const std::string& name = state.callerName;
  std::int32_t searched = 0;
  {
    RecordFile file;
    if (file.open(kPlayerFile, RecordFile::Mode::readOnly)) {
      const std::int64_t size = file.size();
      if (size < 0) return failed(file);
      searched = static_cast<std::int32_t>(size / kRecord);
      auto found = findInOpenFile(state.files, file, 0, name);
      if (!found.ok()) return found.status;
      if (found.value) {
        state.player = *found.value;
        return {};
      }
    } else if (!file.missing()) {
      return failed(file);
    }
  }
  // The append position is taken while the flag is held, so two new callers
  // on two nodes get two records.
  BusyFlagHold hold(state.files.busy);
  if (!hold.status().ok()) return hold.status();
  RecordFile file;
  if (!file.open(kPlayerFile, RecordFile::Mode::createReadWrite)) return failed(file);
  const std::int64_t size = file.size();
  if (size < 0) return failed(file);
  // The same caller may have been added on another node since the search.
  if (size / kRecord > searched) {
    auto found = findInOpenFile(state.files, file, searched, name);
    if (!found.ok()) return found.status;
    if (found.value) {
      state.player = *found.value;
      return {};
    }
  }
  PlayerRecord record = newPlayerRecord(0, name, state.callerMinutes);
  if (FileStatus status = append(file, size, record); !status.ok()) return status;
  state.player = record;
  return {};
}

FileStatus savePlayer(GameData& state) {
  BusyFlagHold hold(state.files.busy);
  if (!hold.status().ok()) return hold.status();
  RecordFile file;
  if (!file.open(kPlayerFile, RecordFile::Mode::createReadWrite)) return failed(file);
  const std::int64_t size = file.size();
  if (size < 0) return failed(file);
  const std::int32_t whole = static_cast<std::int32_t>(size / kRecord);
  PlayerRecord& player = state.player;
  const std::string name = player.name.str();
  const std::int32_t index = player.recordIndex;
  if (index >= 0 && index < whole) {
    std::array<std::uint8_t, kPlayerRecordSize> slot;
    if (!file.readExact(index * kRecord, slot.data(), slot.size())) return failed(file);
    if (playerNameMatches(slot, name)) return writeAt(file, player);
  }
  // The slot is not this caller's: the file was started afresh meanwhile.
  auto found = findInOpenFile(state.files, file, 0, name);
  if (!found.ok()) return found.status;
  if (found.value) {
    PlayerRecord moved = player;
    moved.recordIndex = found.value->recordIndex;
    if (FileStatus status = writeAt(file, moved); !status.ok()) return status;
    player.recordIndex = moved.recordIndex;
    return {};
  }
  return append(file, size, player);
}

}  // namespace gallop
