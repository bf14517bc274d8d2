#pragma once
// A connected line for the link tests that run on every platform: the door's
// end as the handle number a link is given, the caller's end driven by the
// test. A socket pair on POSIX, a loopback TCP connection on Windows.
#include <cstddef>
#include <memory>
#include <string>

#include "base/Waitable.h"

namespace comm {

class TestLine {
 public:
  TestLine();
  ~TestLine();
  TestLine(const TestLine&) = delete;
  TestLine& operator=(const TestLine&) = delete;

  bool ok() const;
  int door() const;
  // The caller types.
  void send(const std::string& bytes);
  // What reached the caller: until want bytes came or ms passed without any.
  std::string take(std::size_t want, int ms = 2000);
  void hangUp();
  // Small buffers both ways, so that output nobody reads soon stops moving.
  void shrinkBuffers();

 private:
  struct Ends;
  std::unique_ptr<Ends> ends_;
};

// The BBS ends the door as it does when the caller left: SIGTERM on POSIX,
// the console's close on Windows. The hang-up watch is installed first.
void bbsHangsUp();
// Undoes bbsHangsUp where the mark would outlive the test.
void bbsHangUpForgotten();

// True when the waitable turns ready within ms.
bool waitableReady(Waitable w, int ms);

}  // namespace comm
