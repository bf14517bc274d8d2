/*
 * Queues PC key codes for the console to read, swapping itself in as the console's keyboard and
 * putting back the one it replaced when destroyed.
 */
#include "FakeKeyboard.h"

FakeKeyboard::FakeKeyboard(console::LocalConsole& console) { installIn(console); }

FakeKeyboard::~FakeKeyboard() { console_->setKeyboard(previous_); }

void FakeKeyboard::installIn(console::LocalConsole& console) {
  console_ = &console;
  previous_ = console.keyboard();
  console.setKeyboard(this);
}

void FakeKeyboard::press(int key) { keys_.push_back(key); }

void FakeKeyboard::type(std::string_view text) {
  // The cast through uint8_t queues bytes above 127 as 128-255, not as negative numbers.
  for (char c : text) keys_.push_back(static_cast<std::uint8_t>(c));
}

void FakeKeyboard::pressExtended(int scanCode) {
  keys_.push_back(0);
  keys_.push_back(scanCode);
}

int FakeKeyboard::readKey() {
  if (keys_.empty()) return 0;
  int k = keys_.front();
  keys_.pop_front();
  return k;
}
