/*
 * Turns each of the game's four records into its fixed-size bytes and back through one field list
 * per record, which both directions walk, so reading and writing cannot drift apart. It also
 * builds the records of newly made files and names months from numbers or MM/DD/YY dates. It
 * checks a decoded record for amounts and month fields that would do harm if used. The player file
 * code refuses a record whose damageIn is not empty.
 */
#include "gamefiles/GameRecords.h"

#include <cmath>

#include "base/ByteCodec.h"
#include "base/LetterCase.h"
#include "base/ShownText.h"

namespace gallop {

// Each record's fields in file order, once for reading and writing. The
// offsets in the comments are the file layout's; the layout tests hold them.

template <class Io, codec::Either<PlayerRecord> R>
static void fields(Io& io, R& r) {
  io.integer(r.recordIndex);    // 0
  // Each length-prefixed string takes one length byte plus its capacity, so 4 + 1 + 30 puts
  // bankroll at 35.
  io.lengthPrefixed(r.name);    // 4
  io.real(r.bankroll);          // 35
  io.real(r.todayScore);        // 43
  io.integer(r.racesToday);     // 51
  io.integer(r.racesPerDay);    // 55
  io.integer(r.savedMinutes);   // 59
  // The 9 bytes of a PString<8> end at 72, and 100 reserved bytes bring the record to 172,
  // kPlayerRecordSize.
  io.lengthPrefixed(r.lastPlayed);  // 63
  io.reserved(100);             // 72
}

template <class Io, codec::Either<StatsRecord> R>
static void fields(Io& io, R& r) {
  io.lengthPrefixed(r.reservedText1);  // 0
  io.lengthPrefixed(r.reservedText2);  // 256
  io.lengthPrefixed(r.reservedText3);  // 512
  io.boolean(r.bellsOn);               // 768
  io.integer(r.sysopLevel);            // 769
  io.integer(r.turnsPerDay);           // 773
  io.real(r.dailyHighScore);           // 777
  io.lengthPrefixed(r.dailyHighName);  // 785
  io.lengthPrefixed(r.creationMonth);  // 1041
  io.lengthPrefixed(r.dailyDate);      // 1052
  io.integer(r.revision);              // 1063
  io.lengthPrefixed(r.spareName1);     // 1067
  io.real(r.spareScore1);              // 1098
  io.lengthPrefixed(r.spareDate1);     // 1106
  io.lengthPrefixed(r.spareName2);     // 1117
  io.real(r.spareScore2);              // 1148
  io.lengthPrefixed(r.spareDate2);     // 1156
  io.real(r.spareAmount);              // 1167
  // 1175 + 100 = 1275, kStatsRecordSize.
  io.reserved(100);                    // 1175
}

template <class Io, codec::Either<TopTenRecord> R>
static void fields(Io& io, R& r) {
  // All ten names come before any score: 10 × 31 bytes end at 310, where the ten 8-byte doubles
  // begin.
  for (auto& name : r.names) io.lengthPrefixed(name);  // 0, 31 ... 279
  for (auto& score : r.scores) io.real(score);         // 310, 318 ... 382
  io.reserved(100);                                    // 390
}

template <class Io, codec::Either<ChampsRecord> R>
static void fields(Io& io, R& r) {
  io.lengthPrefixed(r.currentMonth);                   // 0
  for (auto& name : r.names) io.lengthPrefixed(name);  // 4, 35 ... 345
  for (auto& score : r.scores) io.real(score);         // 376, 384 ... 464
  // The 3-letter month takes 4 bytes, twelve names take 372 more and twelve doubles take 96, so
  // the 100 reserved bytes run from 472 to 572.
  io.reserved(100);                                    // 472
}

double readDoubleLE(const std::uint8_t* p) { return codec::readRealLE(p); }

std::array<std::uint8_t, kPlayerRecordSize> encodePlayer(const PlayerRecord& r) {
  return codec::encode<kPlayerRecordSize>(r);
}

PlayerRecord decodePlayer(std::span<const std::uint8_t, kPlayerRecordSize> bytes) {
  PlayerRecord r;
  codec::decode(bytes, r);
  return r;
}

std::array<std::uint8_t, kStatsRecordSize> encodeStats(const StatsRecord& r) {
  return codec::encode<kStatsRecordSize>(r);
}

StatsRecord decodeStats(std::span<const std::uint8_t, kStatsRecordSize> bytes) {
  StatsRecord r;
  codec::decode(bytes, r);
  return r;
}

std::array<std::uint8_t, kTopTenRecordSize> encodeTopTen(const TopTenRecord& r) {
  return codec::encode<kTopTenRecordSize>(r);
}

TopTenRecord decodeTopTen(std::span<const std::uint8_t, kTopTenRecordSize> bytes) {
  TopTenRecord r;
  codec::decode(bytes, r);
  return r;
}

std::array<std::uint8_t, kChampsRecordSize> encodeChamps(const ChampsRecord& r) {
  return codec::encode<kChampsRecordSize>(r);
}

ChampsRecord decodeChamps(std::span<const std::uint8_t, kChampsRecordSize> bytes) {
  ChampsRecord r;
  codec::decode(bytes, r);
  return r;
}

PlayerRecord newPlayerRecord(std::int32_t recordIndex, std::string_view name, std::int32_t minutes) {
  PlayerRecord r;
  // The player file code passes 0 here, and append replaces it with the index the file's size
  // gives.
  r.recordIndex = recordIndex;
  r.name = name;
  r.bankroll = 1000.0;
  r.todayScore = 0.0;
  r.racesToday = 0;
  r.racesPerDay = 0;
  r.savedMinutes = minutes;
  r.lastPlayed = "Never";
  return r;
}

StatsRecord newStatsRecord(std::string_view today, std::string_view month) {
  StatsRecord r;
  r.bellsOn = false;
  // Only the sysop, until the sysop lowers it: a new file must not open the
  // game's sysop menu to every caller.
  r.sysopLevel = 255;
  r.turnsPerDay = 5;
  r.dailyHighScore = 0.0;
  r.dailyHighName = kNoOne;
  r.creationMonth = month;
  r.dailyDate = today;
  r.revision = 10;
  return r;
}

TopTenRecord newTopTenRecord() {
  TopTenRecord r;
  r.names.fill(PString<30>(kNoOne));
  r.scores.fill(0.0);
  return r;
}

ChampsRecord newChampsRecord(std::string_view month) {
  ChampsRecord r;
  r.currentMonth = month;
  r.names.fill(PString<30>(kNoOneChamp));
  r.scores.fill(0.0);
  return r;
}

std::string monthName(int month) {
  static constexpr const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Anything outside 1..12, such as 0 or 13, gives the empty string instead of reading past the
  // table.
  if (month < 1 || month > 12) return {};
  return names[month - 1];
}

std::string monthNameOfDate(std::string_view date) {
  // Only the first two characters are read, and both must be digits: "07/04/24" gives 7 and "Jul",
  // while "7/4/24" or "13/01/24" give empty.
  if (date.size() < 2 || date[0] < '0' || date[0] > '9' || date[1] < '0' || date[1] > '9') return {};
  return monthName((date[0] - '0') * 10 + (date[1] - '0'));
}

// NaN and infinities fail isfinite; the magnitude is what is tested, so -1e15 passes and -2e15
// does not.
bool isAmount(double value) { return std::isfinite(value) && std::fabs(value) <= kMaxAmount; }

namespace {

template <std::size_t N>
std::string damageInScores(const std::array<double, N>& scores) {
  // The first score that is not an amount ends the check; ten or twelve sound scores give empty.
  for (double score : scores) {
    if (!isAmount(score)) return "holds a score that is not an amount of money";
  }
  return {};
}

}  // namespace

std::string damageIn(const PlayerRecord& r) {
  // Only the two money fields are checked; the name goes through controlsAsBlanks before it is put
  // into the text.
  if (!isAmount(r.bankroll) || !isAmount(r.todayScore))
    return "holds an amount that is not money in the record of " + controlsAsBlanks(r.name.view());
  return {};
}

std::string damageIn(const StatsRecord& r) {
  if (!isAmount(r.dailyHighScore)) return "holds a daily high that is not an amount of money";
  return {};
}

std::string damageIn(const TopTenRecord& r) { return damageInScores(r.scores); }

std::string damageIn(const ChampsRecord& r) {
  bool isMonth = false;
  // Letter case is ignored, so "jan" or "JAN" counts; the loop tests all twelve names without
  // stopping early.
  for (int m = 1; m <= 12; ++m) isMonth = isMonth || equalsIgnoringCase(r.currentMonth.view(), monthName(m));
  // A month field that names no month would start a new month at once and
  // wipe every player.
  if (!isMonth) return "holds no month name in its month field";
  // A sound month still needs every one of the twelve scores to be an amount.
  return damageInScores(r.scores);
}

}  // namespace gallop
