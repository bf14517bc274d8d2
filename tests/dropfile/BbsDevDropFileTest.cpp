// BBSDEV.DRP: each of its 19 lines read into what the door keeps, a line the
// door cannot use stopping start-up with its number, and the file found
// through BBSDEV_DRP or /D.
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "DropFileFixtures.h"
#include "support/FakeClock.h"
#include "console/CalendarTime.h"
#include "engine/CommandLine.h"
#include "engine/DropFile.h"
#include "engine/DropFileParsers.h"
#include "engine/IsoInstant.h"
#include "engine/NamedDropFile.h"
#include "engine/StartupApply.h"

using namespace engine;

namespace {

using namespace dropfixtures;

// As ENiGMA½ writes it for a caller on standard I/O.
Lines bbsDevLines() {
  return {"1.0",   "stdio",  "",       "Jos\xC3\xA9", "42",          "132",           "50",
          "Y",     "N",      "1.319",  "",             "IBM437",      "en-US",         "ENiGMA\xC2\xBD BBS 0.5.0-beta",
          "Meadowlark \xC2\xBD", "Pat Keeper", "30", "3", "N"};
}

// Every line ends in CR LF, the last one included, because join puts an LF after each line and
// crlf puts a CR before each LF.
std::string crlfFile(const Lines& lines) { return crlf(join(lines)); }

TEST(BbsDevLines, EachLineReadsAsTheDoorKeepsIt) {
  // An empty stop means the parse succeeded. Only then is bbsDev filled, which is why the next two
  // asserts must hold before any dereference.
  const DropFileFields f = parseBbsDev(crlfFile(bbsDevLines()));
  ASSERT_EQ(f.stop, "");
  ASSERT_TRUE(f.bbsDev);
  const BbsDevFields& d = *f.bbsDev;
  EXPECT_EQ(d.commType, "stdio");
  EXPECT_EQ(d.commParam, "");
  // A one-word alias fills alias, userName and firstName. A two-word alias splits into first and
  // last names, as a case below shows.
  EXPECT_EQ(f.alias, "Jos\x82");  // UTF-8 in, code page 437 out
  EXPECT_EQ(f.userName, "Jos\x82");
  EXPECT_EQ(f.firstName, "Jos\x82");
  EXPECT_EQ(d.userKey, "42");
  EXPECT_EQ(d.columns, 132);
  EXPECT_EQ(d.rows, 50);
  EXPECT_EQ(f.ansi, true);
  EXPECT_EQ(f.rip, false);
  EXPECT_EQ(d.ctermVersion, "1.319");
  EXPECT_FALSE(d.logoff);
  EXPECT_FALSE(d.utf8);
  EXPECT_EQ(d.language, "en-US");
  EXPECT_EQ(d.bbsSoftware, "ENiGMA\xC2\xBD BBS 0.5.0-beta");
  EXPECT_EQ(f.bbsName, "Meadowlark \xAB");
  EXPECT_EQ(f.sysopNameIfNone, "Pat Keeper");
  EXPECT_EQ(f.securityLevel, 30);
  EXPECT_EQ(f.node, 3);
  EXPECT_FALSE(d.localDisplay);
}

// One line changed: what it then reads as.
struct LineCase {
  const char* label;
  std::size_t line;
  std::string value;
  std::function<bool(const DropFileFields&)> check;
};

TEST(BbsDevLines, ValuesEachLineTakes) {
  const std::vector<LineCase> cases = {
      {"a later 1.x version", 1, "1.7", [](auto& f) { return f.stop.empty(); }},
      {"socket and its descriptor", 2, "socket",
       [](auto& f) { return f.bbsDev->commType == "socket"; }},
      {"an alias cut to its field", 4, std::string(25, 'A'), [](auto& f) { return *f.alias == std::string(20, 'A'); }},
      {"a two-word alias", 4, "Remote Rider",
       [](auto& f) { return *f.firstName == "Remote" && *f.lastName == "Rider"; }},
      {"RIP", 9, "Y", [](auto& f) { return *f.rip; }},
      {"no ANSI", 8, "N", [](auto& f) { return !*f.ansi; }},
      {"no CTerm", 10, "", [](auto& f) { return f.bbsDev->ctermVersion.empty(); }},
      {"logoff in UTC", 11, "2026-12-17T06:30:00.000Z",
       [](auto& f) { return f.bbsDev->logoff == IsoInstant{2026, 12, 17, 6, 30, 0, true, 0}; }},
      {"UTF-8", 12, "UTF-8", [](auto& f) { return f.bbsDev->utf8; }},
      {"utf-8 in any letter case", 12, "utf-8", [](auto& f) { return f.bbsDev->utf8; }},
      {"cp437 alias", 12, "CP437", [](auto& f) { return f.stop.empty() && !f.bbsDev->utf8; }},
      {"a language with region and script", 13, "sr-Latn-RS", [](auto& f) { return f.stop.empty(); }},
      {"sysop", 17, "sysop", [](auto& f) { return *f.securityLevel == 65535; }},
      {"cosysop", 17, "cosysop", [](auto& f) { return *f.securityLevel == 65534; }},
      {"level 0", 17, "0", [](auto& f) { return *f.securityLevel == 0; }},
      {"sysop-side display asked", 19, "Y", [](auto& f) { return f.bbsDev->localDisplay; }},
      {"empty BBS name", 15, "", [](auto& f) { return f.stop.empty() && !f.bbsName; }},
  };
  for (const LineCase& c : cases) {
    Lines lines = replaced(bbsDevLines(), c.line, c.value);
    if (c.line == 2) lines[2] = "7";
    const DropFileFields f = parseBbsDev(crlfFile(lines));
    EXPECT_EQ(f.stop, "") << c.label;
    // check runs only after a clean parse, because it dereferences fields that a stop can leave
    // empty.
    if (f.stop.empty()) {
      EXPECT_TRUE(c.check(f)) << c.label;
    }
  }
}

TEST(BbsDevLines, ExtraLinesOfALaterVersionAndLfEndsAreRead) {
  Lines lines = bbsDevLines();
  // A 20th line, as a later 1.x version may add, is ignored rather than refused.
  lines.push_back("something 1.1 adds");
  EXPECT_EQ(parseBbsDev(crlfFile(lines)).stop, "");
  // Without crlf the lines end in a bare LF, which the reader must also take.
  EXPECT_EQ(parseBbsDev(join(bbsDevLines())).stop, "");
}

struct StopCase {
  const char* label;
  std::size_t line;
  std::string value;
  // This holds only the start of the expected stop text, because some messages go on past what the
  // test pins down.
  const char* stop;  // the start of the stop's text
};

// A field the door cannot use stops start-up naming the line.
TEST(BbsDevLines, AFieldTheDoorCannotUseIsAStopNamingTheLine) {
  const std::vector<StopCase> cases = {
      {"another major version", 1, "2.0", "line 1 (format version) is 2.0"},
      {"no version", 1, "one", "line 1 (format version) is 'one'"},
      {"a byte-order mark", 1, "\xEF\xBB\xBF" "1.0", "line 1 (format version)"},
      {"no alias", 4, "", "line 4 (alias) is empty"},
      {"an alias that is not UTF-8", 4, "Jos\x82", "line 4 (alias) is not UTF-8"},
      {"an overlong UTF-8 form", 4, "A\xC0\xAF", "line 4 (alias) is not UTF-8"},
      {"a control character", 4, "Bad\x1B[2J", "line 4 (alias) holds a control character"},
      {"no glyph in code page 437", 4, "\xE6\x9D\xB1", "line 4 (alias) holds a character code page 437"},
      {"no user key", 5, "", "line 5 (user key) is empty"},
      {"no columns", 6, "", "line 6 (terminal columns) is ''"},
      {"zero columns", 6, "0", "line 6 (terminal columns) is '0'"},
      {"rows with a blank", 7, "25 ", "line 7 (terminal rows) is '25 '"},
      {"ANSI in lower case", 8, "y", "line 8 (ANSI) is 'y', not Y or N"},
      {"RIP empty", 9, "", "line 9 (RIP) is '', not Y or N"},
      {"a CTerm version of words", 10, "CTerm 1", "line 10 (CTerm version)"},
      {"logoff not ISO 8601", 11, "12/17/26 06:30", "line 11 (time of logoff)"},
      {"logoff on a day that does not exist", 11, "2026-02-30T06:30:00Z", "line 11 (time of logoff)"},
      {"another character set", 12, "windows-1252", "line 12 (character set) is 'windows-1252'"},
      {"no character set", 12, "", "line 12 (character set) is ''"},
      {"no language", 13, "", "line 13 (language) is ''"},
      {"a language in words", 13, "English (US)", "line 13 (language)"},
      {"a BBS name with no glyph", 15, "\xF0\x9F\x90\x8E", "line 15 (BBS name) holds a character"},
      {"an access word", 17, "admin", "line 17 (access level) is 'admin'"},
      {"a level past 16 bits", 17, "65536", "line 17 (access level)"},
      {"a negative level", 17, "-1", "line 17 (access level)"},
      {"no node", 18, "", "line 18 (node) is ''"},
      {"the last flag empty", 19, "", "line 19 (sysop-side display) is ''"},
  };
  for (const StopCase& c : cases) {
    const DropFileFields f = parseBbsDev(crlfFile(replaced(bbsDevLines(), c.line, c.value)));
    // rfind with position 0 can only match at the very start, so this is a prefix test that yields
    // npos, not 0, on any mismatch.
    EXPECT_EQ(f.stop.rfind(c.stop, 0), 0u) << c.label << ": " << f.stop;
  }
  Lines shortFile = bbsDevLines();
  shortFile.resize(12);
  EXPECT_EQ(parseBbsDev(crlfFile(shortFile)).stop, "has 12 lines: line 13 (language) is missing");
  EXPECT_EQ(parseBbsDev("").stop, "has 0 lines: line 1 (format version) is missing");
}

TEST(IsoInstantText, FormsReadAndRefused) {
  // The fields are date, time, whether a zone was given, and the offset in minutes. For example,
  // -0530 is -(5×60+30) = -330. Fractions of a second are dropped, and seconds may be left out.
  // Both February 29 cases check that leap years are handled. Hour 24, a space instead of T, an
  // unknown zone letter, a one-digit offset and trailing text are all refused.
  const std::pair<const char*, std::optional<IsoInstant>> cases[] = {
      {"2026-12-17T06:30:00Z", IsoInstant{2026, 12, 17, 6, 30, 0, true, 0}},
      {"2026-12-17T06:30Z", IsoInstant{2026, 12, 17, 6, 30, 0, true, 0}},
      {"2026-12-17T06:30:15.250Z", IsoInstant{2026, 12, 17, 6, 30, 15, true, 0}},
      {"2026-12-17T07:30:00+01:00", IsoInstant{2026, 12, 17, 7, 30, 0, true, 60}},
      {"2026-12-17T01:00:00-0530", IsoInstant{2026, 12, 17, 1, 0, 0, true, -330}},
      {"2026-12-17T06:30:00", IsoInstant{2026, 12, 17, 6, 30, 0, false, 0}},
      {"2028-02-29T00:00:00Z", IsoInstant{2028, 2, 29, 0, 0, 0, true, 0}},
      {"2026-02-29T00:00:00Z", std::nullopt},
      {"2026-12-17", std::nullopt},
      {"2026-12-17 06:30:00Z", std::nullopt},
      {"2026-12-17T24:00:00Z", std::nullopt},
      {"2026-12-17T06:30:00Q", std::nullopt},
      {"2026-12-17T06:30:00+1", std::nullopt},
      {"2026-12-17T06:30:00Z ", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(parseIsoInstant(text), expected) << text;
}

TEST(IsoInstantText, MinutesUntilTheInstantFromTheLocalClock) {
  // The local clock is set to 06:00 UTC on the same day, so each case below measures from that
  // instant.
  const std::time_t start = static_cast<std::time_t>(secondsSinceEpoch(*parseIsoInstant("2026-12-17T06:00:00Z")));
  const console::LocalTime now = console::localTimeFrom(*std::localtime(&start), 0);
  // Partial minutes are cut off, so 06:30:59 gives 30 and 30 seconds gives 0. 07:30+01:00 is the
  // same instant as 06:30Z. A past time gives 0. A time a year ahead is capped at 65535. One day
  // ahead gives 1440.
  const std::pair<const char*, int> cases[] = {
      {"2026-12-17T06:30:00Z", 30},      {"2026-12-17T06:30:59Z", 30},   {"2026-12-17T07:30:00+01:00", 30},
      {"2026-12-17T06:00:30Z", 0},       {"2026-12-17T05:00:00Z", 0},    {"2027-12-17T06:00:00Z", 65535},
      {"2026-12-18T06:00:00Z", 24 * 60},
  };
  for (const auto& [text, minutes] : cases) EXPECT_EQ(minutesUntil(*parseIsoInstant(text), now), minutes) << text;
  // With no zone, the time is this machine's own.
  std::tm local = *std::localtime(&start);
  char text[32];
  // The start instant is written in local time with no zone, so it reads back as now and gives 0
  // minutes.
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  EXPECT_EQ(minutesUntil(*parseIsoInstant(text), now), 0) << text;
}

class BbsDevStart : public DropFileFixture {
 protected:
  // The file written as BBSDEV.DRP in the test's folder and named as /D
  // would name it; the stop's message if start-up stopped.
  int start(const Lines& lines, bool lineNamed = false) {
    // The tests expect -1 when start-up goes on and 0 when it stops, with the stop's text left in
    // messages.
    dir.write("BBSDEV.DRP", crlfFile(lines));
    return planned([&] {
      // The path follows /D with no space, which is how the command line is expected to name the
      // drop file.
      applyCommandLine(plan, parseCommandLineArguments({"/D" + dir.path() + "BBSDEV.DRP"}));
      if (lineNamed) plan.record.line = {CallerLineKind::Stdio, 0, 0, true};
      // The config file is read only if the command line did not already stop start-up.
      if (!plan.stop) readConfigFile(plan, sources);
    });
  }
};

TEST_F(BbsDevStart, StandardIoCallerWithTheTerminalAndNoTimeLimit) {
  ASSERT_EQ(start(bbsDevLines()), -1) << messages;
  EXPECT_EQ(plan.record.line.kind, CallerLineKind::Stdio);
  EXPECT_EQ(plan.record.engine.terminalColumns, 132);
  EXPECT_EQ(plan.record.engine.terminalRows, 50);
  EXPECT_EQ(plan.record.door.minutesAllowed, 65535);  // start-up holds it at the door's longest visit
  EXPECT_FALSE(plan.record.engine.utf8);
  EXPECT_EQ(plan.record.user.alias.str(), "Jos\x82");
  EXPECT_EQ(plan.record.door.sysopName.str(), "Pat Keeper");
  EXPECT_EQ(plan.record.door.node, 3);
}

TEST_F(BbsDevStart, LocalAndUtf8AndTheTimeOfLogoff) {
  // With the fake clock at 10:00:00 local time and logoff at 10:45:59 with no zone, the visit gets
  // 45 whole minutes.
  FakeClock clock(2026, 12, 16, 10, 0, 0);
  doorContext().setClock(&clock);
  Lines lines = replaced(replaced(replaced(bbsDevLines(), 2, "local"), 12, "UTF-8"), 11, "2026-12-16T10:45:59");
  ASSERT_EQ(start(lines), -1) << messages;
  EXPECT_TRUE(isLocal(plan.record.line));
  EXPECT_TRUE(plan.record.engine.utf8);
  EXPECT_EQ(plan.record.door.minutesAllowed, 45);
  // The clock is cleared so that later tests go back to the real one.
  doorContext().setClock(nullptr);
}

TEST_F(BbsDevStart, TheCommandLinesLineWinsOverLinesTwoAndThree) {
  ASSERT_EQ(start(replaced(replaced(bbsDevLines(), 2, "fossil"), 3, "0"), true), -1) << messages;
  EXPECT_EQ(plan.record.line.kind, CallerLineKind::Stdio);
}

TEST_F(BbsDevStart, LinesTwoAndThreeTheDoorCannotUseStopIt) {
  const std::vector<std::tuple<const char*, const char*, const char*>> cases = {
      {"fossil", "0", "line 2 (communication type) is 'fossil'"},
      {"stdio", "0", "line 3 (communication parameter) must be empty for stdio"},
      {"socket", "", "line 3 (communication parameter) is ''"},
      {"socket", "x5", "line 3 (communication parameter) is 'x5'"},
      {"socket", "987", "line 3 (communication parameter): descriptor 987 is not open"},
  };
  for (const auto& [type, param, stop] : cases) {
    // plan is reused across the loop, so the session record is reset before each start.
    resetSessionRecord();
    EXPECT_EQ(start(replaced(replaced(bbsDevLines(), 2, type), 3, param)), 0) << type;
    // Each stop message names the file first, then the line and its problem.
    EXPECT_NE(messages.find(std::string("BBSDEV.DRP ") + stop), std::string::npos) << messages;
  }
}

TEST_F(BbsDevStart, ABadFieldStopsWithTheFileAndTheLine) {
  EXPECT_EQ(start(replaced(bbsDevLines(), 8, "maybe")), 0);
  // The full message is the error prefix, the full path of the file, the line's text, a closing
  // exclamation mark and CR LF.
  EXPECT_EQ(messages, "\a\a\xFE ERROR: " + dir.path() + "BBSDEV.DRP" +
                          " line 8 (ANSI) is 'maybe', not Y or N!\r\n");
}

// BBSDEV_DRP names the file as /D would; /D wins when both are there.
TEST(BbsDevVariable, NamesTheDropFileUnlessDDoes) {
  CommandLineSettings none = parseCommandLineArguments({});
  // The variable's path is split into a folder that keeps its trailing slash and a file name. That
  // choice of type counts as an argument, so noArguments goes false.
  takeBbsDevVariable(none, "/bbs/drop/node1/BBSDEV.DRP");
  EXPECT_FALSE(none.noArguments);
  EXPECT_EQ(none.bbsType, "BBSDEV");
  EXPECT_EQ(none.dropPath, "/bbs/drop/node1/");
  EXPECT_EQ(none.dropFileName, "BBSDEV.DRP");

  CommandLineSettings named = parseCommandLineArguments({"/D/bbs/door32.sys", "/I"});
  takeBbsDevVariable(named, "/bbs/drop/node1/bbsdev.drp");
  // When /D already names a drop file, the variable changes nothing.
  EXPECT_EQ(named.bbsType, "DOOR32");

  CommandLineSettings unset = parseCommandLineArguments({});
  // Both an unset variable and an empty one leave the settings untouched.
  takeBbsDevVariable(unset, nullptr);
  EXPECT_TRUE(unset.noArguments);
  takeBbsDevVariable(unset, "");
  EXPECT_TRUE(unset.noArguments);

  CommandLineSettings other = parseCommandLineArguments({"/N2"});
  takeBbsDevVariable(other, "/bbs/drop/node1/DOOR32.SYS");
  // A path naming some other file, or a bare folder, is reported in problem instead of being used.
  EXPECT_EQ(other.problem, "\a\a\xFE ERROR: BBSDEV_DRP names 'DOOR32.SYS', not a BBSDEV.DRP!\n\r");
  CommandLineSettings folder = parseCommandLineArguments({"/N2"});
  takeBbsDevVariable(folder, "/Doors/drop/node1/");
  EXPECT_EQ(folder.problem, "\a\a\xFE ERROR: BBSDEV_DRP names no drop file: '/Doors/drop/node1/'!\n\r");
}

TEST(BbsDevVariable, DNamesItInAnyLetterCase) {
  EXPECT_EQ(dropFileTypeForName("BBSDEV.DRP"), "BBSDEV");
  EXPECT_EQ(dropFileTypeForName("bbsdev.drp"), "BBSDEV");
  // The name must match whole, in any letter case, so an extra suffix gives no type.
  EXPECT_EQ(dropFileTypeForName("BBSDEV.DRP.old"), "");
}

TEST(Utf8KeysSwitch, KIsReadAndLeavesOutputAlone) {
  // /K affects key input only: utf8 stays false, and without /K utf8Keys is off.
  const CommandLineSettings s = parseCommandLineArguments({"/K", "/I"});
  EXPECT_TRUE(s.utf8Keys);
  EXPECT_FALSE(s.utf8);
  EXPECT_FALSE(parseCommandLineArguments({"/I"}).utf8Keys);
}

}  // namespace
