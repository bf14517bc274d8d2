#include "game/ProgramBody.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/AnsiProbe.h"
#include "engine/Files.h"
#include "engine/KeyInput.h"
#include "engine/Output.h"
#include "engine/Random.h"
#include "engine/Session.h"
#include "engine/SessionLifecycle.h"
#include "engine/SessionLoop.h"
#include "engine/TextHelpers.h"
#include "game/CalendarRules.h"
#include "game/GameFileError.h"
#include "game/GameIdentity.h"
#include "game/Menus.h"
#include "game/ScoreScreens.h"
#include "game/SessionEndCheck.h"
#include "game/TitleScreen.h"
#include "gamefiles/BusyFlag.h"
#include "gamefiles/GamePaths.h"
#include "gamefiles/PlayerFile.h"
#include "gamefiles/ScoreFiles.h"

namespace gallop {

namespace {

constexpr std::int32_t kCurrentRevision = 11;

// The ends the game chooses: the exit banner, and code 100 for a caller who
// will not play without ANSI.
constexpr engine::SessionExit kGameOver{0, engine::Ending::Farewell};
constexpr engine::SessionExit kNoAnsi{100, engine::Ending::Farewell};

void saveCallerForExit(GameState& state) {
  state.player.savedMinutes = engine::session().door.minutesAllowed;
  stopIfFailed(savePlayer(state));
}

// The game from its files to the bulletin; a file that fails unwinds out.
engine::SessionExit playGameFiles(GameState& state) {
  engine::session().engine.programName = kGameName;
  engine::session().engine.programVersion = kGameVersion;
  state.callerName = engine::session().user.userName.str();
  state.callerMinutes = engine::session().door.minutesAllowed;
  if (!engine::dirExists(kDataDir)) {
    // A failure shows up, with its file name, at the first load below.
    std::error_code ignored;
    std::filesystem::create_directory(kDataDir, ignored);
  }
  stopIfFailed(deleteStaleBusyFlag());
  state.continuePlaying = true;
  initGame(state);
  if (!state.continuePlaying) return kGameOver;
  if (!checkAnsi(state)) return kNoAnsi;
  mainMenu(state);
  if (!state.continuePlaying) return kGameOver;
  engine::clearScreen();
  stopIfFailed(updateDailyHigh(state));
  postGameMenu(state);
  saveCallerForExit(state);
  stopIfFailed(writeBulletin(state.topTen));
  return kGameOver;
}

}  // namespace

engine::SessionExit runGame() {
  if (engine::SessionStop stop = engine::startSession()) return *stop;
  GameState state;
  return playGame(state);
}

engine::SessionExit playGame(GameState& state) {
  try {
    return playGameFiles(state);
  } catch (const GameFileStop&) {
    // The report has been shown.
    return kFileFailureEnd;
  }
}

void initGame(GameState& state) {
  stopIfFailed(loadOrCreatePlayer(state));
  stopIfFailed(loadOrCreateStats(state));
  StatsRecord& settings = state.settings;
  if (settings.revision < kCurrentRevision) settings.revision = kCurrentRevision;
  if (settings.dailyDate.empty()) settings.dailyDate = engine::dateString();
  stopIfFailed(loadOrCreateTopTen(state));
  stopIfFailed(loadOrCreateChamps(state));
  showTitle();
  // No daily award in the start that begins a new month.
  const bool newMonth = valueOrStop(monthlyRollover(state));
  if (!newMonth) stopIfFailed(dailyAward(state));
  stopIfFailed(dayRollover(state));
  state.sysopAccess = engine::session().user.securityLevel >= settings.sysopLevel;
  sessionEndCheck(state);
  if (!state.continuePlaying) return;
  engine::seedRandomFromClock();
}

bool checkAnsi(GameState& state) {
  // A BBS may pass on "no ANSI" from a setting while the caller's terminal
  // speaks it: asked, such a terminal answers.
  if (!engine::session().engine.ansi && engine::terminalAnswersAnsi()) engine::session().engine.ansi = true;
  if (engine::session().engine.ansi) {
    state.continuePlaying = true;
    return true;
  }
  state.continuePlaying = false;
  engine::clearScreen();
  engine::newLines(3);
  engine::sendLine(engine::centerText(std::string("Ansi was NOT detected, you MUST have Ansi to play ") + kGameName + "..."));
  engine::sendLine(engine::centerText("Do you wish to continue [y/N]: "));
  if (engine::readKeyFrom("YN\r\n") == 'Y') {
    engine::sendLine("Yes");
    engine::sleepMs(250);
    engine::session().engine.ansi = true;
    state.continuePlaying = true;
    return true;
  }
  engine::sendLine("No");
  engine::sleepMs(250);
  saveCallerForExit(state);
  stopIfFailed(writeBulletin(state.topTen));
  return false;
}

}  // namespace gallop
