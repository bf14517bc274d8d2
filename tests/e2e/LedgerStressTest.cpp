// Eight real ledger32 nodes on one guest book at the same time: each caller
// registers and edits their entry while the sysop deletes old guests. No
// registration may be lost, no two guests may share a number, and no file
// may be left short.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "DoorHarness.h"
#include "LedgerFiles.h"
#include "ledger/GuestBook.h"
#include "tools/bbs/LoopbackConnection.h"

namespace e2e {
namespace {

constexpr int kNodes = 8;
constexpr int kOldGuests = 20;
constexpr int kDeleted = 10;  // guests 1 to 10 are deleted during the run

std::string nameOf(int node) { return "Caller On Node " + std::to_string(node); }
std::string lastAnswerOf(int node) { return std::string(69, static_cast<char>('a' + node)) + std::to_string(node); }

// Writes the old guests through the file layer, as earlier callers left them.
void seedBook(const fs::path& door) {
  ledger::LedgerFolder folder{door.string()};
  ledger::GuestIndex index;
  for (int n = 1; n <= kOldGuests; ++n)
    ASSERT_TRUE(ledger::registerGuest(folder, "Old Guest " + std::to_string(n), index).ok());
}

// One caller's whole visit on their node: register, edit item 20, quit.
void visit(const fs::path& binary, const DoorFolders& folders, int node, std::string& failure) {
  const bbs::LoopbackConnection line = bbs::openLoopbackConnection();
  if (line.accepted < 0) {
    failure = "no connection";
    return;
  }
  CallInfo call;
  call.handle = line.accepted;
  call.name = nameOf(node);
  call.node = node;
  const bbs::NodeFolder nodeFolder(folders.root() / ("node" + std::to_string(node)), folders.door());
  if (const auto problem = nodeFolder.write(call)) {
    failure = *problem;
    return;
  }
  DoorStart start = folders.doorStart(binary, nodeFolder.doorArguments(call));
  start.keepOpen = line.accepted;
  start.log = nodeFolder.dir() / "door.log";
  DoorProcess process = DoorProcess::start(start);
  close(line.accepted);
  Caller caller(line.caller, line.caller, true);
  auto step = [&](const std::string& waitFor, const std::string& keys) {
    if (!failure.empty()) return;
    if (!caller.expect(waitFor, 15000)) {
      failure = "node " + std::to_string(node) + " never showed \"" + waitFor + "\":\n" + caller.screen().dump();
      return;
    }
    caller.send(keys);
  };
  step("Copyright (c) Quillona Software", " ");
  step("MAIN MENU", "R");
  for (int j = 1; j <= 30; ++j)
    if (j != 2) step("Question " + std::to_string(j) + " of 30", "N" + std::to_string(node) + "Q" + std::to_string(j) + "\r");
  step("MAIN MENU", "E");
  step("Modifying Visitor Ledger for " + nameOf(node), "20\r");
  step(questionText(30), lastAnswerOf(node) + "\r");
  step("20 Topic 30: " + lastAnswerOf(node).substr(0, 10), "\r");
  step("MAIN MENU", "Q");
  const int code = process.waitExit(15000);
  if (failure.empty() && code != 0) failure = "node " + std::to_string(node) + " ended with " + std::to_string(code);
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
  // The sysop, on another node, deletes old guests meanwhile.
  std::thread sysop([&] {
    ledger::LedgerFolder folder{folders.door().string()};
    for (int n = 1; n <= kDeleted; ++n) {
      ledger::GuestIndex index;
      EXPECT_TRUE(ledger::deleteGuest(folder, n, index).ok()) << n;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  for (std::thread& t : callers) t.join();
  sysop.join();
  for (const std::string& f : failures) EXPECT_EQ(f, "");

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
