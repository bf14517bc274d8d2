#pragma once
// The player file "data/Track.Dat": one PlayerRecord per caller, in order of
// first visit. A partial record at the end (a write cut short elsewhere) is
// never read as a caller and never written over: callers already in the file
// play on, and adding a new caller is refused. Every failure comes back as a
// status and leaves the file as it was.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "gamefiles/FileStatus.h"
#include "gamefiles/GameData.h"
#include "gamefiles/GameRecords.h"

namespace gallop {

// Finds the caller (state.callerName, any letter case) or appends a new
// record; the result is in state.player, which a failure leaves as it was.
FileStatus loadOrCreatePlayer(GameData& state);
// Writes state.player at its recordIndex. If that slot no longer holds this
// caller (another node started a new month), the record is found again by
// name or appended, so a save never lands on someone else's record.
FileStatus savePlayer(GameData& state);

// Calls visit for every whole record in file order with its raw bytes,
// reading the file in large blocks; visit returns false to stop, and must
// not start another scan. The value is the count of whole records in the
// file, or nullopt when there is no file.
using PlayerBytesVisitor = std::function<bool(std::int32_t index, std::span<const std::uint8_t, kPlayerRecordSize>)>;
FileResult<std::optional<std::int32_t>> scanPlayerFile(GameFiles& files, const PlayerBytesVisitor& visit);
// Index of the first record whose name matches (letter case ignored), or -1.
FileResult<std::int32_t> findPlayerIndex(GameFiles& files, std::string_view name);
// Whether the record's name is this one, letter case ignored.
bool playerNameMatches(std::span<const std::uint8_t, kPlayerRecordSize> bytes, std::string_view name);

// The record at index with recordIndex set to index; nullopt when the file
// holds no whole record there.
FileResult<std::optional<PlayerRecord>> readPlayerAt(std::int32_t index);
// Writes a record at its recordIndex under the busy flag.
FileStatus writePlayerRecord(GameFiles& files, const PlayerRecord& record);

}  // namespace gallop
