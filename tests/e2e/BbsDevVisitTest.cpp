// ENiGMA½ handing the door BBSDEV.DRP (door-launcher --bbs enigma-bbsdev):
// the door started with no switches at all finds the file through
// BBSDEV_DRP, and a caller visits both doors. And the caller's keys in UTF-8
// on ENiGMA½, which converts only the door's output: with /K an "é" is one
// code page 437 byte in the guest book; without it a code page 437 caller's
// "é" stays his.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "DoorHarness.h"
#include "GallopFiles.h"
#include "LedgerFiles.h"
#include "tools/bbs/LoopbackConnection.h"

namespace e2e {
namespace {

std::string fileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Visit {
  RunningLauncher bbs;
  int line = -1;
};

Visit startVisit(const fs::path& launcher, const fs::path& door, DoorFolders& folders, const char* profile,
                 const std::vector<std::string>& doorArgs) {
  std::vector<std::string> args = {"--door", door.string(), "--door-dir", folders.door().string(), "--base",
                                   (folders.root() / "bbs").string(), "--bbs", profile, "--name",
                                   "Remote Rider", "--minutes", "30", "--keep-nodes"};
  if (!doorArgs.empty()) {
    args.push_back("--");
    args.insert(args.end(), doorArgs.begin(), doorArgs.end());
  }
  Visit v;
  v.bbs = startLauncher(launcher, folders.root(), args);
  if (v.bbs.port > 0) v.line = bbs::connectToLoopback(v.bbs.port);
  return v;
}

// Signs the guest book with the first answer as given, the rest plain.
void signGuestBook(Caller& caller, const std::string& firstAnswer, const std::string& enter) {
  STEP(caller, "Copyright (c) Quillona Software", " ");
  STEP(caller, "THE VISITOR LEDGER MAIN MENU", "R");
  STEP(caller, "Question 1 of 30", firstAnswer + enter);
  for (int j = 3; j <= 30; ++j) STEP(caller, "Question " + std::to_string(j) + " of 30", "Answer " + std::to_string(j) + enter);
  STEP(caller, "THE VISITOR LEDGER MAIN MENU", "Q");
}

using VisitCase = std::tuple<const char*, const char*>;  // door, Enter: cr, crlf or crnul

std::string enterBytes(const std::string& name) {
  return name == "cr" ? std::string("\r") : name == "crlf" ? std::string("\r\n") : std::string("\r\0", 2);
}

class BbsDevVisit : public ::testing::TestWithParam<VisitCase> {};

TEST_P(BbsDevVisit, TheDoorWithNoSwitchesReadsTheFileTheVariableNames) {
  const auto [doorName, enterName] = GetParam();
  const std::string enter = enterBytes(enterName);
  const auto launcher = launcherBinary();
  const auto door = doorBinary(doorName);
  if (!launcher || !door) GTEST_SKIP() << "the launcher and " << doorName << " are found beside the tests";
  DoorFolders folders;
  const bool ledger = std::string(doorName) == "ledger32";
  if (ledger) writeLedgerSetup(folders.door());
  Visit v = startVisit(*launcher, *door, folders, "enigma-bbsdev", {});
  ASSERT_GE(v.line, 0);
  Caller caller(v.line, v.line, true);

  if (ledger) {
    signGuestBook(caller, "Answer 1", enter);
  } else {
    STEP(caller, "Quillona Software Presents", " ");
    STEP(caller, "Quit Racing", "P");
    STEP(caller, "Today's High", " ");
    STEP(caller, "Place your bet", "10" + enter);
    STEP(caller, "Select Horse to bet on", "3");
    ASSERT_TRUE(caller.expect("Race Again", 90000)) << caller.screen().dump();
    caller.send("N");
    STEP(caller, "Quit to BBS", "Q");
  }
  if (HasFatalFailure()) return;
  EXPECT_EQ(v.bbs.process.waitExit(15000), 0);
  EXPECT_EQ(caller.data().find(std::string(doorName) + ": "), std::string::npos);

  if (ledger) {
    EXPECT_EQ(readGuestIndex(folders.door()).entry(1), "Remote Rider");
    EXPECT_EQ(readGuestRecord(folders.door(), 1).answers[30], "Answer 30");
  } else {
    const PlayerFile players = readPlayerFile(folders.door() / "data" / "Track.Dat");
    const PlayerRecord* me = players.find("Remote Rider");
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->racesToday, 1);
  }

  // As ENiGMA½ writes it: 19 lines, CR LF, the caller on standard I/O.
  const std::string drop = fileText(folders.root() / "bbs" / "drop" / "node1" / "BBSDEV.DRP");
  std::vector<std::string> lines;
  for (std::size_t at = 0, next; (next = drop.find("\r\n", at)) != std::string::npos; at = next + 2)
    lines.push_back(drop.substr(at, next - at));
  ASSERT_EQ(lines.size(), 19u) << drop;
  EXPECT_EQ(lines[0], "1.0");
  EXPECT_EQ(lines[1], "stdio");
  EXPECT_EQ(lines[3], "Remote Rider");
  EXPECT_EQ(lines[11], "IBM437");
  EXPECT_EQ(lines[17], "1");
}

INSTANTIATE_TEST_SUITE_P(EnigmaBbsDev, BbsDevVisit,
                         ::testing::Values(VisitCase{"ledger32", "cr"}, VisitCase{"gallop", "crlf"},
                                           VisitCase{"ledger32", "crnul"}),
                         [](const auto& testCase) {
                           return std::string(std::get<0>(testCase.param)) + "_" + std::get<1>(testCase.param);
                         });

// The keys as the caller's terminal sends them, the switches the sysop gave,
// and the answer the guest book keeps.
struct KeysCase {
  const char* label;
  std::vector<std::string> doorArgs;
  std::string typed;
  std::string kept;
};

void PrintTo(const KeysCase& c, std::ostream* os) { *os << c.label; }

class Utf8Keys : public ::testing::TestWithParam<KeysCase> {};

TEST_P(Utf8Keys, AnAccentedAnswerIsKeptAsOneCodePage437Byte) {
  const KeysCase& c = GetParam();
  const auto launcher = launcherBinary();
  const auto door = doorBinary("ledger32");
  if (!launcher || !door) GTEST_SKIP() << "the launcher and ledger32 are found beside the tests";
  DoorFolders folders;
  writeLedgerSetup(folders.door());
  Visit v = startVisit(*launcher, *door, folders, "enigma-stdio", c.doorArgs);
  ASSERT_GE(v.line, 0);
  Caller caller(v.line, v.line, true);
  signGuestBook(caller, c.typed, "\r");
  if (HasFatalFailure()) return;
  EXPECT_EQ(v.bbs.process.waitExit(15000), 0);
  EXPECT_EQ(readGuestRecord(folders.door(), 1).answers[1], c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    BbsConvertsOnlyOutput, Utf8Keys,
    ::testing::Values(KeysCase{"utf8_caller_with_K", {"/K"}, "Ren\xC3\xA9", "Ren\x82"},
                      KeysCase{"cp437_caller_without_K", {}, "Ren\x82", "Ren\x82"}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

#undef STEP

}  // namespace
}  // namespace e2e
