/*
 * Gives Windows lines their generic read, write, error and handle-inspection operations. Socket
 * ends go straight to socketReceive and socketSend. Other handles run one LineCall per request
 * through wholeCall, which waits for a pending call without a time limit. lineWriteAll instead
 * repeats calls against one deadline and cancels, or abandons, a call still pending when time runs
 * out. The remaining functions check whether a handle is open, whether it can serve as a line, and
 * whether two handles are one console, and turn error codes into one-line text.
 */
#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>

#include "base/win32/Handle.h"
#include "comm/LineIo.h"
#include "comm/SocketCalls.h"
#include "comm/win32/LineCall.h"
#include "comm/win32/NativeHandle.h"

namespace comm {

namespace {

constexpr std::size_t kCallSize = 4096;
constexpr int kCancelWaitMs = 1000;

// One whole call, waited for; for the few lines written outside a worker.
long wholeCall(const LineEnd& end, char* buffer, const char* data, std::size_t count) {
  const LineTraits line = lineTraitsOf(end);
  // The buffer is sized to the smaller of count and 4096, so a 10-byte write allocates 10 bytes. A
  // 10000-byte request moves at most 4096 bytes, and the return value tells how many moved.
  auto call = std::make_unique<LineCall>(std::min(count, kCallSize));
  // Outgoing bytes are copied in first, because the call only ever works on its own buffer.
  if (data) std::memcpy(call->buffer(), data, std::min(count, call->capacity()));
  LineCall::Outcome outcome = data ? call->startWrite(line, count) : call->startRead(line, count);
  if (outcome == LineCall::Outcome::Pending) {
    // There is no timeout here: a call that never completes blocks the caller.
    WaitForSingleObject(call->event(), INFINITE);
    outcome = call->collect();
  }
  if (outcome == LineCall::Outcome::Failed) {
    // The call's error is put back into the thread's last error, so that lineError reports it
    // after the -1.
    SetLastError(call->error());
    return -1;
  }
  if (buffer) std::memcpy(buffer, call->buffer(), call->transferred());
  return static_cast<long>(call->transferred());
}

}  // namespace

LineEnd lineEndFor(int handle) {
  const Waitable w = waitableOf(nativeHandleOf(handle));
  // The socket flag is set only for a valid handle that isSocket accepts.
  return LineEnd{w, w.valid() && isSocket(handle)};
}

bool handleOpen(int handle) {
  DWORD flags = 0;
  // GetHandleInformation fails on a handle that is no longer open. A number with no native handle
  // sets ERROR_INVALID_HANDLE, so that lineError can say why.
  if (waitableOf(nativeHandleOf(handle)).valid()) return GetHandleInformation(nativeHandleOf(handle), &flags) != 0;
  SetLastError(ERROR_INVALID_HANDLE);
  return false;
}

std::string callerLineProblem(int handle) {
  if (!handleOpen(handle)) return "no such handle is open";
  const HANDLE native = nativeHandleOf(handle);
  // A socket shows up as a pipe (under Wine as one that no pipe call knows),
  // so only what is surely no line is refused.
  switch (GetFileType(native)) {
    case FILE_TYPE_DISK:
      return "it is a disk file, not a connection";
    case FILE_TYPE_CHAR: {
      DWORD mode = 0;
      DCB dcb{};
      dcb.DCBlength = sizeof dcb;
      // A character device is accepted when it answers as a console or as a serial port.
      if (GetConsoleMode(native, &mode) || GetCommState(native, &dcb)) return {};
      return "it is a device that is neither a serial port nor a console";
    }
    // Pipes, sockets that show up as pipes, and unknown types all pass.
    default:
      return {};
  }
}

// Pipes pass already; what callerLineProblem refuses is no line here either.
std::string standardInputProblem() { return callerLineProblem(standardInputHandle()); }

int standardInputHandle() { return handleNumberOf(GetStdHandle(STD_INPUT_HANDLE)); }
int standardOutputHandle() { return handleNumberOf(GetStdHandle(STD_OUTPUT_HANDLE)); }
int standardErrorHandle() { return handleNumberOf(GetStdHandle(STD_ERROR_HANDLE)); }

bool sameLine(int a, int b) {
  if (!handleOpen(a) || !handleOpen(b)) return false;
  // Two different numbers count as one line only when both are console handles.
  if (a == b) return true;
  // Every handle of one console is that console.
  DWORD mode = 0;
  return GetConsoleMode(nativeHandleOf(a), &mode) && GetConsoleMode(nativeHandleOf(b), &mode);
}

long lineRead(const LineEnd& end, char* buffer, std::size_t count) {
  if (end.socket) return socketReceive(handleNumberOf(handleOf(end.handle)), buffer, count);
  return wholeCall(end, buffer, nullptr, count);
}

long lineWrite(const LineEnd& end, const char* data, std::size_t count) {
  if (end.socket) return socketSend(handleNumberOf(handleOf(end.handle)), data, count);
  return wholeCall(end, nullptr, data, count);
}

int lineError() { return static_cast<int>(GetLastError()); }

// These codes mean a call ended without the line failing, so the caller tries again.
bool lineErrorIsTransient(int error) {
  switch (error) {
    case WSAEWOULDBLOCK:
    case WSAEINTR:
    case ERROR_OPERATION_ABORTED:  // a call the stop cancelled
    case ERROR_IO_INCOMPLETE:
    case ERROR_COUNTER_TIMEOUT:  // a serial call ended by its timeout
    case ERROR_SEM_TIMEOUT:
    case ERROR_TIMEOUT:  // Wine's word for the same
    case WAIT_TIMEOUT:
      return true;
    default:
      return false;
  }
}

bool lineWriteAll(const LineEnd& end, const char* data, std::size_t count, int ms) {
  using Clock = std::chrono::steady_clock;
  // One deadline covers the whole write, not each piece.
  const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
  const LineTraits line = lineTraitsOf(end);
  auto call = std::make_unique<LineCall>(kCallSize);
  while (count > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // left holds the milliseconds remaining: with ms of 500 and 520 ms gone it is -20, and the
    // write gives up. A left of 0 still starts a piece, but a pending wait then gets no time.
    if (left < 0) return false;
    const std::size_t piece = std::min(count, call->capacity());
    std::memcpy(call->buffer(), data, piece);
    LineCall::Outcome outcome = call->startWrite(line, piece);
    if (outcome == LineCall::Outcome::Pending) {
      if (WaitForSingleObject(call->event(), static_cast<DWORD>(left)) != WAIT_OBJECT_0) {
        // cancel waits up to one second; if the system does not give up the call, the call is let
        // go rather than freed.
        if (!call->cancel(kCancelWaitMs)) abandonLineCall(std::move(call));
        return false;
      }
      outcome = call->collect();
    }
    if (outcome == LineCall::Outcome::Failed) {
      // A transient failure retries the same piece; only the deadline bounds how often.
      if (lineErrorIsTransient(static_cast<int>(call->error()))) continue;
      return false;
    }
    // A partial write advances by what moved: a 4096-byte piece with 1000 bytes sent leaves 3096
    // bytes of it for the next round.
    data += call->transferred();
    count -= call->transferred();
  }
  return true;
}

std::string systemErrorText(int error) {
  char* text = nullptr;
  const DWORD len = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<char*>(&text), 0, nullptr);
  // If FormatMessage finds no text, the result is "Unknown error" followed by the number.
  std::string result = len && text ? std::string(text, len) : "Unknown error " + std::to_string(error);
  if (text) LocalFree(text);
  // One line, as the other platform's texts are.
  while (!result.empty() && (result.back() == '\n' || result.back() == '\r' || result.back() == ' ' ||
                             result.back() == '.'))
    result.pop_back();
  // Trailing newlines, spaces and periods are gone, so "Access is denied.\r\n" becomes "Access is
  // denied".
  return result;
}

}  // namespace comm
