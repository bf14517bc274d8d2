/*
 * Checks the engine's text helpers against tables of input and expected output, each failure
 * naming its input. Integer text is read two ways: a strict one that gives -1 for any flaw and a
 * lenient one that keeps what it read before the flaw. Float reading must always give a finite
 * number and never negative zero. The remaining tests cover digits in a base, thousands commas,
 * centring in 80 columns, hex digit values, two-digit and date strings, and intToStr. The date
 * test installs a fake clock through DoorContextScope and swaps it to show the date follows the
 * current clock.
 */
#include "engine/TextHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/DoorContext.h"
#include "support/FakeClock.h"

using namespace engine;

namespace {

// Since the strict reading gives -1 for any flaw, the text "-1" and malformed text look alike to
// it.
struct IntCase {
  const char* text;
  std::int32_t strict;   // strToIntOr
  std::int32_t lenient;  // strToIntLenient
};

// Leading blanks and tabs are skipped, and $, x, X and 0x start hex, with a sign allowed before
// them. The lenient reading stops at the first offending character: "2225.78" gives 2225, "$1G"
// gives 1, and "0x" and "$" give 0. "2147483648" keeps nine digits, since the tenth would pass the
// 32-bit maximum.
const IntCase kIntCases[] = {
    {"", -1, 0},
    {"0", 0, 0},
    {"45", 45, 45},
    {"   45", 45, 45},
    {"45 ", -1, 45},  // a trailing blank is an offending character
    {"12a", -1, 12},
    {"a", -1, 0},
    {"-17", -17, -17},
    {"+17", 17, 17},
    {"-", -1, 0},
    {" - 5", -1, 0},
    {"$1F", 31, 31},
    {"x1f", 31, 31},
    {"X10", 16, 16},
    {"0x10", 16, 16},
    {"-$10", -16, -16},
    {"$", -1, 0},
    {"0x", -1, 0},   // the 0 is a number, the x offends
    {"0xG", -1, 0},
    {"$1G", -1, 1},
    {"1.5", -1, 1},
    {"2225.78", -1, 2225},
    {"2400 BAUD,N,8,1", -1, 2400},
    {"2147483647", 2147483647, 2147483647},
    {"-2147483648", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()},
    // Beyond 32 bits: malformed for the strict reading; the lenient one keeps
    // the digits that fit.
    {"2147483648", -1, 214748364},
    {"99999999999", -1, 999999999},
    {"$FFFFFFFF", -1, 0xFFFFFFF},
    {"\t7", 7, 7},
    {"7\r", -1, 7},
};

TEST(TextHelpers, IntegerConversions) {
  for (const auto& c : kIntCases) {
    EXPECT_EQ(strToIntOr(c.text), c.strict) << '"' << c.text << '"';
    EXPECT_EQ(strToIntLenient(c.text), c.lenient) << '"' << c.text << '"';
  }
}

struct FloatCase {
  const char* text;
  double value;
};

// Text beyond the double's range clamps to the largest double with its sign, and tiny values go to
// 0. "nan", "inf" and hex text give 0, and "0.0001e400" is still 1e396, so it clamps.
TEST(TextHelpers, FloatConversionIsAlwaysFinite) {
  const double big = std::numeric_limits<double>::max();
  const FloatCase cases[] = {
      {"", 0},          {"12.5", 12.5},   {"  100", 100},  {"100 dollars", 100}, {"-3.25", -3.25},
      {"1e3", 1000},    {"1e", 1},        {"1e+", 1},      {".5", 0.5},          {"5.", 5},
      {".", 0},         {"-", 0},         {"abc", 0},      {"nan", 0},           {"NaN", 0},
      {"inf", 0},       {"-infinity", 0}, {"1e999", big},  {"-1e999", -big},     {"1e-999", 0},
      {"0e999", 0},     {"0x10", 0},      {"1,000", 1},    {"-0", 0},            {"00012", 12},
      {"0.0001e400", big}, {"12345678901234567890", 12345678901234567890.0},
      {"1e99999999999999999999999", big},
  };
  for (const auto& c : cases) {
    double v = strToFloatLenient(c.text);
    EXPECT_TRUE(std::isfinite(v)) << c.text;
    EXPECT_EQ(v, c.value) << '"' << c.text << '"';
    // Negative zero compares equal to 0, so the sign bit is checked as well; "-0" must give +0.
    EXPECT_FALSE(std::signbit(v) && v == 0) << "negative zero from " << c.text;
  }
}

// Only the integer part of a finite, non-negative value is written; negatives, NaN and infinity
// give "0".
TEST(TextHelpers, BaseDigits) {
  struct Case {
    int base;
    double x;
    const char* digits;
  };
  const Case cases[] = {
      {10, 0, "0"},
      {10, -5, "0"},
      {10, 0.75, "0"},
      {10, 7, "7"},
      {10, 1000, "1000"},  // an exact power
      {10, 1234.99, "1234"},
      {16, 255, "FF"},
      {2, 5, "101"},
      {10, 5e9, "5000000000"},
      {10, 1e21, "1000000000000000000000"},
      {10, 9007199254740993.0, "9007199254740992"},  // the double's own value
      {10, std::nan(""), "0"},
      {10, std::numeric_limits<double>::infinity(), "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(toBaseDigits(c.base, c.x), c.digits) << c.base << " " << c.x;
  // The largest double has 309 integer digits, and all of them are written out.
  EXPECT_EQ(toBaseDigits(10, std::numeric_limits<double>::max()).size(), 309u);
}

TEST(TextHelpers, ThousandsCommas) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},           {"1", "1"},       {"123", "123"},          {"-123", "-123"},
      {"1000", "1,000"},  {"-1234", "-1,234"}, {"-12345", "-12,345"}, {"1234567", "1,234,567"},
      {"-123456", "-123,456"}, {"100000", "100,000"},
  };
  // Commas go every three digits from the right, and the minus sign never counts as a digit, so
  // "-123456" gets one comma.
  for (const auto& [in, out] : cases) EXPECT_EQ(addThousandsCommas(in), out) << in;
}

// Padding is 40 minus half the length, rounded down. So "abc" gets 40 - 1 = 39 blanks, "" gets 40
// and 80 characters get none, while longer text is neither padded nor cut.
TEST(TextHelpers, Centring) {
  EXPECT_EQ(centerText(std::string(80, 'a')), std::string(80, 'a'));
  EXPECT_EQ(centerText("abc"), std::string(39, ' ') + "abc");
  EXPECT_EQ(centerText(""), std::string(40, ' '));
  EXPECT_EQ(centerText(std::string(100, 'a')).size(), 100u);
  EXPECT_EQ(repeatChar('-', 5), "-----");
  EXPECT_EQ(repeatChar('-', 0), "");
  // Negative counts give an empty string.
  EXPECT_EQ(repeatChar('-', -3), "");
  // A byte above 127 repeats like any other.
  EXPECT_EQ(repeatChar('\xC4', 300).size(), 300u);
  EXPECT_EQ(blanks(3), "   ");
  EXPECT_EQ(blanks(-1), "");
}

TEST(TextHelpers, HexDigits) {
  const std::string digits = "0123456789abcdefABCDEF";
  const int values[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 10, 11, 12, 13, 14, 15};
  for (std::size_t i = 0; i < digits.size(); ++i) EXPECT_EQ(hexValue(digits[i]), values[i]) << digits[i];
  // Characters just outside the digit and letter ranges, and a high byte, give -1.
  for (char c : std::string("gG/:@` \xFF")) EXPECT_EQ(hexValue(c), -1) << c;
}

// twoDigits keeps the last two characters and pads a single one with a zero; empty stays empty.
TEST(TextHelpers, TwoDigitsAndDate) {
  EXPECT_EQ(twoDigits("5"), "05");
  EXPECT_EQ(twoDigits("12"), "12");
  EXPECT_EQ(twoDigits("2003"), "03");
  EXPECT_EQ(twoDigits(""), "");
  DoorContextScope context;
  FakeClock clock(2003, 1, 5);
  // dateString reads the context's clock as month/day/two-digit year, so installing a second clock
  // changes the result at once.
  context.context().setClock(&clock);
  EXPECT_EQ(dateString(), "01/05/03");
  FakeClock later(2026, 12, 31);
  context.context().setClock(&later);
  EXPECT_EQ(dateString(), "12/31/26");
}

TEST(TextHelpers, IntToStr) {
  EXPECT_EQ(intToStr(0), "0");
  EXPECT_EQ(intToStr(-42), "-42");
  // The most negative 32-bit value, whose negation doesn't fit in 32 bits, still prints in full.
  EXPECT_EQ(intToStr(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

}  // namespace
