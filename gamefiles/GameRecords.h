#pragma once
// The game's four records as they lie in their files: fixed size, no header,
// little-endian integers, IEEE doubles, length-prefixed strings. Encoding is
// spelled out field by field, so files stay readable by every copy of the
// door whatever the compiler does with struct layout.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/PString.h"

namespace gallop {

inline constexpr std::size_t kPlayerRecordSize = 172;
inline constexpr std::size_t kStatsRecordSize = 1275;
inline constexpr std::size_t kTopTenRecordSize = 490;
inline constexpr std::size_t kChampsRecordSize = 572;

inline constexpr const char kNoOne[] = "No-One";
// The champions table was made with a lower-case o; rollovers store "No-One".
inline constexpr const char kNoOneChamp[] = "No-one";

struct PlayerRecord {
  std::int32_t recordIndex = 0;  // own position in the player file, from 0
  PString<30> name;
  double bankroll = 1000.0;
  double todayScore = 0.0;
  std::int32_t racesToday = 0;
  std::int32_t racesPerDay = 0;
  std::int32_t savedMinutes = 0;
  PString<8> lastPlayed = "Never";
};

struct StatsRecord {
  PString<255> reservedText1, reservedText2, reservedText3;
  bool bellsOn = false;
  std::int32_t sysopLevel = 255;
  std::int32_t turnsPerDay = 5;
  double dailyHighScore = 0.0;
  PString<255> dailyHighName = kNoOne;
  PString<10> creationMonth;  // never read; kept as found
  PString<10> dailyDate;      // MM/DD/YY
  std::int32_t revision = 10;
  // Never read by the game; kept as found so a save changes nothing else.
  PString<30> spareName1 = kNoOne;
  double spareScore1 = 0.0;
  PString<10> spareDate1 = "00/00/00";
  PString<30> spareName2 = kNoOne;
  double spareScore2 = 0.0;
  PString<10> spareDate2 = "00/00/00";
  double spareAmount = 10000.0;
};

struct TopTenRecord {
  std::array<PString<30>, 10> names;  // slot 1 first, highest score first
  std::array<double, 10> scores{};
};

struct ChampsRecord {
  PString<3> currentMonth;  // the month the table was last rolled over in
  std::array<PString<30>, 12> names;  // January first
  std::array<double, 12> scores{};
};

std::array<std::uint8_t, kPlayerRecordSize> encodePlayer(const PlayerRecord& r);
PlayerRecord decodePlayer(std::span<const std::uint8_t, kPlayerRecordSize> bytes);
std::array<std::uint8_t, kStatsRecordSize> encodeStats(const StatsRecord& r);
StatsRecord decodeStats(std::span<const std::uint8_t, kStatsRecordSize> bytes);
std::array<std::uint8_t, kTopTenRecordSize> encodeTopTen(const TopTenRecord& r);
TopTenRecord decodeTopTen(std::span<const std::uint8_t, kTopTenRecordSize> bytes);
std::array<std::uint8_t, kChampsRecordSize> encodeChamps(const ChampsRecord& r);
ChampsRecord decodeChamps(std::span<const std::uint8_t, kChampsRecordSize> bytes);

// Pieces of a player record the file scans need, without decoding the rest.
inline constexpr std::size_t kPlayerNameOffset = 4;
inline constexpr std::size_t kPlayerBankrollOffset = 35;
double readDoubleLE(const std::uint8_t* p);

// A new caller's record: 1000 dollars, last played "Never".
PlayerRecord newPlayerRecord(std::int32_t recordIndex, std::string_view name, std::int32_t minutes);
// The values of a newly created file; month is the three-letter name.
StatsRecord newStatsRecord(std::string_view today, std::string_view month);
TopTenRecord newTopTenRecord();
ChampsRecord newChampsRecord(std::string_view month);

// The largest amount of money a record holds: far above what a month of the
// largest winning bets reaches, and below where whole dollars stop being
// exact. A bankroll or score outside it, or not a number at all, is damage.
inline constexpr double kMaxAmount = 1e15;
bool isAmount(double value);
// What makes a record read from its file unusable ("holds ..."), or empty
// when it is sound.
std::string damageIn(const PlayerRecord& r);
std::string damageIn(const StatsRecord& r);
std::string damageIn(const TopTenRecord& r);
std::string damageIn(const ChampsRecord& r);

// "Jan" to "Dec" for 1 to 12; the month of today's date (MM/DD/YY) when
// given a date; empty for anything else.
std::string monthName(int month);
std::string monthNameOfDate(std::string_view date);

}  // namespace gallop
