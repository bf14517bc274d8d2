// A short visit of each door through each BBS of today as door-launcher
// --bbs plays it (tools/bbs/BbsProfile.cpp): the caller's screen read back
// through libvterm, nothing stray on it (no telnet bytes, no notes from
// standard error), the door's files afterwards, in the door's own folder
// whatever folder the BBS started it in, and the drop file as that BBS
// writes it. Callers press Enter as CR, CR LF or CR NUL.
//
// Covering set: every profile with both doors, the Enter style turning with
// the profile so that each way of handing over the caller (socket,
// passthru socket, pseudo-terminal, connect-back) meets all three.
#include <gtest/gtest.h>

#include <stdio.h>

#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "BbsVisits.h"
#include "DoorHarness.h"
#include "LedgerFiles.h"
#include "tools/bbs/LoopbackConnection.h"

namespace e2e {
namespace {

// What each BBS writes, as read in its source; kept apart from the
// launcher's table so that a slip there shows here.
struct DropFileCase {
  const char* profile;
  const char* path;    // below the BBS's folder, node 1
  const char* line1;   // comm type
  const char* line2;   // "socket": a descriptor number
  const char* line4;   // the BBS's name and version
  const char* line9;   // for a caller with 30 minutes
  const char* lineEnd;
  bool kills;          // the BBS SIGKILLs the door when the caller leaves
};

const std::vector<DropFileCase>& dropFiles() {
  static const std::vector<DropFileCase> table = {
      {"synchronet-socket", "node1/DOOR32.SYS", "2", "socket", "Synchronet BBS for Linux Version 3.21d", "30", "\n", false},
      {"synchronet-stdio", "node1/DOOR32.SYS", "0", "-1", "Synchronet BBS for Linux Version 3.21d", "30", "\n", false},
      {"mystic", "temp1/door32.sys", "2", "0", "Mystic 1.10 A38", "30", "\n", false},
      {"enigma-socket", "drop/node1/door32.sys", "2", "-1", "Loopback BBS", "546", "\r\n", false},
      {"enigma-stdio", "drop/node1/door32.sys", "0", "0", "Loopback BBS", "546", "\r\n", false},
      {"wwiv-door32", "e/1/temp/door32.sys", "0", "socket", "WWIV 5.9.0", "1740", "\n", false},
      {"wwiv-stdio", "e/1/temp/door32.sys", "0", "socket", "WWIV 5.9.0", "1740", "\n", false},
      {"wwiv-listen", "e/1/temp/door32.sys", "0", "socket", "WWIV 5.9.0", "1740", "\n", true},
      {"talisman", "temp/1/door32.sys", "2", "0", "Talisman", "30", "\n", false},
  };
  return table;
}

enum class Enter { cr, crLf, crNul };
const char* enterName(Enter e) { return e == Enter::cr ? "cr" : e == Enter::crLf ? "crlf" : "crnul"; }
std::string enterBytes(Enter e) {
  return e == Enter::cr ? std::string("\r") : e == Enter::crLf ? std::string("\r\n") : std::string("\r\0", 2);
}

std::string fileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> splitLines(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t next = text.find(end, at);
    if (next == std::string::npos) break;
    lines.push_back(text.substr(at, next - at));
    at = next + end.size();
  }
  return lines;
}

// Nothing of the door's in the BBS's own folder, where WWIV, Mystic and
// Talisman start it.
void expectNothingOfTheDoorIn(const fs::path& bbsRoot) {
  for (const char* name : {"data", "TRACKTOP.ANS", "vl.lck", "guest.usr", "user1"})
    EXPECT_FALSE(fs::exists(bbsRoot / name)) << (bbsRoot / name);
}

using ProfileCase = std::tuple<std::size_t, const char*, Enter>;  // profile, door, Enter

class BbsProfiles : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(BbsProfiles, ACallerVisitsTheDoorAsThatBbsStartsIt) {
  const auto [index, doorName, enter] = GetParam();
  const DropFileCase& expected = dropFiles()[index];
  const auto launcher = launcherBinary();
  const auto door = doorBinary(doorName);
  if (!launcher || !door) GTEST_SKIP() << "the launcher and " << doorName << " are found beside the tests";
  if (!doorKnowsSwitch(*door, 'D')) GTEST_SKIP() << "needs /D, the drop file on the command line";
  const std::string profile = expected.profile;
  if (profile == "synchronet-socket" && !doorKnowsSwitch(*door, 'R'))
    GTEST_SKIP() << "needs /R, the raw socket link";

  DoorFolders folders;
  const bool ledger = std::string(doorName) == "ledger32";
  if (ledger) writeLedgerSetup(folders.door());
  const fs::path base = folders.root() / "bbs";
  RunningLauncher bbs = startLauncher(*launcher, folders.root(),
                                      {"--door", door->string(), "--door-dir", folders.door().string(), "--base",
                                       base.string(), "--bbs", profile, "--name", "Remote Rider", "--minutes", "30",
                                       "--keep-nodes"});
  ASSERT_GT(bbs.port, 0);
  const int line = bbs::connectToLoopback(bbs.port);
  ASSERT_GE(line, 0);
  Caller caller(line, line, true);

  if (ledger)
    ledgerVisit(caller, enterBytes(enter));
  else
    gallopVisit(caller, enterBytes(enter));
  if (HasFatalFailure()) return;
  EXPECT_EQ(bbs.process.waitExit(15000), 0);
  EXPECT_TRUE(caller.pumpUntil(5000, [&] { return caller.closed(); }));

  // Telnet was talked once, by whoever talks it on this BBS; nothing of it,
  // and no note of the door's, reached the screen.
  EXPECT_EQ(caller.commands().size(), 3u);
  EXPECT_EQ(caller.data().find('\xFF'), std::string::npos);
  EXPECT_EQ(caller.data().find(std::string(doorName) + ": "), std::string::npos);

  if (ledger)
    checkLedgerFiles(folders.door());
  else
    checkGallopFiles(folders.door());
  expectNothingOfTheDoorIn(base);

  const std::string drop = fileText(base / expected.path);
  const std::vector<std::string> lines = splitLines(drop, expected.lineEnd);
  ASSERT_EQ(lines.size(), 11u) << expected.path << ":\n" << drop;
  for (const std::string& text : lines) EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
  EXPECT_EQ(lines[0], expected.line1);
  if (std::string(expected.line2) == "socket")
    EXPECT_GE(std::stoi(lines[1]), 3) << lines[1];
  else
    EXPECT_EQ(lines[1], expected.line2);
  EXPECT_EQ(lines[3], expected.line4);
  EXPECT_EQ(lines[8], expected.line9);
  EXPECT_EQ(lines[10], "1");
}

std::string caseName(const ::testing::TestParamInfo<ProfileCase>& info) {
  const auto [index, door, enter] = info.param;
  std::string name = std::string(dropFiles()[index].profile) + "_" + door + "_" + enterName(enter);
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
}

// Each profile with both doors; the Enter style turns with the profile. The
// two ways only one BBS uses (the passthru socket of synchronet-socket, the
// inherited socket of wwiv-door32) get the third style with the guest book.
std::vector<ProfileCase> coveringSet() {
  std::vector<ProfileCase> cases;
  const Enter styles[] = {Enter::cr, Enter::crLf, Enter::crNul};
  for (std::size_t i = 0; i < dropFiles().size(); ++i) {
    cases.emplace_back(i, "ledger32", styles[i % 3]);
    cases.emplace_back(i, "gallop", styles[(i + 1) % 3]);
    const std::string profile = dropFiles()[i].profile;
    if (profile == "synchronet-socket" || profile == "wwiv-door32") cases.emplace_back(i, "ledger32", styles[(i + 2) % 3]);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryBbs, BbsProfiles, ::testing::ValuesIn(coveringSet()), caseName);

// The caller hangs up at the guest book's menu: each BBS ends the door its
// own way (Synchronet's SIGHUP to a Standard I/O door, ENiGMA's SIGHUP with
// the line closed, WWIV's SIGKILL in listen mode, the others' closed line)
// and the door takes it as a hang-up: code 1, which the launcher hands back,
// and nothing half written. A door killed has no code of its own: its files
// tell.
class BbsHangUps : public ::testing::TestWithParam<std::size_t> {};

TEST_P(BbsHangUps, TheCallerHangingUpEndsTheDoorAsThatBbsDoes) {
  const DropFileCase& expected = dropFiles()[GetParam()];
  const auto launcher = launcherBinary();
  const auto door = doorBinary("ledger32");
  if (!launcher || !door) GTEST_SKIP() << "the launcher and ledger32 are found beside the tests";
  if (!doorKnowsSwitch(*door, 'D')) GTEST_SKIP() << "needs /D, the drop file on the command line";
  if (!doorKnowsSwitch(*door, 'R')) GTEST_SKIP() << "needs the raw socket link and SIGHUP as a hang-up";

  DoorFolders folders;
  writeLedgerSetup(folders.door());
  const fs::path base = folders.root() / "bbs";
  RunningLauncher bbs = startLauncher(*launcher, folders.root(),
                                      {"--door", door->string(), "--door-dir", folders.door().string(), "--base",
                                       base.string(), "--bbs", expected.profile, "--name", "Remote Rider"});
  ASSERT_GT(bbs.port, 0);
  const int line = bbs::connectToLoopback(bbs.port);
  ASSERT_GE(line, 0);
  Caller caller(line, line, true);
  STEP(caller, "Copyright (c) Quillona Software", " ");
  ASSERT_TRUE(caller.expect("THE VISITOR LEDGER MAIN MENU")) << caller.screen().dump();
  caller.hangUp();
  const int code = bbs.process.waitExit(15000);
  if (expected.kills)
    EXPECT_NE(code, -1) << "the door was not ended";
  else
    EXPECT_EQ(code, 1);
  EXPECT_FALSE(fs::exists(base / expected.path)) << "the node's folder goes with the caller";
  if (fs::exists(folders.door() / ledger::kIndexFile)) {
    EXPECT_EQ(readGuestIndex(folders.door()).count, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryBbs, BbsHangUps, ::testing::Range<std::size_t>(0, dropFiles().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& param) {
                           std::string name = dropFiles()[param.param].profile;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });


}  // namespace
}  // namespace e2e
