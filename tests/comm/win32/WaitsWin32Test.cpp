// Breaking a worker out of a call that blocks, and the console events that
// end a session.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "LinkTestSupport.h"
#include "base/win32/Handle.h"
#include "comm/EventFlag.h"
#include "comm/HangupWatch.h"
#include "comm/WorkerSignals.h"
#include "comm/win32/HangupWatchWin32.h"

namespace comm {

namespace {

TEST(WorkerInterruptWin32, EndsAReadThatBlocksOnAPipe) {
  Pipe pipe;
  std::atomic<DWORD> error{0};
  EventFlag ended;
  ended.create(false);
  std::thread reader([&] {
    char c;
    DWORD n = 0;
    if (!ReadFile(pipe.readEnd, &c, 1, &n, nullptr)) error = GetLastError();
    ended.signal();
  });
  EXPECT_FALSE(ended.waitFor(50));  // nothing to read: it blocks
  const std::int64_t start = nowMs();
  while (!ended.waitFor(20) && nowMs() - start < 2000) interruptWorker(reader);
  EXPECT_TRUE(ended.isSignalled());
  if (!ended.isSignalled()) pipe.closeWrite();  // let it go rather than hang the test
  reader.join();
  EXPECT_EQ(error.load(), static_cast<DWORD>(ERROR_OPERATION_ABORTED));
  // The pipe is whole afterwards.
  writePipe(pipe.writeEnd, "x");
  EXPECT_EQ(readPipe(pipe.readEnd, 1), "x");
}

TEST(HangupWatchWin32, CloseLogoffAndShutdownSetTheEvent) {
  ASSERT_TRUE(installHangupWatch());
  ASSERT_TRUE(installHangupWatch());  // a second call changes nothing
  const HANDLE h = handleOf(hangupWaitable());
  ASSERT_NE(h, nullptr);
  // Ctrl-C and Ctrl-Break are no hang-up.
  for (DWORD type : {static_cast<DWORD>(CTRL_C_EVENT), static_cast<DWORD>(CTRL_BREAK_EVENT)}) {
    EXPECT_FALSE(noteConsoleControl(type)) << type;
    EXPECT_FALSE(signalled(h, 0)) << type;
    EXPECT_FALSE(hangupSignalled()) << type;
  }
  for (DWORD type : {static_cast<DWORD>(CTRL_CLOSE_EVENT), static_cast<DWORD>(CTRL_LOGOFF_EVENT),
                     static_cast<DWORD>(CTRL_SHUTDOWN_EVENT)}) {
    EXPECT_TRUE(noteConsoleControl(type)) << type;
    EXPECT_TRUE(signalled(h, 0)) << type;
    EXPECT_TRUE(hangupSignalled()) << type;
  }
  forgetConsoleControl();
}

}  // namespace

}  // namespace comm
