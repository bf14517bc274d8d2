/*
 * Converts the game's records to and from fixed-size byte images in the file layout, and builds
 * the first record each file gets. Writer and Reader put fields at given byte offsets: integers
 * and doubles low byte first whatever the host's byte order, and text in PString's own byte form.
 * Each encode/decode pair walks the same offset table in the same order, so an offset changed in
 * its table moves both directions at once. Month names come from a two-digit month number, taken
 * from the start of a date string.
 */
#include "game/GameRecords.h"

#include <bit>
#include <cstring>

namespace {

// Field writers and readers on a byte image; offsets are the file layout's.
class Writer {
 public:
  // Holds a bare pointer with no size; the image must be at least as long as the highest offset
  // plus its field, since no write is checked.
  explicit Writer(std::uint8_t* base) : base_(base) {}
  // Stored as its two's-complement bits, low byte first: 258 becomes 02 01 00 00 and -1 becomes FF
  // FF FF FF.
  void int32(std::size_t at, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) base_[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
  }
  // The double's IEEE bit pattern, low byte first, the same order readDoubleLE takes back.
  void real(std::size_t at, double v) {
    auto u = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) base_[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
  }
  // Always a single byte holding 1 or 0.
  void boolean(std::size_t at, bool v) { base_[at] = v ? 1 : 0; }
  template <std::size_t N>
  void text(std::size_t at, const PString<N>& s) {
    s.toBytes(base_ + at);
  }

 private:
  std::uint8_t* base_;
};

// Mirror of Writer over a read-only image, with the same unchecked offsets and the same byte
// order.
class Reader {
 public:
  explicit Reader(const std::uint8_t* base) : base_(base) {}
  // Rebuilds the unsigned bits and casts back, so FF FF FF FF reads as -1 again.
  std::int32_t int32(std::size_t at) const {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(base_[at + i]) << (8 * i);
    return static_cast<std::int32_t>(u);
  }
  double real(std::size_t at) const { return readDoubleLE(base_ + at); }
  // Any byte but 0 reads as true.
  bool boolean(std::size_t at) const { return base_[at] != 0; }
  template <std::size_t N>
  void text(std::size_t at, PString<N>& s) const {
    s.fromBytes(base_ + at);
  }

 private:
  const std::uint8_t* base_;
};

namespace player {
// Player layout: the index is at 0. The name takes 31 bytes from 4 to 34, a length byte plus up to
// 30 characters. Two doubles follow at 35 and 43, three int32 at 51, 55 and 59, and the
// last-played text starts at 63.
constexpr std::size_t recordIndex = 0, name = 4, bankroll = 35, todayScore = 43, racesToday = 51,
                      racesPerDay = 55, savedMinutes = 59, lastPlayed = 63;
}
namespace stats {
// Three 256-byte text areas sit at 0, 256 and 512, then a one-byte bell switch at 768. The rest is
// packed with no padding. For example, dailyHighName spans 785 to 1040 (256 bytes), each date
// takes 11 bytes (1041, 1052, 1063), and each spare name takes 31 (1067 to 1097).
constexpr std::size_t text1 = 0, text2 = 256, text3 = 512, bellsOn = 768, sysopLevel = 769, turnsPerDay = 773,
                      dailyHighScore = 777, dailyHighName = 785, creationMonth = 1041, dailyDate = 1052,
                      revision = 1063, spareName1 = 1067, spareScore1 = 1098, spareDate1 = 1106,
                      spareName2 = 1117, spareScore2 = 1148, spareDate2 = 1156, spareAmount = 1167;
}
namespace topten {
// Ten 31-byte names fill 0 to 309, then ten 8-byte scores start at 310, so entry i's name is at
// 31*i and its score at 310+8*i.
constexpr std::size_t names = 0, scores = 310;
}
namespace champ {
// Month text sits at 0 to 3, twelve 31-byte names from 4 to 375, then twelve scores from 376 =
// 4+12*31.
constexpr std::size_t month = 0, names = 4, scores = 376;
}

}  // namespace

// Assembles the eight bytes low byte first into a bit pattern and reinterprets it as a double.
// Both branches give the same value; the byte-order test only picks how the bytes are gathered.
double readDoubleLE(const std::uint8_t* p) {
  std::uint64_t u = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&u, p, 8);  // one load where the byte order already fits
  } else {
    for (int i = 0; i < 8; ++i) u |= static_cast<std::uint64_t>(p[i]) << (8 * i);
  }
  return std::bit_cast<double>(u);
}

// Reserved areas are always written as zero bytes: each image starts zeroed.

std::array<std::uint8_t, kPlayerRecordSize> encodePlayer(const PlayerRecord& r) {
  std::array<std::uint8_t, kPlayerRecordSize> out{};
  Writer w(out.data());
  w.int32(player::recordIndex, r.recordIndex);
  w.text(player::name, r.name);
  w.real(player::bankroll, r.bankroll);
  w.real(player::todayScore, r.todayScore);
  w.int32(player::racesToday, r.racesToday);
  w.int32(player::racesPerDay, r.racesPerDay);
  w.int32(player::savedMinutes, r.savedMinutes);
  w.text(player::lastPlayed, r.lastPlayed);
  return out;
}

// The fixed extent keeps a wrongly sized buffer out at compile time. recordIndex is whatever the
// stored bytes hold, not the position they were read from.
PlayerRecord decodePlayer(std::span<const std::uint8_t, kPlayerRecordSize> bytes) {
  PlayerRecord r;
  Reader in(bytes.data());
  r.recordIndex = in.int32(player::recordIndex);
  in.text(player::name, r.name);
  r.bankroll = in.real(player::bankroll);
  r.todayScore = in.real(player::todayScore);
  r.racesToday = in.int32(player::racesToday);
  r.racesPerDay = in.int32(player::racesPerDay);
  r.savedMinutes = in.int32(player::savedMinutes);
  in.text(player::lastPlayed, r.lastPlayed);
  return r;
}

// Writes every field, reserved texts and spares included, so a settings record that is read and
// saved keeps them.
std::array<std::uint8_t, kStatsRecordSize> encodeStats(const StatsRecord& r) {
  std::array<std::uint8_t, kStatsRecordSize> out{};
  Writer w(out.data());
  w.text(stats::text1, r.reservedText1);
  w.text(stats::text2, r.reservedText2);
  w.text(stats::text3, r.reservedText3);
  w.boolean(stats::bellsOn, r.bellsOn);
  w.int32(stats::sysopLevel, r.sysopLevel);
  w.int32(stats::turnsPerDay, r.turnsPerDay);
  w.real(stats::dailyHighScore, r.dailyHighScore);
  w.text(stats::dailyHighName, r.dailyHighName);
  w.text(stats::creationMonth, r.creationMonth);
  w.text(stats::dailyDate, r.dailyDate);
  w.int32(stats::revision, r.revision);
  w.text(stats::spareName1, r.spareName1);
  w.real(stats::spareScore1, r.spareScore1);
  w.text(stats::spareDate1, r.spareDate1);
  w.text(stats::spareName2, r.spareName2);
  w.real(stats::spareScore2, r.spareScore2);
  w.text(stats::spareDate2, r.spareDate2);
  w.real(stats::spareAmount, r.spareAmount);
  return out;
}

// Any nonzero bell byte reads as true, so a later encodeStats writes it back as 1.
StatsRecord decodeStats(std::span<const std::uint8_t, kStatsRecordSize> bytes) {
  StatsRecord r;
  Reader in(bytes.data());
  in.text(stats::text1, r.reservedText1);
  in.text(stats::text2, r.reservedText2);
  in.text(stats::text3, r.reservedText3);
  r.bellsOn = in.boolean(stats::bellsOn);
  r.sysopLevel = in.int32(stats::sysopLevel);
  r.turnsPerDay = in.int32(stats::turnsPerDay);
  r.dailyHighScore = in.real(stats::dailyHighScore);
  in.text(stats::dailyHighName, r.dailyHighName);
  in.text(stats::creationMonth, r.creationMonth);
  in.text(stats::dailyDate, r.dailyDate);
  r.revision = in.int32(stats::revision);
  in.text(stats::spareName1, r.spareName1);
  r.spareScore1 = in.real(stats::spareScore1);
  in.text(stats::spareDate1, r.spareDate1);
  in.text(stats::spareName2, r.spareName2);
  r.spareScore2 = in.real(stats::spareScore2);
  in.text(stats::spareDate2, r.spareDate2);
  r.spareAmount = in.real(stats::spareAmount);
  return r;
}

// Entry 3, for example, has its name at byte 93 and its score at 310+24 = 334.
std::array<std::uint8_t, kTopTenRecordSize> encodeTopTen(const TopTenRecord& r) {
  std::array<std::uint8_t, kTopTenRecordSize> out{};
  Writer w(out.data());
  for (std::size_t i = 0; i < 10; ++i) {
    w.text(topten::names + 31 * i, r.names[i]);
    w.real(topten::scores + 8 * i, r.scores[i]);
  }
  return out;
}

TopTenRecord decodeTopTen(std::span<const std::uint8_t, kTopTenRecordSize> bytes) {
  TopTenRecord r;
  Reader in(bytes.data());
  for (std::size_t i = 0; i < 10; ++i) {
    in.text(topten::names + 31 * i, r.names[i]);
    r.scores[i] = in.real(topten::scores + 8 * i);
  }
  return r;
}

// Index m belongs to monthName(m+1), so December, index 11, has its name at 4+11*31 = 345 and its
// score at 376+88 = 464.
std::array<std::uint8_t, kChampsRecordSize> encodeChamps(const ChampsRecord& r) {
  std::array<std::uint8_t, kChampsRecordSize> out{};
  Writer w(out.data());
  w.text(champ::month, r.currentMonth);
  for (std::size_t i = 0; i < 12; ++i) {
    w.text(champ::names + 31 * i, r.names[i]);
    w.real(champ::scores + 8 * i, r.scores[i]);
  }
  return out;
}

ChampsRecord decodeChamps(std::span<const std::uint8_t, kChampsRecordSize> bytes) {
  ChampsRecord r;
  Reader in(bytes.data());
  in.text(champ::month, r.currentMonth);
  for (std::size_t i = 0; i < 12; ++i) {
    in.text(champ::names + 31 * i, r.names[i]);
    r.scores[i] = in.real(champ::scores + 8 * i);
  }
  return r;
}

// A first visit gets a 1000 stake, no races, and racesPerDay 0 until dayRollover copies the
// settings' turns. lastPlayed is "Never", which differs from today's date, so the first day's
// rollover runs.
PlayerRecord newPlayerRecord(std::int32_t recordIndex, std::string_view name, std::int32_t minutes) {
  PlayerRecord r;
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

// Dated today, so dailyAward pays nothing on the day the file is made. Revision 10 is stored, and
// the reserved texts and spares keep whatever StatsRecord starts with.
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

// All ten slots start as kNoOne with score 0, so the table is always full.
TopTenRecord newTopTenRecord() {
  TopTenRecord r;
  r.names.fill(PString<30>(kNoOne));
  r.scores.fill(0.0);
  return r;
}

// Each of the twelve months starts as kNoOneChamp with score 0; only currentMonth takes the given
// month.
ChampsRecord newChampsRecord(std::string_view month) {
  ChampsRecord r;
  r.currentMonth = month;
  r.names.fill(PString<30>(kNoOneChamp));
  r.scores.fill(0.0);
  return r;
}

// Accepts 1 to 12 only; 0, 13 or a negative number gives an empty string.
std::string monthName(int month) {
  static constexpr const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  if (month < 1 || month > 12) return {};
  return names[month - 1];
}

// Reads the first two characters as the month number, so text starting "03" gives "Mar". A
// non-digit in either place gives an empty string, and so does "13", through monthName.
std::string monthNameOfDate(std::string_view date) {
  if (date.size() < 2 || date[0] < '0' || date[0] > '9' || date[1] < '0' || date[1] > '9') return {};
  return monthName((date[0] - '0') * 10 + (date[1] - '0'));
}

