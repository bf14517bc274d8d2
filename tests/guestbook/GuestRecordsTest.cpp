// The guest book's three binary files byte for byte, against images laid out
// by hand, and the rules that work on the index alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "guestbook/GuestRecords.h"

namespace {

using namespace ledger;
using Bytes = std::vector<std::uint8_t>;

// Copies the text without its NUL; the image is zero-filled, so the byte after it is already 0.
void putText(Bytes& image, std::size_t at, const char* text) { std::memcpy(image.data() + at, text, std::strlen(text)); }

// Entry n starts at 4 + (n - 1) * 40, so entry 3 is at 84 and entry 1000 at 39964; the count is
// the first four bytes, low byte first.
TEST(GuestFileImages, IndexIsCountThenFortyByteNames) {
  GuestIndex index;
  index.count = 3;
  index.entry(1) = "Ann";
  index.entry(3) = kDeleted;
  index.entry(1000) = "Last slot";
  Bytes expected(40004, 0);
  expected[0] = 3;
  putText(expected, 4, "Ann");
  putText(expected, 4 + 2 * 40, "Deleted");
  putText(expected, 4 + 999 * 40, "Last slot");
  EXPECT_EQ(encodeIndex(index), expected);

  GuestIndex back;
  ASSERT_EQ(decodeIndex(expected, back), DecodeResult::ok);
  EXPECT_EQ(back.count, 3);
  EXPECT_EQ(back.entry(1), "Ann");
  // An entry never set decodes as empty.
  EXPECT_EQ(back.entry(2), "");
  EXPECT_EQ(back.entry(3), "Deleted");
  EXPECT_EQ(back.entry(1000), "Last slot");
}

// Answer k sits at 4 + k * 71, with answer 0 unused here, giving 4 + 31 * 71 = 2205 bytes; number
// 258 is 2 + 1 * 256 and is stored as bytes 2 then 1.
TEST(GuestFileImages, GuestRecordIsNumberThenSeventyOneByteAnswers) {
  GuestRecord record;
  record.number = 258;
  record.answers[1] = "Here";
  record.answers[2] = "Ann";
  record.answers[30] = std::string(70, 'z');
  Bytes expected(2205, 0);
  expected[0] = 2;
  expected[1] = 1;
  putText(expected, 4 + 71, "Here");
  putText(expected, 4 + 142, "Ann");
  // Seventy characters fill answer 30 up to its last byte, which stays 0.
  std::memset(expected.data() + 4 + 30 * 71, 'z', 70);
  EXPECT_EQ(encodeGuest(record), expected);

  GuestRecord back;
  ASSERT_EQ(decodeGuest(expected, back), DecodeResult::ok);
  EXPECT_EQ(back.number, 258);
  EXPECT_EQ(back.answers[2], "Ann");
  EXPECT_EQ(back.answers[30], std::string(70, 'z'));
}

// There is no count prefix: question k sits at 81 * k and heading k at 2511 + 16 * k, where 2511
// is 31 questions of 81 bytes.
TEST(GuestFileImages, QuestionFileHasQuestionsThenHeadings) {
  QuestionBlock block;
  block.questions[1] = "Where do you live?";
  block.questions[30] = "Anything else?";
  block.headings[1] = "Location";
  block.headings[30] = "Comments";
  Bytes expected(3007, 0);
  putText(expected, 81, "Where do you live?");
  putText(expected, 81 * 30, "Anything else?");
  putText(expected, 2511 + 16, "Location");
  putText(expected, 2511 + 16 * 30, "Comments");
  EXPECT_EQ(encodeQuestions(block), expected);

  QuestionBlock back;
  ASSERT_EQ(decodeQuestions(expected, back), DecodeResult::ok);
  EXPECT_EQ(back.questions[30], "Anything else?");
  EXPECT_EQ(back.headings[1], "Location");
}

// A 60-character name keeps only 39 characters, so byte 39 of the field is NUL; byte 40 starts
// entry 2, which stays 0.
TEST(GuestFileImages, TextsLongerThanTheirFieldKeepTheirNul) {
  GuestIndex index;
  index.count = 1;
  index.entry(1) = std::string(60, 'n');
  Bytes image = encodeIndex(index);
  EXPECT_EQ(image[4 + 38], 'n');
  EXPECT_EQ(image[4 + 39], 0);
  EXPECT_EQ(image[4 + 40], 0);
}

// With every byte set to x and the count at 2, entry 1 has no NUL and reads as exactly its 40
// bytes without running into entry 2.
TEST(GuestFileImages, FullFieldWithoutNulReadsToItsEndOnly) {
  Bytes image(40004, 'x');
  image[0] = 2;
  image[1] = image[2] = image[3] = 0;
  GuestIndex index;
  ASSERT_EQ(decodeIndex(image, index), DecodeResult::ok);
  EXPECT_EQ(index.entry(1), std::string(40, 'x'));
}

struct BrokenIndex {
  const char* what;
  Bytes image;
  DecodeResult result;
};

// Test listings show the case by its name rather than its bytes.
void PrintTo(const BrokenIndex& c, std::ostream* os) { *os << c.what; }

// A full-size image with only the count set, in host byte order.
Bytes indexWithCount(std::int32_t count) {
  Bytes image(40004, 0);
  std::memcpy(image.data(), &count, 4);
  return image;
}

class BrokenIndexFile : public ::testing::TestWithParam<BrokenIndex> {};

// A refused image must leave the index exactly as the caller had it.
TEST_P(BrokenIndexFile, IsRefusedAndLeavesTheIndexAlone) {
  GuestIndex index;
  index.count = 4;
  index.entry(1) = "Before";
  EXPECT_EQ(decodeIndex(GetParam().image, index), GetParam().result);
  EXPECT_EQ(index.count, 4);
  EXPECT_EQ(index.entry(1), "Before");
}

// Valid counts stop at 999, so 1000 and -1 are badCount; 40003 bytes is one byte short.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenIndexFile,
                         ::testing::Values(BrokenIndex{"empty", {}, DecodeResult::shortFile},
                                           BrokenIndex{"one byte short", Bytes(40003, 0), DecodeResult::shortFile},
                                           BrokenIndex{"count 1000", indexWithCount(1000), DecodeResult::badCount},
                                           BrokenIndex{"negative", indexWithCount(-1), DecodeResult::badCount}),
                         [](const auto& param) {
                           // Spaces and hyphens become underscores, the only other character gtest
                           // allows in names.
                           std::string name = param.param.what;
                           for (char& c : name)
                             if (c == ' ' || c == '-') c = '_';
                           return name;
                         });

// Files one byte short of 2205 and of 3007 are refused, and the record is not partly overwritten.
TEST(GuestFileImages, ShortGuestAndQuestionFilesAreRefused) {
  GuestRecord record;
  record.answers[1] = "kept";
  EXPECT_EQ(decodeGuest(Bytes(2204, 0), record), DecodeResult::shortFile);
  EXPECT_EQ(record.answers[1], "kept");
  QuestionBlock block;
  EXPECT_EQ(decodeQuestions(Bytes(3006, 0), block), DecodeResult::shortFile);
}

// Fills entries 1..count with "Guest n", then applies the overrides, which may lie above the
// count.
GuestIndex indexOf(std::int32_t count, std::initializer_list<std::pair<int, const char*>> entries) {
  GuestIndex index;
  index.count = count;
  for (int n = 1; n <= count; ++n) index.entry(n) = "Guest " + std::to_string(n);
  for (auto [n, name] : entries) index.entry(n) = name;
  return index;
}

struct NumberCase {
  const char* what;
  GuestIndex index;
  int number;
};

// Test listings show the case by its name rather than its bytes.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.what; }

class RegistrationNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(RegistrationNumber, TakesTheLowestDeletedEntryThenTheNextNumber) {
  EXPECT_EQ(registrationNumber(GetParam().index), GetParam().number);
}

// 0 means no number is free: at count 999, deleted entries do not reopen the book. A deleted entry
// above the count is not reused, and "deleted" or "Deleted " with a trailing space do not count as
// free.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegistrationNumber,
    ::testing::Values(NumberCase{"empty book", indexOf(0, {}), 1},
                      NumberCase{"no deleted guest", indexOf(5, {}), 6},
                      NumberCase{"lowest deleted", indexOf(5, {{4, kDeleted}, {3, kDeleted}}), 3},
                      NumberCase{"deleted above the count ignored", indexOf(2, {{3, kDeleted}}), 3},
                      NumberCase{"only exact Deleted", indexOf(2, {{1, "deleted"}, {2, "Deleted "}}), 3},
                      NumberCase{"the 999th guest", indexOf(998, {}), 999},
                      NumberCase{"full", indexOf(999, {}), 0},
                      NumberCase{"full with deleted entries", indexOf(999, {{1, kDeleted}, {500, kDeleted}}), 0}),
    [](const auto& param) {
      std::string name = param.param.what;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

// Matching is case-sensitive and stops at the first hit, so Ann is 2 rather than 3; Bob in entry 5
// lies beyond count 4 and is not found.
TEST(FindOwnNumber, FirstExactMatchWithinTheCount) {
  GuestIndex index = indexOf(4, {{2, "Ann"}, {3, "Ann"}, {4, "ann"}});
  index.entry(5) = "Bob";
  EXPECT_EQ(findOwnNumber(index, "Ann"), 2);
  EXPECT_EQ(findOwnNumber(index, "ann"), 4);
  EXPECT_EQ(findOwnNumber(index, "ANN"), 0);
  EXPECT_EQ(findOwnNumber(index, "Bob"), 0);  // above the count
}

struct NameCase {
  char mode;
  const char* name;
  const char* alias;
  std::string guestName;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.mode << " " << c.name << " / " << c.alias; }

class GuestNameFor : public ::testing::TestWithParam<NameCase> {};

TEST_P(GuestNameFor, FollowsTheNameMode) {
  const auto& c = GetParam();
  EXPECT_EQ(guestNameFor(c.mode, c.name, c.alias), c.guestName);
}

// Mode A uses the alias when it has at least two characters and the real name otherwise. R always
// uses the real name, and any other mode, lower-case a and NUL included, gives an empty name. The
// result is cut to 39 characters.
INSTANTIATE_TEST_SUITE_P(Cases, GuestNameFor,
                         ::testing::Values(NameCase{'A', "Ann Smith", "Shadow", "Shadow"},
                                           NameCase{'A', "Ann Smith", "X", "Ann Smith"},
                                           NameCase{'A', "Ann Smith", "", "Ann Smith"},
                                           NameCase{'A', "Ann Smith", "Jo", "Jo"},
                                           NameCase{'R', "Ann Smith", "Shadow", "Ann Smith"},
                                           NameCase{'a', "Ann Smith", "Shadow", ""},
                                           NameCase{'\0', "Ann Smith", "Shadow", ""},
                                           NameCase{'R', "A name well over thirty-nine characters long", "",
                                                    "A name well over thirty-nine characters"}));

}  // namespace
