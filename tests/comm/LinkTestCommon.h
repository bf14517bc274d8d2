#pragma once
// Helpers for the link tests on every platform: the worker routines the
// engine would register, and bounded waits.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "comm/CommLink.h"
#include "comm/TelnetLink.h"

// The worker routines, as the engine registers them: each calls back into
// the link that started it.
inline void testEntryA(const WorkerContext& worker) {
  if (auto* t = dynamic_cast<TelnetLink*>(&worker.link))
    t->ReaderBody(worker.state);
  else
    worker.link.WorkerBody(worker.state);
}

inline void testEntryB(const WorkerContext& worker) {
  if (auto* t = dynamic_cast<TelnetLink*>(&worker.link))
    t->WriterBody(worker.state);
  else
    worker.link.WorkerBody(worker.state);
}

// Registers the routines.
inline void wire(CommLink& link) { link.SetThreadEntries(testEntryA, testEntryB); }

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
        while (link.InputWaiting() && got.size() < count) got.push_back(link.ReceiveByte());
        return got.size() >= count;
      },
      ms);
  return got;
}
