/*
 * Carries one read or write on a line, either as a plain blocking call or as an overlapped call
 * signalled through its own manual-reset event. start picks Winsock or file calls from the
 * LineTraits and keeps those traits in line_, so that collect and cancel later use the same kind
 * of call on the same handle. Every overlapped start ends in collect, whether or not it finished
 * at once. fail clears pending_ and keeps the error, so a later collect reports Failed from error_
 * alone.
 */
#include "comm/win32/LineCall.h"

#include <climits>

namespace comm {

// The capacity is fixed for the call's life; start clamps every count to it.
LineCall::LineCall(std::size_t capacity) : buffer_(new char[capacity]), capacity_(capacity) {}

LineCall::~LineCall() {
  if (event_) CloseHandle(event_);
}

bool LineCall::create() {
  // The event is manual-reset and starts unsignalled. It is made only when first needed, so a call
  // used only on blocking lines never owns one.
  if (!event_) event_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return event_ != nullptr;
}

LineCall::Outcome LineCall::fail(DWORD error) {
  pending_ = false;
  transferred_ = 0;
  error_ = error;
  return Outcome::Failed;
}

LineCall::Outcome LineCall::startRead(const LineTraits& line, std::size_t count) { return start(line, count, true); }

LineCall::Outcome LineCall::startWrite(const LineTraits& line, std::size_t count) {
  return start(line, count, false);
}

LineCall::Outcome LineCall::start(const LineTraits& line, std::size_t count, bool read) {
  // For example, with a capacity of 4096 and a count of 10000, one 4096-byte call is made, and the
  // caller advances by transferred().
  if (count > capacity_) count = capacity_;
  const DWORD size = static_cast<DWORD>(count);
  line_ = line;
  transferred_ = 0;
  error_ = 0;
  if (!line.overlapped) {
    // Blocks here; the stop reaches it through interruptWorker.
    BOOL ok;
    if (line.winsock) {
      const SOCKET s = reinterpret_cast<SOCKET>(line.handle);
      const int n = read ? recv(s, buffer_.get(), static_cast<int>(size), 0) : send(s, buffer_.get(), static_cast<int>(size), 0);
      if (n == SOCKET_ERROR) return fail(static_cast<DWORD>(WSAGetLastError()));
      transferred_ = static_cast<DWORD>(n);
      return Outcome::Done;
    }
    DWORD moved = 0;
    ok = read ? ReadFile(line.handle, buffer_.get(), size, &moved, nullptr)
              : WriteFile(line.handle, buffer_.get(), size, &moved, nullptr);
    if (!ok) return fail(GetLastError());
    transferred_ = moved;
    return Outcome::Done;
  }
  if (!create()) return fail(GetLastError());
  // A fresh OVERLAPPED and a reset event keep a wait from seeing the previous call's completion.
  // pending_ is set before the call is issued, so that collect takes the overlapped path.
  overlapped_ = OVERLAPPED{};
  overlapped_.hEvent = event_;
  ResetEvent(event_);
  pending_ = true;
  if (line.winsock) {
    const SOCKET s = reinterpret_cast<SOCKET>(line.handle);
    WSABUF piece{static_cast<ULONG>(size), buffer_.get()};
    DWORD flags = 0;
    const int rc = read ? WSARecv(s, &piece, 1, nullptr, &flags, &overlapped_, nullptr)
                        : WSASend(s, &piece, 1, nullptr, 0, &overlapped_, nullptr);
    if (rc == SOCKET_ERROR) {
      const int error = WSAGetLastError();
      if (error != WSA_IO_PENDING) return fail(static_cast<DWORD>(error));
    }
  } else {
    const BOOL ok = read ? ReadFile(line.handle, buffer_.get(), size, nullptr, &overlapped_)
                         : WriteFile(line.handle, buffer_.get(), size, nullptr, &overlapped_);
    if (!ok && GetLastError() != ERROR_IO_PENDING) return fail(GetLastError());
  }
  // Finished at once or not: the result is read the same way.
  return collect();
}

LineCall::Outcome LineCall::collect() {
  // A blocking call, or one already collected, has its result in error_.
  if (!pending_) return error_ ? Outcome::Failed : Outcome::Done;
  DWORD moved = 0;
  BOOL ok;
  DWORD error = 0;
  if (line_.winsock) {
    DWORD flags = 0;
    ok = WSAGetOverlappedResult(reinterpret_cast<SOCKET>(line_.handle), &overlapped_, &moved, FALSE, &flags);
    if (!ok) error = static_cast<DWORD>(WSAGetLastError());
    // Still running: pending_ stays true and the caller waits on the event again.
    if (error == WSA_IO_INCOMPLETE) return Outcome::Pending;
  } else {
    ok = GetOverlappedResult(line_.handle, &overlapped_, &moved, FALSE);
    if (!ok) error = GetLastError();
    if (error == ERROR_IO_INCOMPLETE) return Outcome::Pending;
  }
  if (!ok) return fail(error);
  pending_ = false;
  transferred_ = moved;
  return Outcome::Done;
}

bool LineCall::cancel(int ms) {
  if (!pending_) return true;
  CancelIoEx(line_.handle, &overlapped_);
  // After CancelIoEx the event is set once the call ends, whether it was cancelled or finished. A
  // timeout leaves it pending, with its buffer still in use.
  if (WaitForSingleObject(event_, static_cast<DWORD>(ms)) != WAIT_OBJECT_0) return false;
  // The result is recorded, and pending_ is cleared even when the call ended cancelled.
  collect();
  pending_ = false;
  return true;
}

void abandonLineCall(std::unique_ptr<LineCall> call) {
  if (call && call->pending()) {
    // The system may still write to its buffer and set its event.
    [[maybe_unused]] LineCall* leaked = call.release();
  }
}

}  // namespace comm
