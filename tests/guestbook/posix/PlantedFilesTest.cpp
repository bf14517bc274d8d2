// Files in the door folder that the door did not make, or cannot write: a
// link or a FIFO under a book file's name, a lock file or a folder another
// user owns, a full disk, and the copies killed nodes left behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <thread>

#include "LedgerFolderFixture.h"
#include "guestbook/FileStore.h"

namespace {

using namespace ledger;
namespace fs = std::filesystem;

class PlantedFiles : public LedgerFolderTest {
 protected:
  // Runs check as an ordinary user (nobody) when the tests run as root, who
  // would pass every permission check; true when check held.
  static bool asOrdinaryUser(const std::function<bool()>& check) {
    if (::geteuid() != 0) return check();
    const pid_t child = ::fork();
    if (child == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
      ::_exit(check() ? 0 : 1);
    }
    return exitedWithZero(child);
  }

  // Runs check in a child whose files may not grow past 10000 bytes: a full
  // disk for guest.usr (40004 bytes), room still for a guest's file (2205).
  static bool onAFullDisk(const std::function<bool()>& check) {
    const pid_t child = ::fork();
    if (child == 0) {
      ::signal(SIGXFSZ, SIG_IGN);
      rlimit limit{10000, 10000};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      ::_exit(check() ? 0 : 1);
    }
    return exitedWithZero(child);
  }

  static bool exitedWithZero(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
};

TEST_F(PlantedFiles, ALinkAtTheTemporaryNameIsReplacedNotWrittenThrough) {
  registerAll({"A"});
  const fs::path target = fs::path(folder.path + "-target");
  std::ofstream(target) << "precious";
  fs::create_symlink(target, temporaryFor(file("guest.usr").string()));
  ASSERT_TRUE(registerGuest(folder, "B", index).ok());
  std::ifstream in(target);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "precious");
  EXPECT_EQ(loadIndex(folder).value.entry(2), "B");
  fs::remove(target);
}

TEST_F(PlantedFiles, AFifoUnderAGuestsNameIsRefusedWithoutWaiting) {
  registerAll({"A", "B", "C"});
  fs::remove(file("user3"));
  ASSERT_EQ(::mkfifo(file("user3").c_str(), 0666), 0);
  // Before, open() waited for a writer for good; the test's own timeout
  // is the bound.
  auto loaded = loadGuest(folder, 3);
  EXPECT_EQ(loaded.status.error, LedgerError::cannotOpenForReading);
  EXPECT_EQ(loaded.status.detail, "not a regular file");
  // Deleting the guest replaces the FIFO and lets go of the lock.
  ASSERT_TRUE(deleteGuest(folder, 3, "C", index).ok());
  EXPECT_TRUE(fs::is_regular_file(file("user3")));
  EXPECT_TRUE(registerGuest(folder, "D", index).ok());
}

TEST_F(PlantedFiles, AReadOnlyLockFileLeftByAnotherUserStillServes) {
  registerAll({"A"});
  fs::permissions(folder.path, fs::perms::all);
  fs::permissions(file("guest.usr"), fs::perms::all);
  fs::permissions(file("user1"), fs::perms::all);
  fs::permissions(file("vl.lck"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_TRUE(asOrdinaryUser([this] {
    GuestIndex mine;
    return registerGuest(folder, "B", mine).ok() && loadIndex(folder).value.entry(2) == "B";
  }));
}

TEST_F(PlantedFiles, AFolderTheUserCannotWriteIsNamedWithTheSystemsReason) {
  registerAll({"A"});
  fs::remove(file("vl.lck"));
  fs::permissions(folder.path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
  EXPECT_TRUE(asOrdinaryUser([this] {
    GuestIndex mine;
    auto r = registerGuest(folder, "B", mine);
    return r.status.error == LedgerError::lockUnusable && r.status.file == "vl.lck" &&
           r.status.detail.find("Permission denied") != std::string::npos;
  }));
  fs::permissions(folder.path, fs::perms::all);
}

TEST_F(PlantedFiles, AFullDiskIsReportedAndLeavesNothingBehind) {
  registerAll({"A"});
  ASSERT_TRUE(deleteGuest(folder, 1, "A", index).ok());
  const auto oldGuest = bytesOf("user1");
  EXPECT_TRUE(onAFullDisk([&] {
    GuestIndex mine;
    GuestRecord answers;
    answers.answers[1] = "mine";
    auto r = registerGuest(folder, "B", mine, answers);
    return r.status.error == LedgerError::cannotOpenForWriting && r.status.file == "guest.usr" &&
           !r.status.detail.empty();
  }));
  EXPECT_EQ(bytesOf("user1"), oldGuest);
  EXPECT_EQ(loadIndex(folder).value.entry(1), "Deleted");
  for (const auto& entry : fs::directory_iterator(folder.path)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "guest.usr" || name == "user1" || name == "vl.lck") << name;
  }
}

TEST_F(PlantedFiles, AFullDiskOnAFreshNumberLeavesNoOrphan) {
  registerAll({"A"});
  EXPECT_TRUE(onAFullDisk([&] {
    GuestIndex mine;
    return !registerGuest(folder, "B", mine).ok();
  }));
  EXPECT_FALSE(fs::exists(file("user2")));
  EXPECT_EQ(loadIndex(folder).value.count, 1);
}

}  // namespace
