#pragma once
// The session record every test starts from, built here rather than filled
// by hand in each folder: a field added to the record then reaches every
// test. Each test has a door context of its own; these fill its record.
#include <cstdint>

#include "console/Clock.h"
#include "engine/Session.h"

// As start-up leaves it before the command line and the files are read.
inline void startingTestSession() {
  engine::session() = engine::startingSessionRecord();
  engine::session().engine.configFile = "node.cfg";
}

// A session under way: started at `now` with `minutes` allowed, and the idle
// limit and status-bar colours start-up gives. Tests set the caller's
// details they need on top.
inline void startTestSession(const console::LocalTime& now, std::uint16_t minutes = 60) {
  engine::session() = engine::startingSessionRecord();
  engine::session().door.minutesAllowed = minutes;
  engine::EngineState& e = engine::session().engine;
  e.idleLimit = 4;
  e.statusFore = 15;
  e.statusBack = 1;
  e.startHour = static_cast<std::uint16_t>(now.hour);
  e.startMinute = static_cast<std::uint16_t>(now.minute);
  e.startSecond = static_cast<std::uint16_t>(now.second);
}
