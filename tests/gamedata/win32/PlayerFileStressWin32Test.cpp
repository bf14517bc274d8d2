// Several processes on one data folder (this program started again as each
// node), all released at the same moment: the busy flag lets one hold it at
// a time, and every caller ends with exactly one whole record holding what
// it saved last.
#include <gtest/gtest.h>
#include <windows.h>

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
#include "support/win32/ChildRuns.h"

using namespace engine;

using namespace gallop;

namespace {

constexpr int kProcesses = 6;
constexpr int kSaves = 100;
constexpr int kIncrements = 15;
constexpr char kCounterFile[] = "data\\counter";
constexpr char kStartVariable[] = "GALLOP_STRESS_START";

using stress::bankrollFor;
using stress::callerName;

// Waits for the parent to release every node at once.
void waitForStart() {
  HANDLE start = OpenEventA(SYNCHRONIZE, FALSE, std::getenv(kStartVariable));
  ASSERT_NE(start, nullptr);
  ASSERT_EQ(WaitForSingleObject(start, 60000), WAIT_OBJECT_0);
  CloseHandle(start);
}

// Starts the nodes in the current folder and releases them together; their
// exit codes (0 when all their checks held).
std::vector<int> runNodes(const std::string& filter) {
  const std::string name = "gallop-start-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount());
  HANDLE start = CreateEventA(nullptr, TRUE, FALSE, name.c_str());
  if (!start) return {};
  auto children = childruns::startChildren(filter, kProcesses, {{kStartVariable, name}});
  SetEvent(start);
  auto codes = childruns::waitForChildren(children, 120000);
  CloseHandle(start);
  while (static_cast<int>(codes.size()) < kProcesses) codes.push_back(-2);  // could not start
  return codes;
}

// One node's session: looks the caller up (again every few saves, while
// the others append) and saves a new bankroll each time.
TEST(PlayerFileStressNode, SavesOverAndOver) {
  const int n = childruns::nodeNumber();
  if (n < 0) GTEST_SKIP() << "run by PlayerFileStress";
  waitForStart();
  if (::testing::Test::HasFatalFailure()) return;
  DoorContextScope context;
  session().line.kind = CallerLineKind::Local;
  // A holder keeps the flag for moments; even descheduled on a busy machine
  // it is done long before this.
  GameState state;
  state.callerName = callerName(n);
  state.files.busy.waitMs = 1000;
  std::minstd_rand pause(static_cast<unsigned>(n + 1));
  auto mustWork = [](const FileStatus& status) { ASSERT_TRUE(status.ok()) << status.report(); };
  mustWork(loadOrCreatePlayer(state));
  if (::testing::Test::HasFatalFailure()) return;
  for (int save = 1; save <= kSaves; ++save) {
    if (save % 10 == 0) {
      ASSERT_TRUE(loadOrCreatePlayer(state).ok());
      ASSERT_EQ(state.player.bankroll, bankrollFor(n, save - 1));
    }
    state.player.bankroll = bankrollFor(n, save);
    state.player.racesToday = save;
    mustWork(savePlayer(state));
    if (::testing::Test::HasFatalFailure()) return;
    std::this_thread::sleep_for(std::chrono::microseconds(pause() % 300));
  }
}

// A read-modify-write of a shared counter under the flag: any moment two
// nodes both held it shows as a lost increment.
TEST(BusyFlagCounterNode, CountsUnderTheFlag) {
  if (childruns::nodeNumber() < 0) GTEST_SKIP() << "run by BusyFlagAcrossProcesses";
  waitForStart();
  if (::testing::Test::HasFatalFailure()) return;
  DoorContextScope context;
  BusyFlag flag;
  flag.waitMs = 1000;
  for (int i = 0; i < kIncrements; ++i) {
    BusyFlagHold hold(flag);
    ASSERT_TRUE(hold.status().ok()) << hold.status().report();
    long value = 0;
    std::ifstream(kCounterFile) >> value;
    std::ofstream(kCounterFile, std::ios::trunc) << value + 1;
  }
}

}  // namespace

TEST(BusyFlagAcrossProcesses, OneHolderAtATime) {
  TempDir dir;
  std::filesystem::create_directory("data");
  std::ofstream(kCounterFile) << 0;
  for (int code : runNodes("BusyFlagCounterNode.*")) EXPECT_EQ(code, 0);
  long value = 0;
  std::ifstream(kCounterFile) >> value;
  EXPECT_EQ(value, kProcesses * kIncrements);
  EXPECT_FALSE(std::filesystem::exists(kBusyFlagFile));
}

TEST(PlayerFileStress, NodesSavingAtOnce) {
  TempDir dir;
  std::filesystem::create_directory("data");
  stress::writeFirstPlayers();

  for (int code : runNodes("PlayerFileStressNode.*")) EXPECT_EQ(code, 0);

  stress::expectOneWholeRecordPerCaller(kProcesses, kSaves);
}
