// Many nodes at once on one folder, as real processes: every registration
// survives with its own number and file, and a node killed in the middle of
// a change never leaves a half-written file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "LedgerFolderFixture.h"

namespace {

using namespace ledger;

// One guest as a node reported it, read back by the parent after every node has exited.
struct Expected {
  int number;
  bool deleted;
  std::string answer1;
};

// One node's work: register guests, answer, rename some and delete some.
// Writes one line per guest it made: name, number, deleted, last answer 1.
int runNode(const LedgerFolder& folder, int node, int guests, const std::string& report) {
  // Each node writes its own report file; the parent reads all of them once the children end.
  std::ofstream out(report);
  // Each node keeps its own GuestIndex, passed to every call that changes the book.
  GuestIndex index;
  for (int j = 0; j < guests; ++j) {
    std::string name = "n" + std::to_string(node) + "g" + std::to_string(j);
    auto r = registerGuest(folder, name, index);
    // Each failing call has its own exit code, 10 to 15, which the parent sees through
    // WEXITSTATUS.
    if (!r.ok()) return 10;
    const int n = r.value.number;
    GuestRecord mine = r.value;
    mine.answers[1] = "answer " + name;
    if (!saveGuest(folder, n, mine, r.value).ok()) return 11;
    // Guests at j = 1, 6, 11 and so on get an "r" added. The report gives the final name, which
    // the index must hold.
    if (j % 5 == 1) {
      name += "r";
      if (!renameGuest(folder, n, name, index).ok()) return 12;
    }
    // Only node 0 calls clearAnswers for guest 9, at j = 3, 13, 23 and 33, so it runs while the
    // other nodes are writing.
    if (node == 0 && j % 10 == 3 && !clearAnswers(folder, 9).status.ok()) return 13;
    // Guests at j = 2, 6, 10 and so on are deleted: 10 of each node's 40. Guest 6 is renamed and
    // then deleted.
    const bool deleted = j % 4 == 2;
    if (deleted && !deleteGuest(folder, n, index).ok()) return 14;
    out << name << ' ' << n << ' ' << deleted << ' ' << mine.answers[1] << '\n';
  }
  // A failed write to the report makes the stream bad and the node exits 15.
  return out.good() ? 0 : 15;
}

class GuestBookStress : public LedgerFolderTest {
 protected:
  // The reports sit beside the ledger folder, not inside it, so they never count as guest files.
  std::filesystem::path reports() const { return std::filesystem::path(folder.path + "-reports"); }
  void TearDown() override {
    // Reports go before the base TearDown, which handles the folder.
    std::filesystem::remove_all(reports());
    LedgerFolderTest::TearDown();
  }
};

TEST_F(GuestBookStress, EightNodesRegisteringAtOnceLoseNothing) {
  constexpr int kNodes = 8, kGuestsEach = 40;
  // Eight processes contend for the book, so the lock wait is raised to 60 seconds.
  folder.lockWait = std::chrono::milliseconds(60000);
  std::filesystem::create_directory(reports());
  std::vector<pid_t> children;
  for (int node = 0; node < kNodes; ++node) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child leaves through _exit with runNode's code, so none of the parent's copied test
    // state is run down in it.
    if (pid == 0) _exit(runNode(folder, node, kGuestsEach, (reports() / std::to_string(node)).string()));
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A node that crashed or was killed fails here instead of reporting a code.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "node " << pid;
  }

  std::map<std::string, Expected> made;
  for (int node = 0; node < kNodes; ++node) {
    std::ifstream in(reports() / std::to_string(node));
    std::string name, answerWord, answerName;
    Expected e{};
    // Each line has five fields because answer 1 is "answer" and the guest's name, two words.
    while (in >> name >> e.number >> e.deleted >> answerWord >> answerName) {
      e.answer1 = answerWord + " " + answerName;
      made[name] = e;
    }
  }
  // Names include node and j, so all 8 × 40 = 320 must be distinct.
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
  // Every number up to count has a full-size file, deleted ones too.
  for (int n = 1; n <= disk.value.count; ++n) {
    if (disk.value.entry(n) == kDeleted) ++deletedEntries;
    EXPECT_EQ(std::filesystem::file_size(file(guestFileName(n))), kGuestFileSize) << n;
  }
  // Every slot in the index is either a live guest reported by some node or marked kDeleted.
  EXPECT_EQ(live + deletedEntries, disk.value.count);
  EXPECT_EQ(std::filesystem::file_size(file("guest.usr")), kIndexFileSize);
}

TEST_F(GuestBookStress, NodesKilledMidChangeLeaveOnlyWholeFiles) {
  folder.lockWait = std::chrono::milliseconds(60000);
  std::vector<pid_t> children;
  for (int node = 0; node < 4; ++node) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      GuestIndex nodeIndex;
      // Loops until the book is full, where it exits 0. Otherwise it runs until it is killed.
      for (int j = 0;; ++j) {
        auto r = registerGuest(folder, "k" + std::to_string(node) + "-" + std::to_string(j), nodeIndex);
        if (r.status.error == LedgerError::bookFull) _exit(0);
        // Every third registration is deleted again, so kills land in deletes as well as
        // registrations.
        if (r.ok() && j % 3 == 0) deleteGuest(folder, r.value.number, nodeIndex);
      }
    }
    children.push_back(pid);
  }
  // Kills all nodes after 300 ms, most likely in the middle of some change.
  usleep(300 * 1000);
  for (pid_t pid : children) kill(pid, SIGKILL);
  // Reaps every child before the folder is read.
  for (pid_t pid : children) waitpid(pid, nullptr, 0);

  auto disk = loadIndex(folder);
  ASSERT_TRUE(disk.ok());
  EXPECT_GT(disk.value.count, 0);
  // The answers are written before the index, so every entry has its file.
  for (int n = 1; n <= disk.value.count; ++n) {
    auto guest = loadGuest(folder, n);
    ASSERT_TRUE(guest.ok()) << n;
    EXPECT_EQ(guest.value.number, n);
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
    const std::string name = entry.path().filename().string();
    // Files with ".new" in the name are left aside by killed nodes and not checked. Every other
    // guest file must be whole.
    if (name.rfind("user", 0) == 0 && name.find(".new") == std::string::npos) {
      EXPECT_EQ(entry.file_size(), kGuestFileSize) << name;
    }
  }
  // A later change works as usual past whatever the dead nodes left aside.
  EXPECT_TRUE(registerGuest(folder, "after", index).ok());
}

}  // namespace
