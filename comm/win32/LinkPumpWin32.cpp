// The link's worker loop on Windows. Reads and writes on an overlapped line
// (a socket, a serial port the door opened) are started and waited for
// beside the stop and wake events. A line that only does synchronous I/O
// (an anonymous pipe, a console's output) blocks in its call, and the stop
// breaks it out with interruptWorker; reading and writing such a line then
// take a thread each, so that neither holds up the other.
#include <algorithm>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>

#include "base/win32/Handle.h"
#include "comm/EventFlag.h"
#include "comm/LinkPump.h"
#include "comm/LinkState.h"
#include "comm/OutBlock.h"
#include "comm/PumpSteps.h"
#include "comm/WorkerSignals.h"
#include "comm/win32/LineCall.h"
#include "comm/win32/NativeHandle.h"

namespace comm {

namespace {

constexpr DWORD kIdleWaitMs = 20000;
constexpr DWORD kCarrierCheckMs = 250;
constexpr int kReadChunk = 1024;
constexpr int kSocketWriteChunk = 16384;
constexpr int kPlainWriteChunk = 4096;
constexpr int kCancelWaitMs = 1000;
constexpr int kInterruptAfterMs = 20;
constexpr DWORD kConsoleRecords = 64;

int writeChunk(const LineTraits& line) { return line.winsock ? kSocketWriteChunk : kPlainWriteChunk; }

bool endOfLine(DWORD error) {
  return error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF || error == ERROR_PIPE_NOT_CONNECTED;
}

void lineFailed(LinkState& st, DWORD error) {
  if (endOfLine(error))
    st.markGone(st.closedLiteral, 0);
  else if (!lineErrorIsTransient(static_cast<int>(error)))
    st.markGone(st.failedLiteral, static_cast<int>(error));
}

void readDone(LinkState& st, const LineTraits& line, LineCall& call, LineCall::Outcome outcome, ReplyBuffer& replies) {
  if (outcome == LineCall::Outcome::Failed) {
    lineFailed(st, call.error());
    return;
  }
  const int got = static_cast<int>(call.transferred());
  if (got == 0) {
    // A serial read that timed out, or an empty write into a pipe: nothing
    // came. A socket's end of stream is the end of the line.
    if (!line.serial && !line.pipe) st.markGone(st.closedLiteral, 0);
    return;
  }
  std::memcpy(st.input.scratch(), call.buffer(), static_cast<std::size_t>(got));
  takeReceived(st, got, replies);
}

void writeDone(LinkState& st, OutBlock& block, LineCall& call, LineCall::Outcome outcome) {
  if (outcome == LineCall::Outcome::Failed) {
    lineFailed(st, call.error());
    return;
  }
  recordSent(st, block, static_cast<int>(call.transferred()));
}

// The keys typed into a console, as the bytes they stand for; other input
// records (key releases, focus, the mouse) are taken and dropped, so that
// the console does not stay ready for them.
void readConsole(LinkState& st, const LineTraits& line, ReplyBuffer& replies) {
  DWORD waiting = 0;
  if (!GetNumberOfConsoleInputEvents(line.handle, &waiting) || waiting == 0) return;
  INPUT_RECORD records[kConsoleRecords];
  DWORD got = 0;
  if (!ReadConsoleInputA(line.handle, records, std::min(waiting, kConsoleRecords), &got)) {
    lineFailed(st, GetLastError());
    return;
  }
  const int room = std::min(st.input.room(), kReadChunk);
  char* scratch = st.input.scratch();
  int count = 0;
  for (DWORD i = 0; i < got; ++i) {
    const KEY_EVENT_RECORD& key = records[i].Event.KeyEvent;
    if (records[i].EventType != KEY_EVENT || !key.bKeyDown || key.uChar.AsciiChar == 0) continue;
    for (WORD r = 0; r < std::max<WORD>(key.wRepeatCount, 1) && count < room; ++r) scratch[count++] = key.uChar.AsciiChar;
  }
  if (count > 0) takeReceived(st, count, replies);
}

void checkCarrier(LinkState& st, const LineTraits& line) {
  if (st.carrierPresent && st.connected.load() && !st.carrierPresent(handleNumberOf(line.handle)))
    st.markGone(nullptr, 0);
}

// Waits for the first of the events, up to ms; false when the wait itself failed.
bool waitAny(const HANDLE* handles, DWORD count, DWORD ms) {
  return WaitForMultipleObjects(count, handles, FALSE, ms) != WAIT_FAILED;
}

HANDLE eventOf(const WakePipe& wake) { return handleOf(wake.waitable()); }

// Lets go of a call the system does not give up, so that nothing is freed
// under it, and puts a fresh one in its place.
void settle(std::unique_ptr<LineCall>& call) {
  if (!call->pending() || call->cancel(kCancelWaitMs)) return;
  const std::size_t capacity = call->capacity();
  abandonLineCall(std::move(call));
  call = std::make_unique<LineCall>(capacity);
}

// Reads, writes or both on lines whose calls can be waited for.
void waitingLoop(LinkState& st, bool reads, bool writes, const LineTraits& in, const LineTraits& out) {
  OutBlock block;
  if (writes) block.reserve(LinkState::kControlSize + 2 * LinkState::kQueueSize);
  ReplyBuffer replies;
  auto readCall = std::make_unique<LineCall>(kReadChunk);
  auto writeCall = std::make_unique<LineCall>(static_cast<std::size_t>(writeChunk(out)));
  if (!readCall->create() || !writeCall->create()) {
    st.markGone(st.failedLiteral, static_cast<int>(GetLastError()));
    return;
  }

  while (!st.stop.load()) {
    HANDLE handles[3];
    DWORD n = 0;
    handles[n++] = eventOf(st.stopWake);
    bool readWaits = false, consoleWaits = false, inWakeWaits = false, writeWaits = false;
    const bool live = st.connected.load();

    if (reads && live) {
      if (st.input.room() <= 0) {
        // A full queue is not read from; the engine's thread signals the
        // input wake once it has taken bytes.
        handles[n++] = eventOf(st.inputWake);
        inWakeWaits = true;
      } else if (in.consoleInput) {
        handles[n++] = in.handle;
        consoleWaits = true;
      } else {
        if (!readCall->pending()) {
          const auto outcome = readCall->startRead(in, static_cast<std::size_t>(std::min(st.input.room(), kReadChunk)));
          if (outcome != LineCall::Outcome::Pending) {
            readDone(st, in, *readCall, outcome, replies);
            continue;
          }
        }
        handles[n++] = readCall->event();
        readWaits = true;
      }
    }
    if (writes) {
      if (!live) {
        settle(writeCall);
        st.outputWake.reset();
        dropOutput(st, block);
      } else if (block.empty() && !writeCall->pending()) {
        // Reset before looking, so bytes queued after the look signal again.
        st.outputWake.reset();
        fillBlock(st, block);
      }
      if (live && !block.empty()) {
        if (!writeCall->pending()) {
          const int count = std::min(block.pendingLen(), static_cast<int>(writeCall->capacity()));
          std::memcpy(writeCall->buffer(), block.pending(), static_cast<std::size_t>(count));
          const auto outcome = writeCall->startWrite(out, static_cast<std::size_t>(count));
          if (outcome != LineCall::Outcome::Pending) {
            writeDone(st, block, *writeCall, outcome);
            continue;
          }
        }
        handles[n++] = writeCall->event();
        writeWaits = true;
      } else {
        handles[n++] = eventOf(st.outputWake);
      }
    }

    const bool watchCarrier = reads && live && st.carrierPresent;
    if (!waitAny(handles, n, watchCarrier ? kCarrierCheckMs : kIdleWaitMs)) {
      st.markGone(st.failedLiteral, static_cast<int>(GetLastError()));
      if (!st.stopWake.waitFor(static_cast<int>(kIdleWaitMs))) continue;
    }
    if (st.stop.load()) break;
    if (inWakeWaits && st.inputWake.isSignalled()) st.inputWake.reset();
    if (consoleWaits) readConsole(st, in, replies);
    if (readWaits) {
      const auto outcome = readCall->collect();
      if (outcome != LineCall::Outcome::Pending) readDone(st, in, *readCall, outcome, replies);
    }
    if (writeWaits) {
      const auto outcome = writeCall->collect();
      if (outcome != LineCall::Outcome::Pending && st.connected.load()) writeDone(st, block, *writeCall, outcome);
    }
    if (watchCarrier) checkCarrier(st, in);
  }
  settle(readCall);
  settle(writeCall);
  abandonLineCall(std::move(readCall));
  abandonLineCall(std::move(writeCall));
}

// Waits for the stop or, when given, a wake; resets the wake it saw.
void waitForWake(LinkState& st, WakePipe* wake) {
  HANDLE handles[2] = {eventOf(st.stopWake), wake ? eventOf(*wake) : nullptr};
  WaitForMultipleObjects(wake ? 2 : 1, handles, FALSE, kIdleWaitMs);
}

// Reads a line whose reads block, until the stop.
void blockingReadLoop(LinkState& st, const LineTraits& in) {
  ReplyBuffer replies;
  LineCall call(kReadChunk);
  while (!st.stop.load()) {
    if (!st.connected.load()) {
      waitForWake(st, nullptr);
      continue;
    }
    if (st.input.room() <= 0) {
      waitForWake(st, &st.inputWake);
      if (st.inputWake.isSignalled()) st.inputWake.reset();
      continue;
    }
    const auto outcome = call.startRead(in, static_cast<std::size_t>(std::min(st.input.room(), kReadChunk)));
    if (st.stop.load()) break;
    readDone(st, in, call, outcome, replies);
    // A serial read returns at least every quarter second.
    if (in.serial) checkCarrier(st, in);
  }
}

// Writes to a line whose writes block, until the stop.
void blockingWriteLoop(LinkState& st, const LineTraits& out) {
  OutBlock block;
  block.reserve(LinkState::kControlSize + 2 * LinkState::kQueueSize);
  LineCall call(static_cast<std::size_t>(writeChunk(out)));
  while (!st.stop.load()) {
    if (!st.connected.load()) {
      st.outputWake.reset();
      dropOutput(st, block);
      waitForWake(st, &st.outputWake);
      continue;
    }
    if (block.empty()) {
      st.outputWake.reset();
      fillBlock(st, block);
      if (block.empty()) {
        waitForWake(st, &st.outputWake);
        continue;
      }
    }
    const int count = std::min(block.pendingLen(), static_cast<int>(call.capacity()));
    std::memcpy(call.buffer(), block.pending(), static_cast<std::size_t>(count));
    const auto outcome = call.startWrite(out, static_cast<std::size_t>(count));
    if (st.stop.load()) break;
    if (st.connected.load()) writeDone(st, block, call, outcome);
  }
}

void readLoop(LinkState& st, const LineTraits& in) {
  if (in.overlapped || in.consoleInput)
    waitingLoop(st, true, false, in, LineTraits{});
  else
    blockingReadLoop(st, in);
}

void writeLoop(LinkState& st, const LineTraits& out) {
  if (out.overlapped)
    waitingLoop(st, false, true, LineTraits{}, out);
  else
    blockingWriteLoop(st, out);
}

}  // namespace

void runLinkPump(LinkState& st, bool reads, bool writes) {
  const LineTraits in = reads ? lineTraitsOf(st.in) : LineTraits{};
  const LineTraits out = writes ? lineTraitsOf(st.out) : LineTraits{};
  const bool readBlocks = reads && !in.overlapped && !in.consoleInput;
  const bool writeBlocks = writes && !out.overlapped;
  if (!(reads && writes)) {
    if (reads) readLoop(st, in);
    if (writes) writeLoop(st, out);
    return;
  }
  if (!readBlocks && !writeBlocks) {
    waitingLoop(st, true, true, in, out);
    return;
  }
  // The writes get a thread of their own. This worker reads, and when it
  // ends (at the stop) it breaks the writer out of any write it waits in.
  EventFlag writerEnded;
  writerEnded.create(false);
  std::thread writer;
  try {
    writer = std::thread([&st, &writerEnded, out] {
      writeLoop(st, out);
      writerEnded.signal();
    });
  } catch (const std::system_error&) {
    st.markGone(nullptr, 0);
    return;
  }
  readLoop(st, in);
  while (!writerEnded.waitFor(kInterruptAfterMs)) interruptWorker(writer);
  writer.join();
}

}  // namespace comm
