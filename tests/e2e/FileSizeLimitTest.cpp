// A file-size limit (what "ulimit -f 1" sets; it stands in for a full disk
// or a quota) on the real doors: the write that crosses it fails and is
// reported, where SIGXFSZ used to kill the door with a cut file and the
// busy flag left behind. No file is left cut and the next caller plays.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <string>

#include "DoorHarness.h"
#include "LedgerFiles.h"

namespace e2e {
namespace {

constexpr rlim_t kLimit = 1024;  // ulimit -f 1

// The limit for the processes started while it lives; this one's own limit
// is back as it was once they have started.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit lower = old_;
    lower.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lower);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
};

// Names in folder that a write cut short or a killed door leaves.
std::vector<std::string> leftovers(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name == "busy.$$$" || name.find(".new") != std::string::npos) found.push_back(name);
  }
  return found;
}

TEST(FileSizeLimit, GallopReportsTheFailedSaveAndTheNextCallerPlays) {
  const auto gallop = doorBinary("gallop");
  if (!gallop) GTEST_SKIP() << "GALLOP_BIN is set by ctest";
  DoorFolders folders;
  {
    TelnetDoor door;
    {
      FileSizeLimit limit(kLimit);
      door = startTelnetDoor(*gallop, folders, "Quota Quinn");
    }
    ASSERT_GE(door.caller, 0);
    Caller caller(door.caller, door.caller, true);
    EXPECT_TRUE(caller.expect("Stats.Dat cannot be written (File too large)", 15000)) << caller.screen().dump();
    EXPECT_TRUE(caller.expect("The game stops here")) << caller.screen().dump();
    EXPECT_EQ(door.process.waitExit(15000), 0);
  }
  EXPECT_EQ(leftovers(folders.data()), std::vector<std::string>{});
  // Either no file or a whole one: a cut one would stop every later caller.
  const fs::path stats = folders.data() / "Stats.Dat";
  if (fs::exists(stats)) {
    EXPECT_EQ(fs::file_size(stats), 1275u);
  }

  TelnetDoor door = startTelnetDoor(*gallop, folders, "Quota Quinn");
  ASSERT_GE(door.caller, 0);
  Caller caller(door.caller, door.caller, true);
  STEP(caller, "Quillona Software Presents", " ");
  ASSERT_TRUE(caller.expect("Quit Racing")) << caller.screen().dump();
  caller.hangUp();
  door.process.waitExit(10000);
  EXPECT_EQ(fs::file_size(stats), 1275u);
}

TEST(FileSizeLimit, LedgerReportsTheFailedEntryAndKeepsTheBookWhole) {
  const auto door = doorBinary("ledger32");
  if (!door) GTEST_SKIP() << "ledger32 is not built";
  DoorFolders folders;
  writeLedgerSetup(folders.door());
  TelnetDoor run;
  {
    FileSizeLimit limit(kLimit);
    run = startTelnetDoor(*door, folders, "Quota Quinn");
  }
  ASSERT_GE(run.caller, 0);
  Caller caller(run.caller, run.caller, true);
  STEP(caller, "Copyright (c) Quillona Software", " ");
  STEP(caller, "THE VISITOR LEDGER MAIN MENU", "R");
  for (int j = 1; j <= 30; ++j)
    if (j != 2) STEP(caller, "Question " + std::to_string(j) + " of 30", "answer " + std::to_string(j) + "\r");
  STEP(caller, "File too large", "");
  STEP(caller, "Nothing was changed. Press any key to continue.", " ");
  STEP(caller, "THE VISITOR LEDGER MAIN MENU", "Q");
  EXPECT_EQ(run.process.waitExit(10000), 0);
  EXPECT_FALSE(fs::exists(folders.door() / "user1"));
  EXPECT_FALSE(fs::exists(folders.door() / ledger::kIndexFile));
  EXPECT_EQ(leftovers(folders.door()), std::vector<std::string>{});
}

}  // namespace
}  // namespace e2e
