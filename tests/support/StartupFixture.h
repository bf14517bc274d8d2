#pragma once
// For engine tests of start-up files: a fresh door context with the session
// record as start-up finds it, a fresh current folder, and the local
// console's start-up messages and key waits captured instead of shown.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "TempDir.h"
#include "TestSession.h"
#include "engine/DoorContext.h"
#include "engine/SessionEnd.h"
#include "engine/Session.h"
#include "engine/StartupMessage.h"

class StartupFixture : public ::testing::Test {
 protected:
  void SetUp() override { resetSessionRecord(); }

  // A new door context, every field at its start value, as start-up leaves
  // it before the configuration is read; messages cleared.
  void resetSessionRecord() {
    context.reset();
    context.emplace();
    startingTestSession();
    setStartupMessageSink([this](std::string_view t) { messages += t; });
    setStartupKeyWait([this] { ++keyWaits; });
    messages.clear();
    keyWaits = 0;
  }

  // Runs fn; the exit code it ended with, or -1 when it returned.
  template <class Fn>
  int exitCodeOf(Fn fn) {
    try {
      fn();
    } catch (const SessionExit& e) {
      return finishSession(e);
    }
    return -1;
  }

  std::optional<DoorContextScope> context;
  TempDir dir;
  std::string messages;
  int keyWaits = 0;
};
