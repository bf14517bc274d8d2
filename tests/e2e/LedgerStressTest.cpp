// Eight real ledger32 nodes on one guest book at the same time: each caller
// registers and edits their entry while the sysop deletes old guests through
// the door's sysop menu on a ninth. No registration may be lost, no two
// guests may share a number, and no file may be left short.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "DoorHarness.h"
#include "LedgerFiles.h"
#include "guestbook/GuestBook.h"
#include "tools/bbs/LoopbackConnection.h"

namespace e2e {
namespace {

constexpr int kNodes = 8;
constexpr int kOldGuests = 20;
constexpr int kDeleted = 10;  // guests 1 to 10 are deleted during the run
constexpr int kSysopLevel = 200;  // writeLedgerSetup's sysop.cfg

std::string nameOf(int node) { return "Caller On Node " + std::to_string(node); }
std::string lastAnswerOf(int node) { return std::string(69, static_cast<char>('a' + node)) + std::to_string(node); }

// Writes the old guests through the file layer, as earlier callers left them.
void seedBook(const fs::path& door) {
  ledger::LedgerFolder folder{door.string()};
  ledger::GuestIndex index;
  for (int n = 1; n <= kOldGuests; ++n)
    ASSERT_TRUE(ledger::registerGuest(folder, "Old Guest " + std::to_string(n), index).ok());
}

struct NodeRun {
  DoorProcess process;
  int caller = -1;
};

// The door on its own node for one caller, as the BBS starts it.
NodeRun startNode(const fs::path& binary, const DoorFolders& folders, int node, const std::string& name,
                  int securityLevel, std::string& failure) {
  NodeRun run;
  const bbs::LoopbackConnection line = bbs::openLoopbackConnection();
  if (line.accepted < 0) {
    failure = "no connection";
    return run;
  }
  CallInfo call;
  call.handle = line.accepted;
  call.name = name;
  call.node = node;
  call.securityLevel = securityLevel;
  const bbs::NodeFolder nodeFolder(folders.root() / ("node" + std::to_string(node)), folders.door());
  if (const auto problem = nodeFolder.write(call)) {
    failure = *problem;
    close(line.accepted);
    close(line.caller);
    return run;
  }
  DoorStart start = folders.doorStart(binary, nodeFolder.doorArguments(call));
  start.keepOpen = line.accepted;
  start.log = nodeFolder.dir() / "door.log";
  run.process = DoorProcess::start(start);
  close(line.accepted);
  run.caller = line.caller;
  return run;
}

// Keys once text shows; the first failure is kept and the rest skipped.
auto stepper(Caller& caller, int node, std::string& failure) {
  return [&caller, node, &failure](const std::string& waitFor, const std::string& keys) {
    if (!failure.empty()) return;
    if (!caller.expect(waitFor, 15000)) {
      failure = "node " + std::to_string(node) + " never showed \"" + waitFor + "\":\n" + caller.screen().dump();
      return;
    }
    caller.send(keys);
  };
}

// One caller's whole visit on their node: register, edit item 20, quit.
void visit(const fs::path& binary, const DoorFolders& folders, int node, std::string& failure) {
  NodeRun run = startNode(binary, folders, node, nameOf(node), 100, failure);
  if (run.caller < 0) return;
  Caller caller(run.caller, run.caller, true);
  auto step = stepper(caller, node, failure);
  step("Copyright (c) Quillona Software", " ");
  step("MAIN MENU", "R");
  for (int j = 1; j <= 30; ++j)
    if (j != 2) step("Question " + std::to_string(j) + " of 30", "N" + std::to_string(node) + "Q" + std::to_string(j) + "\r");
  step("MAIN MENU", "E");
  step("Modifying Visitor Ledger for " + nameOf(node), "20\r");
  step(questionText(30), lastAnswerOf(node) + "\r");
  step("20 Topic 30: " + lastAnswerOf(node).substr(0, 10), "\r");
  step("MAIN MENU", "Q");
  const int code = run.process.waitExit(15000);
  if (failure.empty() && code != 0) failure = "node " + std::to_string(node) + " ended with " + std::to_string(code);
}

// The sysop on their node: Z, then D and a guest number for each old guest
// to go.
void sysopDeletes(const fs::path& binary, const DoorFolders& folders, int node, std::string& failure) {
  NodeRun run = startNode(binary, folders, node, "Sysop Of The Board", kSysopLevel, failure);
  if (run.caller < 0) return;
  Caller caller(run.caller, run.caller, true);
  auto step = stepper(caller, node, failure);
  step("Copyright (c) Quillona Software", " ");
  step("[Z] - Sysop Menu", "Z");
  for (int n = 1; n <= kDeleted; ++n) {
    step("[D]", "D");
    step("Enter Guest Number:", std::to_string(n) + "\r");
    step("Do you really want to delete Old Guest " + std::to_string(n) + "?", "Y");
  }
  step("[D]", "Q");
  step("MAIN MENU", "Q");
  const int code = run.process.waitExit(15000);
  if (failure.empty() && code != 0) failure = "the sysop's node ended with " + std::to_string(code);
}

TEST(LedgerStress, EightNodesRegisterAndEditWhileTheSysopDeletes) {
  const auto door = doorBinary("ledger32");
  if (!door) GTEST_SKIP() << "ledger32 is not built";
  DoorFolders folders;
  writeLedgerSetup(folders.door());
  seedBook(folders.door());

  std::vector<std::string> failures(kNodes + 1);
  std::vector<std::thread> callers;
  for (int node = 1; node <= kNodes; ++node)
    callers.emplace_back([&, node] { visit(*door, folders, node, failures[static_cast<std::size_t>(node)]); });
  // The sysop, on another node, deletes old guests meanwhile through the
  // door's own sysop menu.
  std::string sysopFailure;
  std::thread sysop([&] { sysopDeletes(*door, folders, kNodes + 1, sysopFailure); });
  for (std::thread& t : callers) t.join();
  sysop.join();
  for (const std::string& f : failures) EXPECT_EQ(f, "");
  EXPECT_EQ(sysopFailure, "");

  const ledger::GuestIndex index = readGuestIndex(folders.door());
  std::map<std::string, int> numberOf;
  for (int n = 1; n <= index.count; ++n) {
    const ledger::GuestRecord record = readGuestRecord(folders.door(), n);
    EXPECT_EQ(record.number, n);
    if (index.entry(n) == ledger::kDeleted) continue;
    EXPECT_EQ(record.answers[2], index.entry(n)) << n;
    EXPECT_TRUE(numberOf.emplace(index.entry(n), n).second) << index.entry(n) << " twice";
  }
  for (int node = 1; node <= kNodes; ++node) {
    SCOPED_TRACE(nameOf(node));
    ASSERT_EQ(numberOf.count(nameOf(node)), 1u);
    const ledger::GuestRecord mine = readGuestRecord(folders.door(), numberOf[nameOf(node)]);
    EXPECT_EQ(mine.answers[30], lastAnswerOf(node));
    EXPECT_EQ(mine.answers[1], "N" + std::to_string(node) + "Q1");
    EXPECT_EQ(mine.answers[29], "N" + std::to_string(node) + "Q29");
  }
  // The old guests the sysop kept are all there.
  for (int n = kDeleted + 1; n <= kOldGuests; ++n) EXPECT_EQ(numberOf["Old Guest " + std::to_string(n)], n);
  EXPECT_EQ(static_cast<int>(numberOf.size()), kOldGuests - kDeleted + kNodes);
}

}  // namespace
}  // namespace e2e
