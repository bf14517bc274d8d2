#pragma once
// For engine tests of start-up files: the session record in its reset state,
// a fresh current folder, and the local console's start-up messages and key
// waits captured instead of shown.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "TempDir.h"
#include "TestSession.h"
#include "engine/ProcessExit.h"
#include "engine/Session.h"
#include "engine/StartupMessage.h"

class StartupFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    resetSessionRecord();
    setStartupMessageSink([this](std::string_view t) { messages += t; });
    setStartupKeyWait([this] { ++keyWaits; });
  }
  void TearDown() override {
    setStartupMessageSink(nullptr);
    setStartupKeyWait(nullptr);
    lineHandle() = 0;
  }

  // Every field at its start value, as start-up leaves it before the
  // configuration is read; messages cleared.
  void resetSessionRecord() {
    resetTestSession();
    lineHandle() = 0;
    messages.clear();
    keyWaits = 0;
  }

  // Runs fn; the exit code it ended with, or -1 when it returned.
  template <class Fn>
  int exitCodeOf(Fn fn) {
    try {
      fn();
    } catch (const SessionExit& e) {
      return e.code;
    }
    return -1;
  }

  TempDir dir;
  std::string messages;
  int keyWaits = 0;
};
