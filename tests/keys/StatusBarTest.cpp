// The sysop's status bar on the local screen model: its four layouts, its
// pages, its clock, and what it leaves alone.
#include <cstdio>

#include "KeysFixture.h"
#include "engine/DoorContext.h"
#include "engine/StatusBar.h"

using namespace engine;

namespace {

using StatusBar = KeysFixture;

// Which rows hold the program and user lines for one style and line kind, their full-row text, and
// the window rows left to the door.
struct LayoutCase {
  const char* name;
  int style;
  CallerLineKind line;
  int programRow, userRow;
  std::string programLine, userLine;  // for style 0 both are row 25
  int windowTop, windowBottom;
};

class StatusLayouts : public KeysFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(StatusLayouts, NormalPageShowsProgramAndUser) {
  const LayoutCase& c = GetParam();
  // The line kind decides the connection text on the program line.
  session().line.kind = c.line;
  useStyle(c.style);
  refreshStatusBar(c.style);
  EXPECT_EQ(rowText(c.programRow), c.programLine);
  EXPECT_EQ(rowText(c.userRow), c.userLine);
  // In these cases the window is the rows the bar leaves free. Style 0 leaves 1-24, style 1 leaves
  // 2-24, style 2 leaves 1-23 and style 3 leaves 3-25.
  EXPECT_EQ(doorContext().console.screen().windowTop(), c.windowTop);
  EXPECT_EQ(doorContext().console.screen().windowBottom(), c.windowBottom);
  // The attribute is background times 16 plus foreground: 1 × 16 + 15 = 0x1F.
  EXPECT_EQ(doorContext().console.screen().cell(2, c.programRow).attr, 0x1F);  // white on blue
}

// Each pair gives a starting column and the text expected there. The field from column 28 is 30
// characters for every line kind: LOCAL gets an extra blank before it, and the serial speed fills
// it to the last column.
const std::string kStyle0Local = placed({{1, "Jane Rider"}, {28, "Meadowlark Run  Node: 3 LOCAL "}, {74, "60:00"}});
const std::string kStyle0Telnet = placed({{1, "Jane Rider"}, {28, "Meadowlark Run Node: 3 TELNET "}, {74, "60:00"}});
const std::string kStyle0Serial = placed({{1, "Jane Rider"}, {28, "Meadowlark Run Node: 3 (38400)"}, {74, "60:00"}});

INSTANTIATE_TEST_SUITE_P(
    Styles, StatusLayouts,
    ::testing::Values(
        LayoutCase{"Style0Local", 0, CallerLineKind::Local, 25, 25, kStyle0Local, kStyle0Local, 1, 24},
        LayoutCase{"Style0Telnet", 0, CallerLineKind::Telnet, 25, 25, kStyle0Telnet, kStyle0Telnet, 1, 24},
        LayoutCase{"Style0Serial", 0, CallerLineKind::Serial, 25, 25, kStyle0Serial, kStyle0Serial, 1, 24},
        LayoutCase{"Style1Local", 1, CallerLineKind::Local, 1, 25,
                   placed({{1, " Meadowlark Run \xB3 Node : 3 ( Local ) "}, {74, "60:00"}}),
                   placed({{1, " Jane Rider \xB3 [F1] = Toggle Help On/Off"}}), 2, 24},
        // Standard I/O and a line the door connects back on carry a socket's bytes.
        LayoutCase{"Style1Stdio", 1, CallerLineKind::Stdio, 1, 25,
                   placed({{1, " Meadowlark Run \xB3 Node : 3 ( Telnet ) "}, {74, "60:00"}}),
                   placed({{1, " Jane Rider \xB3 [F1] = Toggle Help On/Off"}}), 2, 24},
        LayoutCase{"Style1Serial", 1, CallerLineKind::Serial, 1, 25,
                   placed({{1, " Meadowlark Run \xB3 Node : 3 ( Locked @ 38400 )"}, {74, "60:00"}}),
                   placed({{1, " Jane Rider \xB3 [F1] = Toggle Help On/Off"}}), 2, 24},
        LayoutCase{"Style2Telnet", 2, CallerLineKind::Telnet, 25, 24,
                   placed({{1, " Meadowlark Run"}, {30, "Node : 3 ( Telnet ) "}, {74, "60:00"}}),
                   placed({{1, " Jane Rider"}, {55, "[F1] = Toggle Help On/Off"}}), 1, 23},
        LayoutCase{"Style3Serial", 3, CallerLineKind::Serial, 1, 2,
                   placed({{1, " Meadowlark Run"}, {27, "Node : 3 ( Locked @ 38400 )"}, {74, "60:00"}}),
                   placed({{1, " Jane Rider"}, {55, "[F1] = Toggle Help On/Off"}}), 3, 25}),
    [](const auto& param) { return std::string(param.param.name); });

// One page of the bar for one style, and the row that page must fill.
struct PageCase {
  const char* name;
  int style;
  int page;  // 1 help, 2-4 information
  int row;
  std::string expected;
};

class StatusPages : public KeysFixture, public ::testing::WithParamInterface<PageCase> {};

TEST_P(StatusPages, ReplaceTheUserLine) {
  const PageCase& c = GetParam();
  useStyle(c.style);
  refreshStatusBar(c.style);
  // The second refresh is a full second after the first, so it redraws, and the clock has dropped
  // from 60:00 to 59:59.
  clock.advanceMs(1000);
  // Page 1 is the help page, switched on by the toggle before the request.
  if (c.page == 1) toggleStatusHelp();
  requestStatusPage(c.page);
  refreshStatusBar(c.style);
  EXPECT_EQ(rowText(c.row), c.expected);
  EXPECT_EQ(statusPage(), c.page);
}

// Only the style 0 rows carry the clock at column 74. In the other styles these pages replace the
// user line, which lies on a different row from the clock.
INSTANTIATE_TEST_SUITE_P(
    Pages, StatusPages,
    ::testing::Values(
        PageCase{"Style0Help", 0, 1, 25,
                 placed({{1, "[F1] Help [F2] User Info [F3] Prog Info [F7] +5Min [F8] -5Min [F10] Exit"},
                                      {74, "59:59"}})},
        PageCase{"Style0User", 0, 2, 25,
                 placed({{1, "Jane Rider   Dayton, OH  Security: 50"}, {74, "59:59"}})},
        PageCase{"Style0Program", 0, 3, 25,
                 placed({{1, "Meadowlark Run 1.0"}, {36, "Quill Works"}, {74, "59:59"}})},
        PageCase{"Style0EmailAlias", 0, 4, 25,
                 placed({{1, "Jane Rider"}, {25, "jane@example.net    Alias: Filly"}, {74, "59:59"}})},
        PageCase{"Style1Help", 1, 1, 25,
                 placed({{2, "[F2/F3]User Info \xB3 [F4]Prog Info \xB3 [F5]Chat \xB3 [F7]+5Min \xB3 "
                                          "[F8]-5Min \xB3 [F10]Bye"}})},
        PageCase{"Style1User", 1, 2, 25,
                 placed({{1, " Jane Rider \xB3 Dayton, OH "}, {62, "Security Level: 50"}})},
        PageCase{"Style1EmailAlias", 1, 3, 25,
                 placed({{1, " Jane Rider \xB3 jane@example.net "}, {68, "Alias: Filly"}})},
        PageCase{"Style2User", 2, 2, 24,
                 placed({{1, " Jane Rider (Dayton, OH)"}, {62, "Security Level: 50"}})},
        PageCase{"Style3EmailAlias", 3, 3, 2,
                 placed({{1, " Jane Rider (jane@example.net)"}, {68, "Alias: Filly"}})},
        PageCase{"Style3Program", 3, 4, 2,
                 placed({{22, "Meadowlark Run 1.0 Author: Quill Works"}})}),
    [](const auto& param) { return std::string(param.param.name); });

// The name is kept whole at 30 characters. One blank, the name and a three-byte separator take 34
// columns, so 26 of the location's 30 characters fill columns 35-60. The 19-character security
// text then takes columns 61-79; with level 50 it starts at 62.
TEST_F(StatusBar, LongNameAndLocationAreCutBeforeTheSecurityLevel) {
  session().user.userName = std::string(30, 'U');
  session().user.location = std::string(30, 'L');
  session().user.securityLevel = 999;
  requestStatusPage(2);
  useStyle(1);
  refreshStatusBar(1);
  EXPECT_EQ(rowText(25), placed({{1, " " + std::string(30, 'U') + " \xB3 " + std::string(26, 'L')},
                                              {61, "Security Level: 999"}}));
}

// The page-4 line is exactly 80 columns: 30 + 1 + 12 + 9 + 28. The author's name loses two
// characters, and writing column 80 of row 25 must leave row 1 unscrolled.
TEST_F(StatusBar, FullWidthLineOnTheLastRowDoesNotScrollTheScreen) {
  session().engine.programName = std::string(30, 'P');
  session().engine.programVersion = std::string(12, 'V');
  session().engine.programAuthor = std::string(30, 'A');
  useStyle(1);
  refreshStatusBar(1);
  const std::string programLine = rowText(1);
  clock.advanceMs(1000);
  requestStatusPage(4);
  refreshStatusBar(1);
  EXPECT_EQ(rowText(1).substr(0, 70), programLine.substr(0, 70));
  EXPECT_EQ(rowText(25), std::string(30, 'P') + " " + std::string(12, 'V') + " Author: " + std::string(28, 'A'));
}

TEST_F(StatusBar, ClockCountsDownWithoutEverShowingSixtySeconds) {
  session().door.minutesAllowed = 10;
  for (int t = 0; t < 600; ++t) {
    refreshStatusBar(0);
    const int left = 600 - t;
    char expected[16];
    std::snprintf(expected, sizeof expected, "%d:%02d", left / 60, left % 60);
    // Column 74 onward must hold "%d:%02d" padded to seven columns. At t = 0 that is 10:00, at t =
    // 1 it is 9:59, and a seconds field of 60 never appears.
    ASSERT_EQ(rowText(25).substr(73), placed({{1, expected}}).substr(0, 7)) << "at second " << t;
    clock.advanceMs(1000);
  }
}

TEST_F(StatusBar, ClockSitsOnTheProgramLine) {
  session().door.minutesAllowed = 10;
  // The clock is on row 25 for styles 0 and 2 and on row 1 for styles 1 and 3.
  const int clockRow[4] = {25, 1, 25, 1};
  for (int style = 0; style < 4; ++style) {
    useStyle(style);
    clock.advanceMs(1000);
    refreshStatusBar(style);
    // Each style adds one more second, so style s shows 9:(59 − s): 9:59, 9:58, 9:57 and 9:56.
    EXPECT_EQ(screenText(74, clockRow[style], 4), "9:" + std::to_string(60 - 1 - style)) << "style " << style;
  }
}

// A refresh 999 ms after a draw changes nothing. At 1000 ms the bar redraws and shows the new
// name.
TEST_F(StatusBar, DrawsAtMostOncePerClockSecond) {
  refreshStatusBar(0);
  session().user.userName = "Someone Else";
  clock.advanceMs(999);
  refreshStatusBar(0);
  EXPECT_EQ(screenText(1, 25, 10), "Jane Rider");
  clock.advanceMs(1);
  refreshStatusBar(0);
  EXPECT_EQ(screenText(1, 25, 12), "Someone Else");
}

// The information page stays as first drawn, even after a second has passed and the data has
// changed.
TEST_F(StatusBar, PagesOtherThanTheNormalOneAreDrawnOnce) {
  useStyle(1);
  requestStatusPage(2);
  refreshStatusBar(1);
  session().user.location = "Elsewhere";
  clock.advanceMs(1000);
  refreshStatusBar(1);
  // The location starts at column 15, after one blank, the 10-character name and a three-byte
  // separator.
  EXPECT_EQ(screenText(15, 25, 10), "Dayton, OH");
}

class StatusBarLeavesTheDoorAlone : public CallerFixture, public ::testing::WithParamInterface<int> {};

// For each style the refresh sends the caller nothing and keeps the door's cursor and attribute.
TEST_P(StatusBarLeavesTheDoorAlone, NothingSentCursorAndColoursKept) {
  const int style = GetParam();
  useStyle(style);
  doorContext().console.gotoXY(5, 7);
  doorContext().console.attr = 0x1E;
  session().engine.remoteFore = 14;
  session().engine.remoteBack = 1;
  refreshStatusBar(style);
  EXPECT_EQ(callerSaw(), "");
  EXPECT_EQ(doorContext().console.whereX(), 5);
  EXPECT_EQ(doorContext().console.whereY(), 7);
  EXPECT_EQ(doorContext().console.attr, 0x1E);
  // Row 7 of the door's window is screen row 7 + windowTop − 1; under style 1, with windowTop 2,
  // that is row 8.
  EXPECT_TRUE(rowBlank(7 + doorContext().console.screen().windowTop() - 1));
}
INSTANTIATE_TEST_SUITE_P(Styles, StatusBarLeavesTheDoorAlone, ::testing::Values(0, 1, 2, 3));

TEST_F(StatusBar, StyleZeroLeavesTheConsoleInTheCallersColours) {
  useStyle(0);
  doorContext().console.attr = 0x07;
  session().engine.remoteFore = 12;
  session().engine.remoteBack = 0;
  refreshStatusBar(0);
  // The remote colours give 0 × 16 + 12 = 0x0C, replacing the 0x07 set before.
  EXPECT_EQ(doorContext().console.attr, 0x0C);
}

TEST_F(StatusBar, UnknownStyleDrawsStyleZero) {
  // Style 9 is not one of the four, and the row matches the style 0 local one.
  refreshStatusBar(9);
  EXPECT_EQ(rowText(25), kStyle0Local);
}

}  // namespace
