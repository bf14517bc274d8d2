// kit::printf: the format checked while compiling, the text it makes, and
// the bytes that reach the caller and the local screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "KitFixture.h"
#include "kit/Printf.h"

namespace {

using kit::format_detail::formatMatches;

// A format that does not suit its arguments fails to compile in a call such
// as kit::printf("%d", "text"); the checker behind that is tested here.
static_assert(formatMatches<int>("%d"));
// A 16-bit unsigned value is accepted for %u.
static_assert(formatMatches<std::uint16_t>("%u"));
static_assert(formatMatches<const char*, int>("%-30s %d"));
static_assert(formatMatches<std::string>("%20s"));
static_assert(formatMatches<char>("[%c]"));
// %% takes no argument, so an empty argument list matches.
static_assert(formatMatches<>("100%% sure"));
// A char array counts as text, as string literals passed by reference do.
static_assert(formatMatches<char[6]>("%s"));
static_assert(!formatMatches<int>("%s"), "a number is not a text");
static_assert(!formatMatches<const char*>("%d"), "a text is not a number");
static_assert(!formatMatches<int>("%u"), "%u wants an unsigned number");
static_assert(!formatMatches<int>("%c"), "%c wants a character");
// bool and double are refused for %d, even though both convert to int.
static_assert(!formatMatches<bool>("%d"));
static_assert(!formatMatches<double>("%d"));
static_assert(!formatMatches<int>(""), "an argument too many");
static_assert(!formatMatches<>("%d"), "an argument too few");
static_assert(!formatMatches<int>("%x"), "unsupported conversion");
static_assert(!formatMatches<int>("%5.2d"), "no precision");
static_assert(!formatMatches<int>("%+d"), "no other flags");
static_assert(!formatMatches<>("50%"), "a lone percent sign at the end");
static_assert(!formatMatches<int>("%999d"), "a width beyond a line");

// A call compiles only with a constant format: this one is checked here.
template <class... A>
std::string formatted(kit::FormatString<std::type_identity_t<A>...> f, const A&... args) {
  // The trailing empty FormatArg keeps the array from having zero length when no arguments are
  // given, which C++ forbids. The real count goes to formatText separately.
  const kit::FormatArg converted[] = {kit::toFormatArg(args)..., kit::FormatArg{}};
  return kit::formatText(f.text, converted, sizeof...(A));
}

TEST(FormatText, ConversionsWidthsAndAlignment) {
  // %5d pads 7 on the left to five columns ("    7"), and %-5d pads it on the right.
  EXPECT_EQ(formatted("%d|%5d|%-5d|", -42, 7, 7), "-42|    7|7    |");
  // The largest 64-bit unsigned value printed with %d comes out whole, not as a negative number.
  EXPECT_EQ(formatted("%u %d", std::uint16_t{65535}, std::uint64_t{18446744073709551615ull}),
            "65535 18446744073709551615");
  EXPECT_EQ(formatted("%-10s|%10s|", "Jane", std::string("Doe")), "Jane      |       Doe|");
  // The width is only a minimum: a 21-character text under %2s is not cut.
  EXPECT_EQ(formatted("%2s", "longer than the width"), "longer than the width");
  EXPECT_EQ(formatted("%c%c %%", 'o', 'k'), "ok %");
  // A null text pointer prints as nothing.
  EXPECT_EQ(formatted("%s", static_cast<const char*>(nullptr)), "");
}

TEST(FormatText, CallerTextIsNeverAFormat) {
  const std::string callerText = "%s%d%n";
  // The percent signs in an argument are copied as they are, never read as conversions.
  EXPECT_EQ(formatted("%s", callerText), "%s%d%n");
}

class PrintfTest : public KitFixture {};

TEST_F(PrintfTest, SameBytesToTheCallerAndTheLocalScreen) {
  kit::printf("%-30s %d\n\r", "Jane Doe", 12);
  // "%-30s" pads the eight letters of "Jane Doe" with 22 spaces, and " 12" follows, making 33
  // columns.
  const std::string expected = "Jane Doe" + std::string(22, ' ') + " 12";
  EXPECT_EQ(caller.sent(), expected + "\n\r");
  VtermScreen seen;
  // The caller's bytes are run through a terminal emulator, so the test checks what the caller's
  // screen shows, not only the bytes sent.
  seen.feed(caller.sent());
  EXPECT_EQ(seen.text(1, 1, 33), expected);
  EXPECT_EQ(localText(1, 1, 33), expected);
}

TEST_F(PrintfTest, LongOutputIsNotCut) {
  const std::string name(300, 'x');
  kit::printf("%s!", name);
  EXPECT_EQ(caller.sent(), name + "!");
  // 300 x's on an 80-column screen fill rows 1 to 3 (240) and 60 columns of row 4. The '!' lands
  // in column 61 and column 62 stays blank.
  EXPECT_EQ(localText(1, 4, 62), std::string(60, 'x') + "! ");
}

TEST_F(PrintfTest, CursorTakesTheColumnFirst) {
  kit::setCursor(12, 7);
  kit::write("here");
  // setCursor takes the column first, but the ANSI sequence puts the row first: (12, 7) becomes
  // ESC[7;12f.
  EXPECT_EQ(caller.sent(), "\x1b[7;12fhere");
  EXPECT_EQ(localText(12, 7, 4), "here");
}

}  // namespace
