#include "game/PlayerFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "engine/Session.h"
#include "engine/TextHelpers.h"
#include "game/BusyFlag.h"
#include "game/GameFileError.h"
#include "game/GamePaths.h"
#include "game/GameState.h"
#include "game/RecordFile.h"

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

[[noreturn]] void fail(const RecordFile& file) { gameFileFailure(kPlayerFile, file.errorText()); }

void openOrFail(RecordFile& file, RecordFile::Mode mode) {
  if (!file.open(kPlayerFile, mode)) fail(file);
}

// Visits the whole records from index first to the end of the file. The
// block is kept for the next scan (fresh memory costs a page fault per
// page), so a visitor must not start another scan.
void scanOpenFile(RecordFile& file, std::int32_t first, const PlayerBytesVisitor& visit) {
  static std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[kBlockRecords * kPlayerRecordSize]);
  const std::size_t capacity = kBlockRecords * kPlayerRecordSize;
  std::int64_t offset = first * kRecord;
  std::int32_t index = first;
  std::size_t held = 0;  // bytes of a record cut by the block's end
  for (;;) {
    std::int64_t n = file.readSome(offset, block.get() + held, capacity - held);
    if (n < 0) fail(file);
    if (n == 0) return;
    offset += n;
    held += static_cast<std::size_t>(n);
    std::size_t whole = held / kPlayerRecordSize;
    for (std::size_t i = 0; i < whole; ++i) {
      if (!visit(index++, RecordSpan(block.get() + i * kPlayerRecordSize, kPlayerRecordSize))) return;
    }
    std::size_t rest = held - whole * kPlayerRecordSize;
    if (rest > 0 && whole > 0) std::copy_n(block.get() + whole * kPlayerRecordSize, rest, block.get());
    held = rest;
  }
}

std::int64_t sizeOrFail(RecordFile& file) {
  std::int64_t size = file.size();
  if (size < 0) fail(file);
  return size;
}

// A record this session is about to play with or pay must hold real money.
PlayerRecord usableOrFail(const PlayerRecord& record) {
  if (std::string damage = damageIn(record); !damage.empty())
    gameFileFailure(kPlayerFile, damage + " (record " + std::to_string(record.recordIndex + 1) +
                                     "); it was left as it is");
  return record;
}

[[noreturn]] void partialRecordFailure(std::int64_t size) {
  gameFileFailure(kPlayerFile, "ends in a partial record (" + std::to_string(size % kRecord) +
                                   " bytes after record " + std::to_string(size / kRecord) +
                                   "), so no new caller can be added; it was left as it is");
}

std::optional<PlayerRecord> findInOpenFile(RecordFile& file, std::int32_t first, std::string_view name) {
  std::optional<PlayerRecord> found;
  const NameMatcher matches(name);
  scanOpenFile(file, first, [&](std::int32_t index, RecordSpan bytes) {
    if (!matches(bytes)) return true;
    found = decodePlayer(bytes);
    // The position is the truth; a stored index that disagrees would send
    // the caller's saves onto someone else's record.
    found->recordIndex = index;
    usableOrFail(*found);
    return false;
  });
  return found;
}

void writeOrFail(RecordFile& file, const PlayerRecord& record) {
  auto bytes = encodePlayer(record);
  if (!file.writeAt(record.recordIndex * kRecord, bytes.data(), bytes.size())) fail(file);
}

// Appends record as the file's next one; the file must end on a whole
// record. A write cut short is taken back so no partial record stays.
void appendOrFail(RecordFile& file, std::int64_t size, PlayerRecord& record) {
  if (size % kRecord != 0) partialRecordFailure(size);
  record.recordIndex = static_cast<std::int32_t>(size / kRecord);
  auto bytes = encodePlayer(record);
  if (!file.writeAt(size, bytes.data(), bytes.size())) {
    std::string error = file.errorText();
    file.truncate(size);
    gameFileFailure(kPlayerFile, error);
  }
}

}  // namespace

bool playerNameMatches(RecordSpan bytes, std::string_view name) { return NameMatcher(name)(bytes); }

std::optional<std::int32_t> scanPlayerFile(const PlayerBytesVisitor& visit) {
  RecordFile file;
  if (!file.open(kPlayerFile, RecordFile::Mode::readOnly)) {
    if (file.missing()) return std::nullopt;
    fail(file);
  }
  auto count = static_cast<std::int32_t>(sizeOrFail(file) / kRecord);
  scanOpenFile(file, 0, visit);
  return count;
}

std::int32_t findPlayerIndex(std::string_view name) {
  std::int32_t found = -1;
  const NameMatcher matches(name);
  scanPlayerFile([&](std::int32_t index, RecordSpan bytes) {
    if (!matches(bytes)) return true;
    found = index;
    return false;
  });
  return found;
}

std::optional<PlayerRecord> readPlayerAt(std::int32_t index) {
  RecordFile file;
  if (index < 0 || !file.open(kPlayerFile, RecordFile::Mode::readOnly)) {
    if (index < 0 || file.missing()) return std::nullopt;
    fail(file);
  }
  std::array<std::uint8_t, kPlayerRecordSize> bytes;
  if (sizeOrFail(file) < (index + std::int64_t{1}) * kRecord) return std::nullopt;
  if (!file.readExact(index * kRecord, bytes.data(), bytes.size())) fail(file);
  PlayerRecord record = decodePlayer(bytes);
  record.recordIndex = index;
  return usableOrFail(record);
}

void writePlayerRecord(const PlayerRecord& record) {
  BusyFlagHold hold;
  RecordFile file;
  openOrFail(file, RecordFile::Mode::createReadWrite);
  writeOrFail(file, record);
}

void loadOrCreatePlayer() {
  const std::string name = session().user.userName.str();
  std::int32_t searched = 0;
  {
    RecordFile file;
    if (file.open(kPlayerFile, RecordFile::Mode::readOnly)) {
      searched = static_cast<std::int32_t>(sizeOrFail(file) / kRecord);
      if (auto found = findInOpenFile(file, 0, name)) {
        currentPlayer = *found;
        playerCount = searched;
        return;
      }
    } else if (!file.missing()) {
      fail(file);
    }
  }
  // The append position is taken while the flag is held, so two new callers
  // on two nodes get two records.
  BusyFlagHold hold;
  RecordFile file;
  openOrFail(file, RecordFile::Mode::createReadWrite);
  std::int64_t size = sizeOrFail(file);
  // The same caller may have been added on another node since the search.
  if (size / kRecord > searched) {
    if (auto found = findInOpenFile(file, searched, name)) {
      currentPlayer = *found;
      playerCount = static_cast<std::int32_t>(size / kRecord);
      return;
    }
  }
  PlayerRecord record = newPlayerRecord(0, name, session().door.minutesAllowed);
  appendOrFail(file, size, record);
  currentPlayer = record;
  playerCount = record.recordIndex + 1;
}

void savePlayer() {
  BusyFlagHold hold;
  RecordFile file;
  openOrFail(file, RecordFile::Mode::createReadWrite);
  const std::int64_t size = sizeOrFail(file);
  const std::int32_t whole = static_cast<std::int32_t>(size / kRecord);
  const std::string name = currentPlayer.name.str();
  const std::int32_t index = currentPlayer.recordIndex;
  if (index >= 0 && index < whole) {
    std::array<std::uint8_t, kPlayerRecordSize> slot;
    if (!file.readExact(index * kRecord, slot.data(), slot.size())) fail(file);
    if (playerNameMatches(slot, name)) {
      writeOrFail(file, currentPlayer);
      return;
    }
  }
  // The slot is not this caller's: the file was started afresh meanwhile.
  if (auto found = findInOpenFile(file, 0, name)) {
    currentPlayer.recordIndex = found->recordIndex;
    writeOrFail(file, currentPlayer);
    return;
  }
  appendOrFail(file, size, currentPlayer);
  playerCount = currentPlayer.recordIndex + 1;
}
