#pragma once
// One remote caller in a fresh door folder, on the fake clock, answering from
// a script; what the caller saw is read back through libvterm. The doors'
// session fixtures build on it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "console/AnsiEmulator.h"
#include "console/LocalConsole.h"
#include "engine/DoorContext.h"
#include "engine/Session.h"
#include "support/FakeKeyboard.h"
#include "support/ScriptedCaller.h"
#include "support/TempDir.h"
#include "support/TestSession.h"
#include "support/VtermScreen.h"

class ScriptedCallerFixture : public ::testing::Test {
 protected:
  ScriptedCallerFixture() : line(std::make_shared<CallerTraffic>()), clock(line) {
    engine::doorContext().setClock(&clock);
    startTestSession(clock.now(), 60);
    engine::session().user.userName = "Sam Spade";
    engine::session().user.securityLevel = 10;
    engine::session().engine.ansi = true;
    engine::session().line.kind = engine::CallerLineKind::Serial;
    engine::callerLink() = std::make_unique<ScriptedLink>(line);
  }

  void script(std::initializer_list<ScriptStep> steps) {
    for (const ScriptStep& s : steps) line->script.push_back(s);
  }

  // The caller's screen after the first `bytes` bytes the door sent.
  std::unique_ptr<VtermScreen> screenAt(std::size_t bytes) const {
    auto screen = std::make_unique<VtermScreen>();
    screen->feed(std::string_view(line->sent).substr(0, bytes));
    return screen;
  }
  // The screen the caller was looking at when asked for step i (from 0).
  std::unique_ptr<VtermScreen> screenAtStep(std::size_t i) const { return screenAt(line->marks.at(i)); }
  std::unique_ptr<VtermScreen> screenNow() const { return screenAt(line->sent.size()); }
  // What the door sent while the caller answered step i, up to step i + 1.
  std::string sentAfterStep(std::size_t i) const {
    const std::size_t from = line->marks.at(i);
    const std::size_t to = i + 1 < line->marks.size() ? line->marks[i + 1] : line->sent.size();
    return line->sent.substr(from, to - from);
  }

  engine::DoorContextScope contextScope;
  TempDir dir;
  std::shared_ptr<CallerTraffic> line;
  ScriptedClock clock;
  FakeKeyboard keyboard{engine::doorContext().console};
};
