#pragma once
// The player file "data/Track.Dat": one PlayerRecord per caller, in order of
// first visit. A partial record at the end (a write cut short elsewhere) is
// never read as a caller and never written over: callers already in the file
// play on, and adding a new caller is refused with a report to the sysop.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "game/GameRecords.h"

// Finds the caller (session().user.userName, any letter case) or appends a new
// record; the result is in currentPlayer.
void loadOrCreatePlayer();
// Writes currentPlayer at its recordIndex. If that slot no longer holds this
// caller (another node started a new month), the record is found again by
// name or appended, so a save never lands on someone else's record.
void savePlayer();

// Calls visit for every whole record in file order with its raw bytes,
// reading the file in large blocks; visit returns false to stop. Returns the
// count of whole records in the file, or nullopt when there is no file.
using PlayerBytesVisitor = std::function<bool(std::int32_t index, std::span<const std::uint8_t, kPlayerRecordSize>)>;
std::optional<std::int32_t> scanPlayerFile(const PlayerBytesVisitor& visit);
// Index of the first record whose name matches (letter case ignored), or -1.
std::int32_t findPlayerIndex(std::string_view name);
// Whether the record's name is this one, letter case ignored.
bool playerNameMatches(std::span<const std::uint8_t, kPlayerRecordSize> bytes, std::string_view name);

// The record at index with recordIndex set to index; nullopt when the file
// holds no whole record there.
std::optional<PlayerRecord> readPlayerAt(std::int32_t index);
// Writes a record at its recordIndex under the busy flag.
void writePlayerRecord(const PlayerRecord& record);
