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
struct CallerTraffic {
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

class ScriptedLink final : public comm::CommLink {
 public:
  explicit ScriptedLink(std::shared_ptr<CallerTraffic> line) : line_(std::move(line)) {}

  void attach(std::int32_t) override {}
  bool isConnected() override { return line_->connected; }
  bool inputWaiting() override { return !line_->input.empty(); }
  char receive() override {
    if (line_->input.empty()) return '\0';
    char c = line_->input.front();
    line_->input.pop_front();
    return c;
  }
  void send(std::string_view bytes) override {
    line_->sent.append(bytes);
    line_->received(bytes.size());
  }
  void flush(int) override {}
  void release() override {}

 private:
  std::shared_ptr<CallerTraffic> line_;
};

// The fake clock, with the caller typing the next step whenever the door
// waits for input with nothing typed.
class ScriptedClock final : public console::Clock {
 public:
  explicit ScriptedClock(std::shared_ptr<CallerTraffic> line) : line_(std::move(line)) {}

  console::LocalTime now() override { return inner_.now(); }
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
  std::shared_ptr<CallerTraffic> line_;
};
