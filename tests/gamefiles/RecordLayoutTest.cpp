// The record files byte for byte, against images written out by hand from
// the file layout, so files of other copies of the door read back and ours
// read there.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "gamefiles/GameRecords.h"

using namespace gallop;

namespace {

using Bytes = std::vector<std::uint8_t>;

// An image of size bytes, zero but for the pieces put at their offsets.
struct Image {
  // Zero-filled, so every byte not set by at() or text() must come back as zero from the encoder.
  explicit Image(std::size_t size) : bytes(size, 0) {}
  // Copies the bytes to offset and returns the image, so calls chain in one expression.
  Image& at(std::size_t offset, std::initializer_list<std::uint8_t> piece) {
    std::copy(piece.begin(), piece.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    return *this;
  }
  // A length byte followed by the characters.
  Image& text(std::size_t offset, std::string_view s) {
    // Only the length byte and the new characters are written: writing a shorter string over a
    // longer one leaves the old characters behind it, which one test relies on.
    bytes[offset] = static_cast<std::uint8_t>(s.size());
    std::copy(s.begin(), s.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset) + 1);
    return *this;
  }
  // Checks that the image has the exact size of the record before handing it to a decoder that
  // takes a fixed-size span.
  template <std::size_t N>
  std::span<const std::uint8_t, N> span() const {
    EXPECT_EQ(bytes.size(), N);
    return std::span<const std::uint8_t, N>(bytes.data(), N);
  }
  Bytes bytes;
};

// Turns an encoder's fixed-size array into a vector, so it compares directly with Image::bytes and
// gtest prints both on a mismatch.
template <std::size_t N>
Bytes toVector(const std::array<std::uint8_t, N>& a) {
  return Bytes(a.begin(), a.end());
}

// IEEE 754 doubles, little-endian, as they lie in the files.
constexpr std::initializer_list<std::uint8_t> k1234_5 = {0, 0, 0, 0, 0, 0x4A, 0x93, 0x40};
constexpr std::initializer_list<std::uint8_t> kMinus250 = {0, 0, 0, 0, 0, 0x40, 0x6F, 0xC0};
constexpr std::initializer_list<std::uint8_t> k2500 = {0, 0, 0, 0, 0, 0x88, 0xA3, 0x40};
constexpr std::initializer_list<std::uint8_t> k5000 = {0, 0, 0, 0, 0, 0x88, 0xB3, 0x40};
constexpr std::initializer_list<std::uint8_t> k10000 = {0, 0, 0, 0, 0, 0x88, 0xC3, 0x40};
constexpr std::initializer_list<std::uint8_t> k1000 = {0, 0, 0, 0, 0, 0x40, 0x8F, 0x40};

// Player layout, 172 bytes: record index as a 4-byte little-endian int at 0, name at 4 (a length
// byte then 30 characters, up to 34), bankroll double at 35, today's score at 43, then ints for
// races today at 51, races per day at 55 and saved minutes at 59, and the last-played text at 63.
Image playerImage() {
  Image i(172);
  i.at(0, {7, 0, 0, 0})
      .text(4, "Ann Smith")
      .at(35, k1234_5)
      .at(43, kMinus250)
      .at(51, {3, 0, 0, 0})
      .at(55, {5, 0, 0, 0})
      .at(59, {45, 0, 0, 0})
      .text(63, "12/15/26");
  return i;
}

}  // namespace

// Decoding and then encoding must give back the same bytes, so every field lands at the offset it
// was read from.
TEST(RecordLayout, PlayerRecordBothWays) {
  Image image = playerImage();
  PlayerRecord r = decodePlayer(image.span<172>());
  EXPECT_EQ(r.recordIndex, 7);
  EXPECT_EQ(r.name, "Ann Smith");
  EXPECT_EQ(r.bankroll, 1234.5);
  EXPECT_EQ(r.todayScore, -250.0);
  EXPECT_EQ(r.racesToday, 3);
  EXPECT_EQ(r.racesPerDay, 5);
  EXPECT_EQ(r.savedMinutes, 45);
  EXPECT_EQ(r.lastPlayed, "12/15/26");
  EXPECT_EQ(toVector(encodePlayer(r)), image.bytes);
}

// 298 is 0x012A, stored low byte first as {0x2A, 0x01}; the 90 minutes go in as 0x5A at 59;
// bankroll starts at 1000 and last played reads "Never".
TEST(RecordLayout, NewPlayerRecord) {
  Image image(172);
  image.at(0, {0x2A, 0x01, 0, 0}).text(4, "Bob").at(35, k1000).at(59, {0x5A, 0, 0, 0}).text(63, "Never");
  EXPECT_EQ(toVector(encodePlayer(newPlayerRecord(298, "Bob", 90))), image.bytes);
}

TEST(RecordLayout, StringBytesPastTheLengthAndBigValuesSurvive) {
  // Another copy wrote a shorter name over a longer one: the old characters
  // stay behind the length byte and must come back unchanged.
  Image image = playerImage();
  // After both writes the length byte is 2 and bytes 5 and 6 hold "Al", but bytes 7 onward still
  // hold "n Smithers-Jones".
  image.text(4, "Ann Smithers-Jones").text(4, "Al");
  // Four 0xFF bytes read as a signed little-endian int give -1.
  image.at(0, {0xFF, 0xFF, 0xFF, 0xFF});  // -1
  PlayerRecord r = decodePlayer(image.span<172>());
  EXPECT_EQ(r.name, "Al");
  EXPECT_EQ(r.recordIndex, -1);
  EXPECT_EQ(toVector(encodePlayer(r)), image.bytes);
}

// A length byte of 200 is beyond the 30 characters the name field holds, so decoding keeps only
// 30.
TEST(RecordLayout, OverlongLengthByteIsCut) {
  Image image = playerImage();
  image.at(4, {200});
  EXPECT_EQ(decodePlayer(image.span<172>()).name.size(), 30u);
}

// Stats layout, 1275 bytes: three 256-byte strings at 0, 256 and 512, the bells byte at 768, ints
// at 769 and 773, the daily high score and name at 777 and 785, the month at 1041, the date at
// 1052 and the revision at 1063. A new record sets only these fields: revision 10, "No-One"
// holders with "00/00/00" dates, and 10000 at 1167.
TEST(RecordLayout, NewStatsRecord) {
  Image image(1275);
  image.at(769, {0xFF, 0, 0, 0})  // sysop menu closed to callers
      .at(773, {5, 0, 0, 0})
      .text(785, "No-One")
      .text(1041, "Dec")
      .text(1052, "12/16/26")
      .at(1063, {10, 0, 0, 0})
      .text(1067, "No-One")
      .text(1106, "00/00/00")
      .text(1117, "No-One")
      .text(1156, "00/00/00")
      .at(1167, k10000);
  EXPECT_EQ(toVector(encodeStats(newStatsRecord("12/16/26", "Dec"))), image.bytes);
}

TEST(RecordLayout, StatsRecordBothWays) {
  Image image(1275);
  image.text(0, "one")
      .text(256, "two")
      .text(512, "three")
      .at(768, {1})
      .at(769, {100, 0, 0, 0})
      .at(773, {7, 0, 0, 0})
      .at(777, k2500)
      .text(785, "Bob Jones")
      .text(1041, "Mar")
      .text(1052, "03/04/25")
      .at(1063, {11, 0, 0, 0})
      .text(1067, "X")
      .at(1098, k1000)
      .text(1106, "01/02/03")
      .text(1117, "Y")
      .at(1148, k5000)
      .text(1156, "04/05/06")
      .at(1167, k1234_5);
  // Each field is read back from its offset: the 1 at 768 turns bells on, 100 at 769 is the sysop
  // level and 7 at 773 the turns per day.
  StatsRecord r = decodeStats(image.span<1275>());
  EXPECT_TRUE(r.bellsOn);
  EXPECT_EQ(r.sysopLevel, 100);
  EXPECT_EQ(r.turnsPerDay, 7);
  EXPECT_EQ(r.dailyHighScore, 2500.0);
  EXPECT_EQ(r.dailyHighName, "Bob Jones");
  EXPECT_EQ(r.dailyDate, "03/04/25");
  EXPECT_EQ(r.revision, 11);
  EXPECT_EQ(toVector(encodeStats(r)), image.bytes);
}

// Top-ten layout, 490 bytes: ten 31-byte names from 0, then ten 8-byte scores from 310, so slot
// 1's name is at 31 and its score at 318.
TEST(RecordLayout, TopTenRecordBothWays) {
  Image image(490);
  image.text(0, "Ann").at(310, k5000).text(31, "Bob").at(318, k2500);
  for (std::size_t slot = 2; slot < 10; ++slot) image.text(31 * slot, "No-One");
  TopTenRecord r = decodeTopTen(image.span<490>());
  EXPECT_EQ(r.names[0], "Ann");
  EXPECT_EQ(r.scores[0], 5000.0);
  EXPECT_EQ(r.names[1], "Bob");
  EXPECT_EQ(r.scores[1], 2500.0);
  // Slots never given a score decode as 0.0, since their score bytes stay zero.
  EXPECT_EQ(r.names[9], "No-One");
  EXPECT_EQ(r.scores[9], 0.0);
  EXPECT_EQ(toVector(encodeTopTen(r)), image.bytes);

  Image fresh(490);
  for (std::size_t slot = 0; slot < 10; ++slot) fresh.text(31 * slot, "No-One");
  EXPECT_EQ(toVector(encodeTopTen(newTopTenRecord())), fresh.bytes);
}

// Champs layout, 572 bytes: the current month at 0 (a length byte and 3 characters), twelve
// 31-byte names from 4, then twelve scores from 4 + 31 * 12 = 376; index 10 is the eleventh month.
TEST(RecordLayout, ChampsRecordBothWays) {
  Image image(572);
  image.text(0, "Dec");
  for (std::size_t m = 0; m < 12; ++m) image.text(4 + 31 * m, "No-one");
  // Copied before November is filled in, so it is exactly what a new champs record for "Dec" must
  // encode to.
  Image fresh = image;
  image.text(4 + 31 * 10, "Bob").at(376 + 8 * 10, k2500);  // November
  ChampsRecord r = decodeChamps(image.span<572>());
  EXPECT_EQ(r.currentMonth, "Dec");
  EXPECT_EQ(r.names[10], "Bob");
  EXPECT_EQ(r.scores[10], 2500.0);
  EXPECT_EQ(r.names[0], "No-one");
  EXPECT_EQ(toVector(encodeChamps(r)), image.bytes);
  EXPECT_EQ(toVector(encodeChamps(newChampsRecord("Dec"))), fresh.bytes);
}

// Months count from 1; anything outside 1 to 12 gives an empty name. A date's month is its first
// two digits, so "09/30/26" gives "Sep", while "13/01/26" and an empty date give "".
TEST(RecordLayout, MonthNames) {
  EXPECT_EQ(monthName(1), "Jan");
  EXPECT_EQ(monthName(12), "Dec");
  EXPECT_EQ(monthName(13), "");
  EXPECT_EQ(monthNameOfDate("09/30/26"), "Sep");
  EXPECT_EQ(monthNameOfDate("13/01/26"), "");
  EXPECT_EQ(monthNameOfDate(""), "");
}
