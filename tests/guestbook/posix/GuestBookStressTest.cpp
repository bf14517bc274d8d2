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

#include "GuestBookStressWork.h"
#include "LedgerFolderFixture.h"

namespace {

using namespace ledger;

class GuestBookStress : public LedgerFolderTest {
 protected:
  std::filesystem::path reports() const { return std::filesystem::path(folder.path + "-reports"); }
  void TearDown() override {
    std::filesystem::remove_all(reports());
    LedgerFolderTest::TearDown();
  }
};

TEST_F(GuestBookStress, EightNodesRegisteringAtOnceLoseNothing) {
  constexpr int kNodes = 8, kGuestsEach = 40;
  folder.lockWait = std::chrono::milliseconds(60000);
  std::filesystem::create_directory(reports());
  std::vector<pid_t> children;
  for (int node = 0; node < kNodes; ++node) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) _exit(stress::runNode(folder, node, kGuestsEach, reports() / std::to_string(node)));
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "node " << pid;
  }

  stress::expectBookHoldsEveryReport(folder, reports(), kNodes, kGuestsEach);
}

TEST_F(GuestBookStress, NodesKilledMidChangeLeaveOnlyWholeFiles) {
  folder.lockWait = std::chrono::milliseconds(60000);
  std::vector<pid_t> children;
  for (int node = 0; node < 4; ++node) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      GuestIndex nodeIndex;
      for (int j = 0;; ++j) {
        auto r = registerGuest(folder, "k" + std::to_string(node) + "-" + std::to_string(j), nodeIndex);
        if (r.status.error == LedgerError::bookFull) _exit(0);
        if (r.ok() && j % 3 == 0) deleteGuest(folder, r.value.number, r.value.answers[2], nodeIndex);
      }
    }
    children.push_back(pid);
  }
  usleep(300 * 1000);
  for (pid_t pid : children) kill(pid, SIGKILL);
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
    if (name.rfind("user", 0) == 0 && name.find(".new") == std::string::npos) {
      EXPECT_EQ(entry.file_size(), kGuestFileSize) << name;
    }
  }
  // A later change works as usual past whatever the dead nodes left aside.
  EXPECT_TRUE(registerGuest(folder, "after", index).ok());
}

}  // namespace
