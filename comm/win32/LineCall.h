#pragma once
// One read or one write on a line, in flight while the worker waits for it
// beside its wake events. It owns its buffer, so a call the system will not
// give up can be let go with the memory it still writes to (see release).
#include <winsock2.h>
#include <windows.h>

#include <cstddef>
#include <memory>

#include "comm/win32/LineTraits.h"

namespace comm {

class LineCall {
 public:
  enum class Outcome { Done, Pending, Failed };

  explicit LineCall(std::size_t capacity);
  ~LineCall();
  LineCall(const LineCall&) = delete;
  LineCall& operator=(const LineCall&) = delete;

  bool create();
  HANDLE event() const { return event_; }
  bool pending() const { return pending_; }
  char* buffer() { return buffer_.get(); }
  std::size_t capacity() const { return capacity_; }

  // Starts a read of up to count bytes into the buffer, or a write of the
  // first count bytes of it. A line without overlapped I/O does the whole
  // call here and never returns Pending.
  Outcome startRead(const LineTraits& line, std::size_t count);
  Outcome startWrite(const LineTraits& line, std::size_t count);
  // Once the event is signalled: the call's result.
  Outcome collect();

  DWORD transferred() const { return transferred_; }
  DWORD error() const { return error_; }

  // Asks the system to give up a pending call and waits up to ms for it to
  // end; false when it did not, and the call must be let go with its buffer.
  bool cancel(int ms);

 private:
  Outcome start(const LineTraits& line, std::size_t count, bool read);
  Outcome fail(DWORD error);

  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  HANDLE event_ = nullptr;
  OVERLAPPED overlapped_{};
  LineTraits line_;
  bool pending_ = false;
  DWORD transferred_ = 0;
  DWORD error_ = 0;
};

// A pending call the system would not give up: the call and its buffer are
// let go rather than freed under it.
void abandonLineCall(std::unique_ptr<LineCall> call);

}  // namespace comm
