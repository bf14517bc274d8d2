// Callers whose clients send Enter as CR LF, CR NUL or a lone LF play both
// doors as a CR caller does: the byte after the CR is never taken as the
// next key (which would close a guest's entry at once, or answer the next
// prompt of the game).
#include <gtest/gtest.h>

#include <string>

#include "DoorHarness.h"
#include "GallopFiles.h"
#include "LedgerFiles.h"

namespace e2e {
namespace {

struct EnterCase {
  const char* name;
  std::string enter;
};

void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.name; }

class EnterKinds : public ::testing::TestWithParam<EnterCase> {};

TEST_P(EnterKinds, AGuestRegistersAndReadsAnEntryByNumber) {
  const auto door = doorBinary("ledger32");
  if (!door) GTEST_SKIP() << "ledger32 is not built";
  const std::string enter = GetParam().enter;
  DoorFolders folders;
  writeLedgerSetup(folders.door());

  TelnetDoor run = startTelnetDoor(*door, folders, "Linefeed Lou");
  ASSERT_GE(run.caller, 0);
  Caller caller(run.caller, run.caller, true);
  STEP(caller, "Copyright (c) Quillona Software", " ");
  STEP(caller, "THE VISITOR LEDGER MAIN MENU", "R");
  for (int j = 1; j <= 30; ++j)
    if (j != 2) STEP(caller, "Question " + std::to_string(j) + " of 30", "Lou's answer " + std::to_string(j) + enter);
  STEP(caller, "THE VISITOR LEDGER MAIN MENU", "V");
  STEP(caller, "Enter Guest Number:", "1" + enter);
  ASSERT_TRUE(caller.expect("Viewing Visitor Ledger for Linefeed Lou")) << caller.screen().dump();
  // The entry stays until the caller presses a key of its own.
  caller.pump(500);
  EXPECT_NE(caller.screen().rowContaining("Viewing Visitor Ledger for Linefeed Lou"), 0) << caller.screen().dump();
  EXPECT_EQ(caller.screen().rowContaining("THE VISITOR LEDGER MAIN MENU"), 0) << caller.screen().dump();
  caller.send(" ");
  STEP(caller, "THE VISITOR LEDGER MAIN MENU", "Q");
  EXPECT_EQ(run.process.waitExit(10000), 0);
}

TEST_P(EnterKinds, ABetIsTakenAsTyped) {
  const auto gallop = doorBinary("gallop");
  if (!gallop) GTEST_SKIP() << "GALLOP_BIN is set by ctest";
  DoorFolders folders;
  const RealDoorTime realTime;  // the race must still be running at the hang-up
  TelnetDoor door = startTelnetDoor(*gallop, folders, "Linefeed Lou");
  ASSERT_GE(door.caller, 0);
  Caller caller(door.caller, door.caller, true);
  STEP(caller, "Quillona Software Presents", " ");
  STEP(caller, "Quit Racing", "P");
  STEP(caller, "Today's High", " ");
  STEP(caller, "Place your bet", "25" + GetParam().enter);
  STEP(caller, "Select Horse", "5");
  ASSERT_TRUE(caller.expect("They're OFF")) << caller.screen().dump();
  caller.hangUp();
  EXPECT_EQ(door.process.waitExit(10000), 1);
  // The bet taken is the one typed: 25 dollars, one race.
  const PlayerFile players = readPlayerFile(folders.data() / "Track.Dat");
  const PlayerRecord* me = players.find("Linefeed Lou");
  ASSERT_NE(me, nullptr);
  EXPECT_EQ(me->racesToday, 1);
  EXPECT_DOUBLE_EQ(me->bankroll, 975.0);
}

INSTANTIATE_TEST_SUITE_P(Callers, EnterKinds,
                         ::testing::Values(EnterCase{"CrLf", "\r\n"}, EnterCase{"CrNul", std::string("\r\0", 2)},
                                           EnterCase{"LoneLf", "\n"}, EnterCase{"Cr", "\r"}),
                         [](const ::testing::TestParamInfo<EnterCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace e2e
