#pragma once
// Helpers for the link tests on every platform: bounded waits.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "comm/CommLink.h"

namespace comm {

inline std::int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Polls cond every millisecond for at most ms; true once it holds.
inline bool eventually(const std::function<bool()>& cond, int ms = 2000) {
  const std::int64_t end = nowMs() + ms;
  while (nowMs() < end) {
    if (cond()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return cond();
}

// Takes what the link received, waiting for count bytes at most ms.
inline std::string receive(CommLink& link, std::size_t count, int ms = 2000) {
  std::string got;
  eventually(
      [&] {
        while (link.inputWaiting() && got.size() < count) got.push_back(link.receive());
        return got.size() >= count;
      },
      ms);
  return got;
}

}  // namespace comm
