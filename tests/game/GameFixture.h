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
#include "support/ScriptedCallerFixture.h"
#include "support/ScriptedCaller.h"
#include "console/AnsiEmulator.h"
#include "console/LocalConsole.h"
#include "engine/ProcessExit.h"
#include "engine/Session.h"
#include "gamefiles/GameRecords.h"
#include "gamefiles/GamePaths.h"
#include "game/GameState.h"
#include "game/ProgramBody.h"
#include "support/FakeKeyboard.h"
#include "support/TempDir.h"
#include "support/TestSession.h"
#include "support/VtermScreen.h"

using namespace gallop;

class GameFixture : public ScriptedCallerFixture {
 protected:
  // A whole game as the program runs it, on a state of its own.
  static engine::SessionExit playOnFreshState() {
    GameState state;
    return playGame(state);
  }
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
};
