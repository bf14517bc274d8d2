#pragma once
// A caller who answers each prompt in turn: every time the door waits for a
// key with nothing typed, the next step of the script is typed (after its
// check, if any, has looked at the door's state at that moment). When the
// script runs out the caller hangs up, so a test never waits on a key it
// forgot. Everything the door sent stays readable after the session ended,
// even though ending the session releases the link.
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "comm/CommLink.h"
#include "console/Clock.h"
#include "engine/DoorContext.h"
#include "support/FakeClock.h"

struct ScriptStep {
  std::string keys;
  // Runs when the door waits for this step's keys.
  std::function<void()> check = nullptr;
};

// What passed between the door and the caller.
struct CallerLine {
  std::string sent;
  std::deque<char> input;
  std::deque<ScriptStep> script;
  // Size of sent each time a step was typed: the screen the caller was
  // looking at when answering step i is sent[0, marks[i]).
  std::vector<std::size_t> marks;
  bool connected = true;
  // The caller drops the line as soon as the door has sent this text.
  std::string hangUpOnSeeing;

  void received(std::size_t count) {
    if (hangUpOnSeeing.empty()) return;
    const std::size_t from = sent.size() - std::min(sent.size(), count + hangUpOnSeeing.size());
    if (sent.find(hangUpOnSeeing, from) != std::string::npos) connected = false;
  }
};

class ScriptedLink final : public CommLink {
 public:
  explicit ScriptedLink(std::shared_ptr<CallerLine> line) : line_(std::move(line)) {}

  void AttachHandle(std::int32_t) override {}
  bool OpenWithLine(std::uint8_t, std::int32_t, std::uint8_t, char, std::uint8_t) override { return true; }
  bool OpenPort(std::uint8_t) override { return true; }
  void ReadModemStatus(std::uint8_t& lineStatus, std::uint8_t& modemStatus) override {
    lineStatus = 0;
    modemStatus = line_->connected ? 0x80 : 0;
  }
  void SetLineParams(std::int32_t, char, std::uint8_t, std::uint8_t) override {}
  std::int32_t LineSpeed() override { return 38400; }
  void QueueStatus(std::int32_t& inRoom, std::int32_t& outRoom, std::int32_t& inUsed,
                   std::int32_t& outUsed) override {
    inUsed = static_cast<std::int32_t>(line_->input.size());
    inRoom = 32768 - inUsed;
    outUsed = 0;
    outRoom = 32768;
  }
  void SetDtrLine(bool) override {}
  bool InputWaiting() override { return !line_->input.empty(); }
  bool IsConnected() override { return line_->connected; }
  bool CanSend(std::int32_t) override { return true; }
  char ReceiveByte() override {
    if (line_->input.empty()) return '\0';
    char c = line_->input.front();
    line_->input.pop_front();
    return c;
  }
  bool SendByte(char c) override {
    line_->sent.push_back(c);
    line_->received(1);
    return true;
  }
  std::int32_t NativeHandle() override { return -1; }
  void Shut() override {}
  void SendBytes(const char* data, std::int32_t count, std::int32_t& written) override {
    written = count > 0 ? count : 0;
    line_->sent.append(data, static_cast<std::size_t>(written));
    line_->received(static_cast<std::size_t>(written));
  }
  void ReceiveBytes(char* data, std::int32_t count, std::int32_t& received) override {
    received = 0;
    while (received < count && !line_->input.empty()) {
      data[received++] = line_->input.front();
      line_->input.pop_front();
    }
  }
  void DiscardOutput() override {}
  void DiscardInput() override { line_->input.clear(); }
  void Suspend(bool) override {}
  void Resume(bool) override {}
  void DrainOutput(SliceRoutine) override {}
  void SendText(std::string_view text) override {
    line_->sent.append(text);
    line_->received(text.size());
  }
  void SetThreadEntries(ThreadEntry, ThreadEntry) override {}

 private:
  std::shared_ptr<CallerLine> line_;
};

// The fake clock, with the caller typing the next step whenever the door
// waits for input with nothing typed.
class ScriptedClock final : public Clock {
 public:
  explicit ScriptedClock(std::shared_ptr<CallerLine> line) : line_(std::move(line)) {}

  LocalTime now() override { return inner_.now(); }
  std::int64_t monotonicMs() override { return inner_.monotonicMs(); }
  void sleepMs(int ms) override { inner_.sleepMs(ms); }
  bool waitForAny(std::span<const Waitable> items, int ms) override {
    if (line_->input.empty() && line_->connected) {
      if (line_->script.empty()) {
        line_->connected = false;
      } else {
        ScriptStep step = std::move(line_->script.front());
        line_->script.pop_front();
        line_->marks.push_back(line_->sent.size());
        if (step.check) step.check();
        line_->input.insert(line_->input.end(), step.keys.begin(), step.keys.end());
        return true;
      }
    }
    return inner_.waitForAny(items, ms);
  }
  FakeClock& fake() { return inner_; }

 private:
  FakeClock inner_;
  std::shared_ptr<CallerLine> line_;
};
