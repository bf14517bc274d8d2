#pragma once
// The connection to the caller behind one interface. The engine's thread makes
// every call; the link's worker threads move bytes between its queues and the
// line. Operations keep their fixed slot order, and their names: the
// numbered slots (and the telnet link's ReaderBody and WriterBody beside
// WorkerBody) are the one place where functions are written UpperCamel.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/PString.h"
#include "base/Waitable.h"

struct LinkState;
struct LinkWorkers;
class CommLink;

// What a worker thread is started with: the link that started it (the
// context the registered routine dispatches on) and the state of the
// connection it serves. The state outlives the worker; the link is only to
// be used to reach its body, which then works on the state alone.
struct WorkerContext {
  CommLink& link;
  LinkState& state;
};

using SliceRoutine = void (*)();
using ThreadEntry = void (*)(const WorkerContext& worker);

class CommLink {
 public:
  CommLink() = default;
  CommLink(const CommLink&) = delete;
  CommLink& operator=(const CommLink&) = delete;
  // Releasing stops the workers and frees the queues; the line is closed only
  // as Shut would, so a link with keepOpen leaves the BBS's handle open.
  virtual ~CommLink();

  /* 0 */ virtual void AttachHandle(std::int32_t handle) = 0;
  /* 1 */ virtual bool OpenWithLine(std::uint8_t port, std::int32_t bps, std::uint8_t dataBits, char parity,
                                    std::uint8_t stopBits) = 0;
  /* 2 */ virtual bool OpenPort(std::uint8_t port) = 0;
  /* 3 */ virtual void ReadModemStatus(std::uint8_t& lineStatus, std::uint8_t& modemStatus) = 0;
  /* 4 */ virtual void SetLineParams(std::int32_t bps, char parity, std::uint8_t dataBits, std::uint8_t stopBits) = 0;
  /* 5 */ virtual std::int32_t LineSpeed() = 0;
  /* 6 */ virtual void QueueStatus(std::int32_t& inRoom, std::int32_t& outRoom, std::int32_t& inUsed,
                                   std::int32_t& outUsed);
  /* 7 */ virtual void SetDtrLine(bool on) = 0;
  /* 8 */ virtual bool InputWaiting();
  /* 9 */ virtual bool IsConnected();
  /* 10 */ virtual bool CanSend(std::int32_t count);
  // NUL when no byte came because the connection is gone.
  /* 11 */ virtual char ReceiveByte();
  /* 12 */ virtual bool SendByte(char c);
  /* 13 */ virtual std::string DriverText() { return {}; }
  /* 14 */ virtual std::int32_t NativeHandle() = 0;
  /* 15 */ virtual bool IsReady() { return !initFailed; }
  /* 16 */ virtual void Shut() = 0;
  /* 17 */ virtual void SendBytes(const char* data, std::int32_t count, std::int32_t& written);
  /* 18 */ virtual void SendBytesWait(const char* data, std::int32_t count, std::int32_t& written, SliceRoutine) {
    SendBytes(data, count, written);
  }
  /* 19 */ virtual void ReceiveBytes(char* data, std::int32_t count, std::int32_t& received);
  /* 20 */ virtual void DiscardOutput();
  /* 21 */ virtual void DiscardInput();
  /* 22 */ virtual void Suspend(bool close) = 0;
  /* 23 */ virtual void Resume(bool reopen) = 0;
  /* 24 */ virtual void DrainOutput(SliceRoutine slice);
  /* 25 */ virtual void SendText(std::string_view text) {
    std::int32_t written = 0;
    SendBytes(text.data(), static_cast<std::int32_t>(text.size()), written);
  }
  /* 26 */ virtual void SetFlowControl(bool, bool, bool) {}
  /* 27 */ virtual void SetThreadEntries(ThreadEntry a, ThreadEntry b);
  /* 28 */ virtual void WorkerBody(LinkState&) {}

  // Beyond the slots: ready while InputWaiting would answer true or the
  // connection is gone (level-triggered), so the engine can sleep in its
  // wait instead of spinning; invalid if the link has none.
  virtual Waitable inputWaitable();

  bool keepOpen = false;
  // The caller's terminal speaks UTF-8: output goes out as UTF-8 glyphs and
  // typed UTF-8 comes in as code page 437. Set before the handle is attached.
  bool utf8Caller = false;
  bool initFailed = false;
  PString<255> errorText;

 protected:
  // The queued links' workers (CommLink.cpp). startWorkers runs one thread
  // per entry given (first, then second), each in the registered routine
  // with this link and the state as its context; false when they are
  // already running or something could not be had. stopWorkers gives each
  // up to 1000 ms to end and lets go of one that does not; false when it
  // had to.
  bool startWorkers(std::shared_ptr<LinkState> state, ThreadEntry first, ThreadEntry second);
  bool stopWorkers();
  bool workersStarted() const { return workersStarted_; }
  // Brings the workers' latest error into errorText.
  void takeWorkerError();

  std::shared_ptr<LinkState> state_;
  ThreadEntry entryA_ = nullptr;
  ThreadEntry entryB_ = nullptr;

 private:
  std::shared_ptr<LinkWorkers> workers_;  // shared_ptr: its type is complete only in CommLink.cpp
  bool workersStarted_ = false;
};
