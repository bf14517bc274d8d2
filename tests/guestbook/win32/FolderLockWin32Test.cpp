// The guest book's lock on Windows, held by another process: a second
// holder waits its time and then fails clearly; a lock let go, or left by a
// node that died, is taken.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>

#include "LedgerFolderFixture.h"
#include "guestbook/FileStore.h"
#include "guestbook/FolderLock.h"
#include "support/win32/ChildRuns.h"

namespace {

using namespace ledger;
using Clock = std::chrono::steady_clock;

constexpr char kFolderVariable[] = "LEDGER_LOCK_FOLDER";
constexpr char kHeldEvent[] = "LEDGER_LOCK_HELD";
constexpr char kLetGoEvent[] = "LEDGER_LOCK_LET_GO";

// The other process: takes the lock, says so, and holds it until told to
// let go (or for ever, to be ended while holding it).
TEST(FolderLockChild, HoldsTheLockUntilToldToLetGo) {
  if (childruns::nodeNumber() < 0) GTEST_SKIP() << "run by FolderLockAcrossProcesses";
  const char* folder = std::getenv(kFolderVariable);
  ASSERT_NE(folder, nullptr);
  HANDLE held = OpenEventA(EVENT_MODIFY_STATE, FALSE, std::getenv(kHeldEvent));
  HANDLE letGo = OpenEventA(SYNCHRONIZE, FALSE, std::getenv(kLetGoEvent));
  ASSERT_TRUE(held && letGo);
  FolderLock lock;
  ASSERT_TRUE(lock.acquire(folder, std::chrono::milliseconds(5000))) << lock.errorText();
  SetEvent(held);
  ASSERT_EQ(WaitForSingleObject(letGo, 60000), WAIT_OBJECT_0);
}

class FolderLockAcrossProcesses : public LedgerFolderTest {
 protected:
  void SetUp() override {
    LedgerFolderTest::SetUp();
    const std::string tag = std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount());
    heldName = "ledger-held-" + tag;
    letGoName = "ledger-let-go-" + tag;
    held = CreateEventA(nullptr, TRUE, FALSE, heldName.c_str());
    letGo = CreateEventA(nullptr, TRUE, FALSE, letGoName.c_str());
    ASSERT_TRUE(held && letGo);
  }
  void TearDown() override {
    SetEvent(letGo);
    if (child) childruns::waitForChildren({child}, 10000);
    CloseHandle(held);
    CloseHandle(letGo);
    LedgerFolderTest::TearDown();
  }
  // Starts the holder and waits until it has the lock.
  void startHolder() {
    auto children = childruns::startChildren("FolderLockChild.*", 1,
                                             {{kFolderVariable, folder.path}, {kHeldEvent, heldName}, {kLetGoEvent, letGoName}});
    ASSERT_EQ(children.size(), 1u);
    child = children[0];
    HANDLE either[] = {held, child};
    ASSERT_EQ(WaitForMultipleObjects(2, either, FALSE, 60000), WAIT_OBJECT_0) << "the holder did not take the lock";
  }

  std::string heldName, letGoName;
  HANDLE held = nullptr, letGo = nullptr, child = nullptr;
};

TEST_F(FolderLockAcrossProcesses, ASecondHolderWaitsThenFailsClearlyAndGetsItOnceLetGo) {
  startHolder();
  FolderLock mine;
  const auto start = Clock::now();
  EXPECT_FALSE(mine.acquire(folder.path, std::chrono::milliseconds(300)));
  const auto waited = Clock::now() - start;
  EXPECT_FALSE(mine.held());
  EXPECT_EQ(mine.errorText(), "another node kept " + pathIn(folder.path, "vl.lck") + " locked too long");
  EXPECT_GE(waited, std::chrono::milliseconds(300));
  EXPECT_LT(waited, std::chrono::seconds(20));

  // Let go while this one waits: it gets the lock then, not at its deadline.
  std::thread release([this] {
    Sleep(200);
    SetEvent(letGo);
  });
  const auto again = Clock::now();
  EXPECT_TRUE(mine.acquire(folder.path, std::chrono::milliseconds(30000))) << mine.errorText();
  release.join();
  EXPECT_LT(Clock::now() - again, std::chrono::seconds(20));
  EXPECT_TRUE(mine.held());
}

TEST_F(FolderLockAcrossProcesses, ALockLeftByANodeThatDiedIsTaken) {
  startHolder();
  ASSERT_TRUE(TerminateProcess(child, 9));
  ASSERT_EQ(WaitForSingleObject(child, 10000), WAIT_OBJECT_0);
  FolderLock mine;
  EXPECT_TRUE(mine.acquire(folder.path, std::chrono::milliseconds(10000))) << mine.errorText();
}

using FolderLockWin32 = LedgerFolderTest;

TEST_F(FolderLockWin32, TwoHoldersInOneProcessExcludeEachOtherAndAMovedLockStaysHeld) {
  FolderLock first, second;
  ASSERT_TRUE(first.acquire(folder.path, std::chrono::milliseconds(100)));
  EXPECT_FALSE(second.acquire(folder.path, std::chrono::milliseconds(50)));
  FolderLock moved(std::move(first));
  EXPECT_FALSE(first.held());
  EXPECT_TRUE(moved.held());
  EXPECT_FALSE(second.acquire(folder.path, std::chrono::milliseconds(50)));
  moved.release();
  EXPECT_TRUE(second.acquire(folder.path, std::chrono::milliseconds(50)));
}

TEST_F(FolderLockWin32, AFolderThatIsNotThereIsAClearFailure) {
  FolderLock lock;
  const std::string nowhere = folder.path + "\\missing";
  EXPECT_FALSE(lock.acquire(nowhere, std::chrono::milliseconds(50)));
  EXPECT_EQ(lock.errorText().rfind("cannot open " + nowhere + "\\vl.lck: ", 0), 0u) << lock.errorText();
  EXPECT_FALSE(lock.held());
}

}  // namespace
