#include "game/SysopMenu.h"

#include <string>

#include "engine/KeyInput.h"
#include "engine/Output.h"
#include "engine/Prompts.h"
#include "engine/TextHelpers.h"
#include "game/GameState.h"
#include "game/MenuBox.h"
#include "game/ScoreFiles.h"

namespace {

constexpr std::int32_t kMaxTurns = 500;

// Shows the current value, asks for a new one and reads the answer.
std::string askNumber(std::string_view currentLabel, std::int32_t current, std::string_view prompt,
                      int maxLength) {
  gotoXY(1, 20);
  sendColorText("^\\09");
  sendLine(centerText(std::string(currentLabel) + intToStr(current)));
  sendText(std::string(20, ' '));
  sendColorText(prompt);
  return readLine(maxLength);
}

void echo(const char* text) {
  sendLine(text);
  sleepMs(250);
}

}  // namespace

std::int32_t turnsFromAnswer(std::string_view answer, std::int32_t current) {
  if (answer.empty()) return current;
  const std::int32_t turns = strToIntLenient(answer);
  return turns > kMaxTurns ? kMaxTurns : turns;
}

std::int32_t levelFromAnswer(std::string_view answer, std::int32_t current) {
  if (answer.empty()) return current;
  return strToIntLenient(answer);
}

void sysopMenu() {
  static constexpr MenuItem kItems[] = {
      {'T', "Turns Per Day"}, {'B', "Toggle Bells"}, {'S', "Seclevel"}, {'Q', "Quit to Main"}};
  for (;;) {
    clearScreen();
    drawMenuBox(4, 8, kItems, 15);
    sendColorText("^\\3B");
    const char key = readKeyFrom("BTSQ?");
    switch (key) {
      case 'B':
        echo(gameSettings.bellsOn ? "Bells Off" : "Bells On");
        gameSettings.bellsOn = !gameSettings.bellsOn;
        break;
      case 'T': {
        echo("Turns");
        const std::string answer = askNumber("Current Turns amount is ", gameSettings.turnsPerDay,
                                             "^\\03Enter new Turns amount, max. is 500 ^\\0F: ^\\0B", 3);
        gameSettings.turnsPerDay = turnsFromAnswer(answer, gameSettings.turnsPerDay);
        break;
      }
      case 'S': {
        echo("SecLevel");
        const std::string answer = askNumber("Current Seclevel is ", gameSettings.sysopLevel,
                                             "^\\03Enter new SecLevel, max. is 100,000 ^\\0F: ^\\0B", 5);
        gameSettings.sysopLevel = levelFromAnswer(answer, gameSettings.sysopLevel);
        break;
      }
      case 'Q':
        echo("Quit");
        break;
      default:
        echo("Menu");
        break;
    }
    saveStats();
    if (key == 'Q') return;
  }
}
