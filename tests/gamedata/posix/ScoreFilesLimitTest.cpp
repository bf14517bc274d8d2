// A one-record file saved under a file-size limit smaller than the file (a
// quota or a full disk, as "ulimit -f 1" gives): the save fails with the
// system's reason and the file on disk stays whole and unchanged, with no
// busy flag or temporary left, so the next caller reads it as before. The
// save runs in a child process, where the limit and its signal are set as
// the door sets them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "GameDataFixture.h"
#include "engine/FileSizeSignal.h"
#include "gamefiles/ScoreFiles.h"

using namespace engine;

namespace {

using ScoreFilesLimit = GameDataTest;

TEST_F(ScoreFilesLimit, AFailedSaveLeavesTheOldFileWhole) {
  expectOk(loadOrCreateStats(state));
  const std::string before = readFile(kStatsFile);
  ASSERT_EQ(before.size(), kStatsRecordSize);

  const pid_t pid = fork();
  if (pid == 0) {
    letFileSizeLimitFailWrites();
    const rlimit limit{1024, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    state.settings.bellsOn = !state.settings.bellsOn;
    state.settings.turnsPerDay = 42;
    const FileStatus status = saveStats(state);
    _exit(!status.ok() && status.report().find("File too large") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not report the limit";

  EXPECT_EQ(readFile(kStatsFile), before);
  EXPECT_FALSE(exists(kBusyFlagFile));
  for (const auto& entry : std::filesystem::directory_iterator("data"))
    EXPECT_EQ(entry.path().filename().string().find(".new"), std::string::npos) << entry.path();
  expectOk(reloadStats(state));
}

}  // namespace
