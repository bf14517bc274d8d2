#pragma once
// A local keyboard for tests: a queue of PC key codes. Installs itself as the
// console's keyboard while alive and puts the previous one back after.
#include <cstdint>
#include <deque>
#include <string_view>

#include "console/LocalConsole.h"
#include "console/LocalKeyboard.h"

class FakeKeyboard final : public console::LocalKeyboard {
 public:
  explicit FakeKeyboard(console::LocalConsole& console);
  // Moves to another console (the one before may be gone), keys kept.
  void installIn(console::LocalConsole& console);
  ~FakeKeyboard() override;
  FakeKeyboard(const FakeKeyboard&) = delete;
  FakeKeyboard& operator=(const FakeKeyboard&) = delete;

  void press(int key);
  void type(std::string_view text);   // each byte as a key
  void pressExtended(int scanCode);   // 0, then the scan code
  std::size_t queued() const { return keys_.size(); }

  bool keyPressed() override { return !keys_.empty(); }
  // With nothing queued answers 0 at once, like a keyboard that is gone:
  // a test never hangs on a key it forgot to queue.
  int readKey() override;
  // Nothing to poll: callers must ask keyPressed.
  Waitable waitable() const override { return {}; }

 private:
  std::deque<int> keys_;
  console::LocalConsole* console_;
  console::LocalKeyboard* previous_;
};
