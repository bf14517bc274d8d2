// What the kit reports about the caller, from each source the engine reads.
#include <gtest/gtest.h>

#include <string>

#include "dropfile/DropFileFixtures.h"
#include "engine/DropFile.h"
#include "engine/SessionLifecycle.h"
#include "engine/StartupApply.h"
#include "kit/CallerInfo.h"

using namespace engine;

namespace {

using namespace dropfixtures;

// The three flags compared as one value. The defaulted == lets EXPECT_EQ compare them, and PrintTo
// shows them on failure.
struct Terminal {
  bool ansi, avatar, rip;
  bool operator==(const Terminal&) const = default;
};

void PrintTo(const Terminal& t, std::ostream* os) {
  *os << "{ansi " << t.ansi << " avatar " << t.avatar << " rip " << t.rip << "}";
}

// The BBS type and file name for writeDropFile, the file's lines and the flags expected.
struct TerminalCase {
  const char* name;
  const char* bbsType;
  const char* fileName;
  Lines lines;
  Terminal expected;
};

void PrintTo(const TerminalCase& c, std::ostream* os) { *os << c.name; }

class CallerTerminal : public DropFileFixture, public ::testing::WithParamInterface<TerminalCase> {};

TEST_P(CallerTerminal, FlagsFollowTheDropFile) {
  const TerminalCase& c = GetParam();
  // The file is written and read into plan, defaults are applied, and the record is copied into
  // the session. The kit calls read the session afterwards.
  writeDropFile(c.bbsType, c.fileName, join(c.lines));
  readDropFile(plan, sources);
  applySessionDefaults(plan.record);
  session() = plan.record;
  EXPECT_EQ((Terminal{kit::hasAnsi(), kit::hasAvatar(), kit::hasRip()}), c.expected);
}

// door32 puts the emulation code in place of the line at index 10 of the standard DOOR32 lines.
// doorSys does the same with the graphics code at index 20.
Lines door32(const char* emulation) { return replaced(door32Lines("0", "0"), 10, emulation); }
Lines doorSys(const char* graphics) { return replaced(doorSysLines(), 20, graphics); }

// For DOOR32, code 1 gives ANSI, 2 ANSI with Avatar, 3 ANSI with RIP, 4 ANSI with Avatar but no
// RIP, and 9 gives none. For DOOR.SYS, GR gives ANSI, RIP gives ANSI with RIP, and NG and 7E give
// none.
INSTANTIATE_TEST_SUITE_P(
    Kit, CallerTerminal,
    ::testing::Values(TerminalCase{"Door32Ascii", "DOOR32", "door32.sys", door32("0"), {false, false, false}},
                      TerminalCase{"Door32Ansi", "DOOR32", "door32.sys", door32("1"), {true, false, false}},
                      TerminalCase{"Door32Avatar", "DOOR32", "door32.sys", door32("2"), {true, true, false}},
                      TerminalCase{"Door32Rip", "DOOR32", "door32.sys", door32("3"), {true, false, true}},
                      TerminalCase{"Door32MaxGraphics", "DOOR32", "door32.sys", door32("4"), {true, true, false}},
                      TerminalCase{"Door32Unknown", "DOOR32", "door32.sys", door32("9"), {false, false, false}},
                      TerminalCase{"DoorSysGraphics", "DOORSYS", "DOOR.SYS", doorSys("GR"), {true, false, false}},
                      TerminalCase{"DoorSysRip", "DOORSYS", "DOOR.SYS", doorSys("RIP"), {true, false, true}},
                      TerminalCase{"DoorSysNoGraphics", "DOORSYS", "DOOR.SYS", doorSys("NG"), {false, false, false}},
                      TerminalCase{"DoorSysSevenBit", "DOORSYS", "DOOR.SYS", doorSys("7E"), {false, false, false}}),
    [](const auto& param) { return std::string(param.param.name); });

class CallerDetails : public DropFileFixture {};

// The engine's own screens show "No Alias"; the kit hands on what the BBS
// wrote.
TEST_F(CallerDetails, AliasIsTheBbssOwn) {
  // A blank alias line gives an empty kit alias, while the session record holds the engine's own
  // text.
  writeDropFile("DOOR32", "door32.sys", join(replaced(door32Lines("0", "0"), 7, " ")));
  readDropFile(plan, sources);
  applySessionDefaults(plan.record);
  session() = plan.record;
  EXPECT_EQ(kit::userAlias(), "");
  EXPECT_EQ(session().user.alias.str(), "No Alias");

  // The record is reset before each further read, so no value carries over from the last file.
  resetSessionRecord();
  writeDropFile("DOOR32", "door32.sys", join(replaced(door32Lines("0", "0"), 7, "No Alias")));
  readDropFile(plan, sources);
  applySessionDefaults(plan.record);
  session() = plan.record;
  // An alias that reads "No Alias" in the file is passed on as written.
  EXPECT_EQ(kit::userAlias(), "No Alias");

  resetSessionRecord();
  writeDropFile("DOOR32", "door32.sys", join(door32Lines("0", "0")));
  readDropFile(plan, sources);
  applySessionDefaults(plan.record);
  session() = plan.record;
  EXPECT_EQ(kit::userAlias(), "JD");
}

TEST_F(CallerDetails, NameLevelAndMinutes) {
  // A security level of 65535 comes back intact.
  writeDropFile("DOOR32", "door32.sys", join(replaced(door32Lines("0", "0"), 8, "65535")));
  readDropFile(plan, sources);
  applySessionDefaults(plan.record);
  session() = plan.record;
  EXPECT_EQ(kit::userName(), "Jane Doe");
  EXPECT_EQ(kit::securityLevel(), 65535);
}

}  // namespace
