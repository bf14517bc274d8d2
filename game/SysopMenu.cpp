#include "game/SysopMenu.h"

#include <string>

#include "engine/KeyInput.h"
#include "engine/LineEditor.h"
#include "engine/Output.h"
#include "engine/Prompts.h"
#include "engine/SessionLoop.h"
#include "engine/TextHelpers.h"
#include "game/GameFileError.h"
#include "game/MenuBox.h"
#include "gamefiles/BusyFlag.h"
#include "gamefiles/GamePaths.h"
#include "gamefiles/ScoreFiles.h"

namespace gallop {

namespace {

constexpr std::int32_t kMaxTurns = 500;
constexpr std::int32_t kMaxLevel = 65535;

// Shows the current value, asks for a new one and reads the answer.
std::string askNumber(std::string_view currentLabel, std::int32_t current, std::string_view prompt,
                      int maxLength) {
  engine::gotoXY(1, 20);
  engine::sendColorText("^\\09");
  engine::sendLine(engine::centerText(std::string(currentLabel) + engine::intToStr(current)));
  engine::sendText(std::string(20, ' '));
  engine::sendColorText(prompt);
  return engine::readLine(maxLength);
}

void echo(const char* text) {
  engine::sendLine(text);
  engine::sleepMs(250);
}

// Applies one edit to the settings as they are on disk at this moment and
// saves them, so nothing another node wrote meanwhile is written back.
template <class Edit>
FileStatus editSettingsOnDisk(GameState& state, Edit edit) {
  BusyFlagHold hold(state.files.busy, kStatsFile);
  if (!hold.status().ok()) return hold.status();
  if (FileStatus status = reloadStats(state); !status.ok()) return status;
  edit(state.settings);
  return saveStats(state);
}

// The flag is given back before a failure is reported: the report's pause
// must not keep every other node waiting.
template <class Edit>
void changeSettings(GameState& state, Edit edit) {
  stopIfFailed(editSettingsOnDisk(state, edit));
}

// Tells the sysop why the typed value was not taken; false when it was not.
bool refused(const std::string& why) {
  if (why.empty()) return false;
  engine::sendColorText("^\\0C");
  engine::sendLine(engine::centerText(why));
  engine::sleepMs(2000);
  return true;
}

}  // namespace

std::int32_t turnsFromAnswer(std::string_view answer, std::int32_t current) {
  if (answer.empty()) return current;
  const std::int32_t turns = engine::strToIntLenient(answer);
  return turns > kMaxTurns ? kMaxTurns : turns;
}

std::int32_t levelFromAnswer(std::string_view answer, std::int32_t current) {
  if (answer.empty()) return current;
  return engine::strToIntLenient(answer);
}

std::string turnsRefusal(std::int32_t turns, std::int32_t current) {
  if (turns >= 1 && turns <= kMaxTurns) return {};
  return "Turns must be 1 to 500 or no one can race; kept at " + engine::intToStr(current) + ".";
}

std::string levelRefusal(std::int32_t level, std::int32_t current) {
  if (level <= kMaxLevel) return {};
  return "No caller has a level above 65535; kept at " + engine::intToStr(current) + ".";
}

void sysopMenu(GameState& state) {
  StatsRecord& settings = state.settings;
  static constexpr MenuItem kItems[] = {
      {'T', "Turns Per Day"}, {'B', "Toggle Bells"}, {'S', "Seclevel"}, {'Q', "Quit to Main"}};
  for (;;) {
    engine::clearScreen();
    drawMenuBox(4, 8, kItems, 15);
    engine::sendColorText("^\\3B");
    const char key = engine::readKeyFrom("BTSQ?");
    // Other nodes set the daily high and pay the daily award while the
    // sysop sits in this menu.
    stopIfFailed(reloadStats(state));
    switch (key) {
      case 'B': {
        const bool bells = !settings.bellsOn;
        echo(bells ? "Bells On" : "Bells Off");
        changeSettings(state, [bells](StatsRecord& s) { s.bellsOn = bells; });
        break;
      }
      case 'T': {
        echo("Turns");
        const std::string answer = askNumber("Current Turns amount is ", settings.turnsPerDay,
                                             "^\\03Enter new Turns amount, max. is 500 ^\\0F: ^\\0B", 3);
        const std::int32_t turns = turnsFromAnswer(answer, settings.turnsPerDay);
        if (refused(turnsRefusal(turns, settings.turnsPerDay))) break;
        changeSettings(state, [turns](StatsRecord& s) { s.turnsPerDay = turns; });
        break;
      }
      case 'S': {
        echo("SecLevel");
        const std::string answer = askNumber("Current Seclevel is ", settings.sysopLevel,
                                             "^\\03Enter new SecLevel, max. is 100,000 ^\\0F: ^\\0B", 5);
        const std::int32_t level = levelFromAnswer(answer, settings.sysopLevel);
        if (refused(levelRefusal(level, settings.sysopLevel))) break;
        changeSettings(state, [level](StatsRecord& s) { s.sysopLevel = level; });
        break;
      }
      case 'Q':
        echo("Quit");
        changeSettings(state, [](StatsRecord&) {});
        break;
      default:
        echo("Menu");
        changeSettings(state, [](StatsRecord&) {});
        break;
    }
    if (key == 'Q') return;
  }
}

}  // namespace gallop
