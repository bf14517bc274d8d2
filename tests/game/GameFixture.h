#pragma once
// A whole game session for one remote caller in a fresh door folder, on the
// fake clock, answering from a script; what the caller saw is read back
// through libvterm.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "support/ExitCode.h"
#include "support/ScriptedCaller.h"
#include "console/AnsiEmulator.h"
#include "console/LocalConsole.h"
#include "engine/ProcessExit.h"
#include "engine/Session.h"
#include "game/GameRecords.h"
#include "game/GamePaths.h"
#include "support/FakeKeyboard.h"
#include "support/TempDir.h"
#include "support/TestSession.h"
#include "support/VtermScreen.h"

class GameFixture : public ::testing::Test {
 protected:
  GameFixture() : line(std::make_shared<CallerLine>()), clock(line) {
    startTestSession(clock.now(), 60);
    Session.user.userName = "Sam Spade";
    Session.user.securityLevel = 10;
    Session.engine.ansi = true;
    Session.engine.local = false;
    resetLocalScreen();
    restartEmulator();
    commLink = std::make_unique<ScriptedLink>(line);
  }
  ~GameFixture() override {
    commLink.reset();
    resetSession();
    resetLocalScreen();
    restartEmulator();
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

  // The caller's record as it lies in the player file now.
  static PlayerRecord storedPlayer(int index = 0) {
    std::ifstream in(kPlayerFile, std::ios::binary);
    std::array<std::uint8_t, kPlayerRecordSize> bytes{};
    in.seekg(static_cast<std::streamoff>(index) * static_cast<std::streamoff>(kPlayerRecordSize));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(in) << "no player record " << index;
    return decodePlayer(bytes);
  }
  static StatsRecord storedStats() {
    std::ifstream in(kStatsFile, std::ios::binary);
    std::array<std::uint8_t, kStatsRecordSize> bytes{};
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(in) << "no settings";
    return decodeStats(bytes);
  }

  TempDir dir;
  std::shared_ptr<CallerLine> line;
  ScriptedClock clock;
  FakeKeyboard keyboard;
};
