#pragma once
// For engine tests of start-up files: a fresh door context, a start plan
// with the session record as start-up finds it, a fresh current folder, and
// the notes and stops the steps plan collected as the console would show
// them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "ExitCode.h"
#include "TempDir.h"
#include "TestSession.h"
#include "engine/DoorContext.h"
#include "engine/SessionEnd.h"
#include "engine/Session.h"
#include "engine/StartPlan.h"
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
    plan = engine::StartPlan{};
    plan.record = engine::session();
    engine::setStartupMessageSink([this](std::string_view t) { messages += t; });
    engine::setStartupKeyWait([this] { ++keyWaits; });
    messages.clear();
    keyWaits = 0;
  }

  // Runs start-up steps on the plan: the notes they add go to messages (each
  // key they wait for counted), then the stop's message. The stop's exit
  // code, or -1 when start-up goes on.
  template <class Step>
  int planned(Step step) {
    plan.stop.reset();
    const std::size_t seen = plan.notes.size();
    step();
    for (std::size_t i = seen; i < plan.notes.size(); ++i) {
      messages += plan.notes[i].text;
      if (plan.notes[i].waitKey) ++keyWaits;
    }
    if (!plan.stop) return -1;
    messages += plan.stop->message;
    return plan.stop->code;
  }

  std::optional<engine::DoorContextScope> context;
  engine::StartPlan plan;
  engine::SystemStartSources sources;
  TempDir dir;
  std::string messages;
  int keyWaits = 0;
};
