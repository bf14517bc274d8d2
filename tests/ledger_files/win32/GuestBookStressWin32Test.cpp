// Many nodes at once on one folder, as real processes (this program started
// again as each node): every registration survives with its own number and
// file.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "LedgerFolderFixture.h"
#include "support/win32/ChildRuns.h"

namespace {

using namespace ledger;

// Six nodes of 30 guests each: 180 registrations.
constexpr int kNodes = 6, kGuestsEach = 30;
// The child processes learn the folder through this environment variable.
constexpr char kFolderVariable[] = "LEDGER_STRESS_FOLDER";

struct Expected {
  int number;
  bool deleted;
  std::string answer1;
};

std::filesystem::path reportsOf(const std::string& folder) { return std::filesystem::path(folder + "-reports"); }

// One node's work: register guests, answer, rename some and delete some.
// Writes one line per guest it made: name, number, deleted, last answer 1.
TEST(GuestBookStressNode, RegistersAnswersRenamesAndDeletes) {
  // A negative node number means a normal test run, not a child, so the test skips. The parent
  // starts children that run only this test.
  const int node = childruns::nodeNumber();
  if (node < 0) GTEST_SKIP() << "run by GuestBookStress";
  const char* path = std::getenv(kFolderVariable);
  ASSERT_NE(path, nullptr);
  // Sysops write the folder with backslashes.
  std::string written = path;
  // Only the ledger's folder path gets backslashes; the reports are found from the path as given.
  std::replace(written.begin(), written.end(), '/', '\\');
  const LedgerFolder folder{written, std::chrono::milliseconds(60000)};
  std::ofstream out(reportsOf(path) / std::to_string(node));
  GuestIndex index;
  for (int j = 0; j < kGuestsEach; ++j) {
    std::string name = "n" + std::to_string(node) + "g" + std::to_string(j);
    auto r = registerGuest(folder, name, index);
    // A failed assertion ends this child's run. Its nonzero exit code shows up in the parent's
    // codes.
    ASSERT_TRUE(r.ok()) << name << ": " << r.status.detail;
    const int n = r.value.number;
    GuestRecord mine = r.value;
    mine.answers[1] = "answer " + name;
    ASSERT_TRUE(saveGuest(folder, n, mine, r.value).ok()) << name;
    // Within 30 guests: renamed at j = 1, 6, …, 26 (six guests) and deleted at j = 2, 6, …, 26
    // (seven guests).
    if (j % 5 == 1) {
      name += "r";
      ASSERT_TRUE(renameGuest(folder, n, name, index).ok()) << name;
    }
    // Only node 0 calls clearAnswers for guest 9, at j = 3, 13 and 23.
    if (node == 0 && j % 10 == 3) {
      ASSERT_TRUE(clearAnswers(folder, 9).status.ok());
    }
    const bool deleted = j % 4 == 2;
    if (deleted) {
      ASSERT_TRUE(deleteGuest(folder, n, index).ok()) << name;
    }
    out << name << ' ' << n << ' ' << deleted << ' ' << mine.answers[1] << '\n';
  }
  ASSERT_TRUE(out.good());
}

class GuestBookStress : public LedgerFolderTest {
 protected:
  void TearDown() override {
    std::filesystem::remove_all(reportsOf(folder.path));
    LedgerFolderTest::TearDown();
  }
};

TEST_F(GuestBookStress, NodesRegisteringAtOnceLoseNothing) {
  std::filesystem::create_directory(reportsOf(folder.path));
  // Starts six copies of this program filtered to the node test, each given the folder through the
  // environment.
  auto children = childruns::startChildren("GuestBookStressNode.*", kNodes, {{kFolderVariable, folder.path}});
  ASSERT_EQ(children.size(), static_cast<std::size_t>(kNodes));
  // Waits up to four minutes for all of them.
  auto codes = childruns::waitForChildren(children, 240000);
  for (int node = 0; node < kNodes; ++node) EXPECT_EQ(codes[node], 0) << "node " << node;

  std::map<std::string, Expected> made;
  for (int node = 0; node < kNodes; ++node) {
    std::ifstream in(reportsOf(folder.path) / std::to_string(node));
    std::string name, answerWord, answerName;
    Expected e{};
    while (in >> name >> e.number >> e.deleted >> answerWord >> answerName) {
      e.answer1 = answerWord + " " + answerName;
      made[name] = e;
    }
  }
  // Names include node and j, so all 6 × 30 = 180 must be distinct.
  ASSERT_EQ(made.size(), static_cast<std::size_t>(kNodes * kGuestsEach));

  auto disk = loadIndex(folder);
  ASSERT_TRUE(disk.ok());
  int live = 0;
  std::set<int> numbers;
  for (const auto& [name, e] : made) {
    if (e.deleted) continue;
    ++live;
    // No number may be handed to two live guests.
    EXPECT_TRUE(numbers.insert(e.number).second) << "two guests on number " << e.number;
    EXPECT_EQ(disk.value.entry(e.number), name);
    auto guest = loadGuest(folder, e.number);
    ASSERT_TRUE(guest.ok()) << name;
    EXPECT_EQ(guest.value.number, e.number);
    EXPECT_EQ(guest.value.answers[2], name);
    EXPECT_EQ(guest.value.answers[1], e.answer1);
  }
  int deletedEntries = 0;
  for (int n = 1; n <= disk.value.count; ++n) {
    if (disk.value.entry(n) == kDeleted) ++deletedEntries;
    EXPECT_EQ(std::filesystem::file_size(file(guestFileName(n))), kGuestFileSize) << n;
  }
  // Every slot in the index is either a live guest reported by some node or marked kDeleted.
  EXPECT_EQ(live + deletedEntries, disk.value.count);
  EXPECT_EQ(std::filesystem::file_size(file("guest.usr")), kIndexFileSize);
  // Nothing left aside by any node.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path))
    EXPECT_EQ(entry.path().filename().string().find(".new"), std::string::npos) << entry.path();
}

}  // namespace
