#pragma once
// What a link's worker threads share with the engine's thread. The link and
// each worker hold it by shared_ptr; workers never touch the link object
// itself.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "comm/ByteQueue.h"
#include "comm/EventFlag.h"
#include "comm/InputDecoder.h"
#include "comm/LineIo.h"
#include "comm/LockSection.h"
#include "comm/WakePipe.h"

namespace comm {

struct LinkState {
  static constexpr std::int32_t kQueueSize = 32768;
  static constexpr int kControlSize = 1024;

  ByteQueue input;
  ByteQueue output;
  LockSection inputLock;
  LockSection outputLock;
  WakePipe inputWake;   // the input queue has room again
  WakePipe outputWake;  // bytes were queued for the line
  WakePipe stopWake;    // the workers are to end
  WakePipe inputReady;  // readable while input is queued or the line is gone
  WakePipe roomFreed;    // the output queue shrank, or the line went
  EventFlag inputArrived;
  std::atomic<bool> stop{false};
  std::atomic<bool> connected{true};

  // Under outputLock.
  std::uint64_t outputGeneration = 0;  // moves on whenever the output queue is discarded
  std::array<char, kControlSize> control{};  // replies waiting to go before the next block
  int controlLen = 0;

  // Set before the workers start and not changed while they run.
  LineEnd in;
  LineEnd out;
  // The link's own decoder; the start of the workers wraps it in the Enter key
  // folding (and the UTF-8 reader when asked for).
  std::unique_ptr<InputDecoder> decoder;
  bool escape255 = false;                 // telnet: every 255 goes out twice
  bool utf8 = false;                      // the caller's terminal speaks UTF-8
  bool (*carrierPresent)(int handle) = nullptr;  // watched while set
  const char* closedLiteral = nullptr;  // error literal when the line ends; none: no text
  const char* failedLiteral = nullptr;  // error literal when the line fails
  // A caller that takes no output at all for this long while the door waits
  // to send is treated as gone, so that a dead peer cannot hold the node.
  int sendStallMs = 120000;

  // Queues and events; false when one cannot be had.
  bool create();
  void requestStop();
  // The line is gone: nothing more moves, every waiter wakes, and inputReady
  // stays readable. The text (when a literal is given) is the link's error.
  void markGone(const char* literal, int error);
  // Appends replies for the caller ahead of the next output block.
  void queueControl(const std::uint8_t* bytes, int count);

  void reportError(std::string text);
  // The last error a worker reported, once.
  bool takeError(std::string& text);

 private:
  std::mutex errorMutex_;
  std::string error_;
  std::atomic<bool> errorFresh_{false};
};

// literal, the error number, " / " and the system's text for it.
std::string linkErrorText(const char* literal, int error);

}  // namespace comm
