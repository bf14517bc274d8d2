// Eight processes on one data folder, each a different caller, most of them
// new, saving over and over while the others do the same: afterwards every
// caller has exactly one whole record holding what it saved last.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include "PlayerFileStressWork.h"
#include "engine/DoorContext.h"
#include "engine/ProcessExit.h"
#include "engine/Session.h"
#include "game/GameState.h"
#include "gamefiles/BusyFlag.h"
#include "gamefiles/GamePaths.h"
#include "gamefiles/PlayerFile.h"
#include "support/TempDir.h"

using namespace engine;

using namespace gallop;

namespace {

constexpr int kProcesses = 8;
constexpr int kSaves = 150;

using stress::bankrollFor;
using stress::callerName;

// One node's session: looks the caller up (again every few saves, while
// the others append) and saves a new bankroll each time.
int runNode(int n, int startFd) {
  char go;
  if (read(startFd, &go, 1) < 0) return 10;
  session().line.kind = CallerLineKind::Local;
  // A holder keeps the flag for microseconds; even descheduled on a busy
  // machine it is done long before this.
  GameState state;
  state.callerName = callerName(n);
  state.files.busy.waitMs = 250;
  std::minstd_rand pause(static_cast<unsigned>(n));
  if (!loadOrCreatePlayer(state).ok()) return 2;
  for (int save = 1; save <= kSaves; ++save) {
    if (save % 10 == 0) {
      if (!loadOrCreatePlayer(state).ok()) return 2;
      if (state.player.bankroll != bankrollFor(n, save - 1)) return 3;
    }
    state.player.bankroll = bankrollFor(n, save);
    state.player.racesToday = save;
    if (!savePlayer(state).ok()) return 2;
    std::this_thread::sleep_for(std::chrono::microseconds(pause() % 300));
  }
  return 0;
}

// Starts one process per node, all released at the same moment; each runs
// body(n, startFd) and exits with its result. Returns the exit codes after
// at most a minute, killing any node still running then.
std::vector<int> runNodes(int count, int (*body)(int, int)) {
  int start[2];
  if (pipe(start) != 0) return {};
  std::vector<pid_t> nodes;
  for (int n = 0; n < count; ++n) {
    pid_t pid = fork();
    if (pid == 0) {
      close(start[1]);
      _exit(body(n, start[0]));
    }
    if (pid > 0) nodes.push_back(pid);
  }
  close(start[0]);
  close(start[1]);  // all start together

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  std::map<pid_t, int> codes;
  while (codes.size() < nodes.size() && std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    pid_t done = waitpid(-1, &status, WNOHANG);
    if (done > 0) {
      codes[done] = WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  std::vector<int> out;
  for (pid_t pid : nodes) {
    if (!codes.count(pid)) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      codes[pid] = -1;  // did not finish
    }
    out.push_back(codes[pid]);
  }
  while (static_cast<int>(out.size()) < count) out.push_back(-2);  // could not start
  return out;
}

constexpr int kIncrements = 15;
constexpr const char kCounterFile[] = "data/counter";

// A read-modify-write of a shared counter under the flag: any moment two
// nodes both held it shows as a lost increment.
int countUnderFlag(int, int startFd) {
  char go;
  if (read(startFd, &go, 1) < 0) return 10;
  BusyFlag flag;
  flag.waitMs = 250;
  for (int i = 0; i < kIncrements; ++i) {
    BusyFlagHold hold(flag);
    if (!hold.status().ok()) return 2;
    long value = 0;
    std::ifstream(kCounterFile) >> value;
    std::ofstream(kCounterFile, std::ios::trunc) << value + 1;
  }
  return 0;
}

}  // namespace

TEST(BusyFlagAcrossProcesses, OneHolderAtATime) {
  DoorContextScope context;  // each node's, once forked
  TempDir dir;
  std::filesystem::create_directory("data");
  std::ofstream(kCounterFile) << 0;
  for (int code : runNodes(kProcesses, countUnderFlag)) EXPECT_EQ(code, 0);
  long value = 0;
  std::ifstream(kCounterFile) >> value;
  EXPECT_EQ(value, kProcesses * kIncrements);
  EXPECT_FALSE(std::filesystem::exists(kBusyFlagFile));
}

TEST(PlayerFileStress, EightNodesSavingAtOnce) {
  DoorContextScope context;  // each node's, once forked
  TempDir dir;
  std::filesystem::create_directory("data");
  stress::writeFirstPlayers();

  for (int code : runNodes(kProcesses, runNode)) EXPECT_EQ(code, 0);

  stress::expectOneWholeRecordPerCaller(kProcesses, kSaves);
}
