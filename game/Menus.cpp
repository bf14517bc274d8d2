#include "game/Menus.h"

#include "engine/KeyInput.h"
#include "engine/Output.h"
#include "game/GameFlags.h"
#include "game/InfoScreens.h"
#include "game/MenuBox.h"
#include "game/PlayerFile.h"
#include "game/RaceLoop.h"
#include "game/ScoreScreens.h"
#include "game/SysopMenu.h"

namespace {

void echo(const char* text) {
  sendLine(text);
  sleepMs(250);
}

void showScores() {
  showHighScores();
  showMonthlyChamps();
}

}  // namespace

void mainMenu() {
  for (;;) {
    static constexpr MenuItem kWithSysop[] = {{'P', "Play Track"}, {'H', "High Scores"}, {'I', "Instructions"},
                                              {'S', "Sysop Menu"}, {'Y', "Your Info"},   {'Q', "Quit Racing"}};
    static constexpr MenuItem kWithoutSysop[] = {{'P', "Play Track"}, {'H', "High Scores"}, {'I', "Instructions"},
                                                 {0, ""},             {'Y', "Your Info"},   {'Q', "Quit Racing"}};
    clearScreen();
    drawMenuBox(2, 6, sysopAccess ? kWithSysop : kWithoutSysop, 14);
    sendColorText("^\\3B");
    switch (readKeyFrom(sysopAccess ? "PHIQYS?" : "PYHIQ?")) {
      case 'P':
        echo("Play");
        showTodaysHigh();
        raceLoop();
        return;
      case 'H':
        echo("HighScores");
        showScores();
        break;
      case 'I':
        echo("Instrucs.");
        showInstructions();
        break;
      case 'S':
        echo("Sysop");
        sysopMenu();
        break;
      case 'Y':
        echo("Your Info");
        showYourInfo();
        break;
      case 'Q':
        echo("Quit");
        return;
      default:
        echo("Redraw");
        break;
    }
  }
}

void postGameMenu() {
  static constexpr MenuItem kItems[] = {{'H', "HighScores"}, {'Y', "Your Info"}, {'Q', "Quit to BBS"}};
  for (;;) {
    clearScreen();
    drawMenuBox(2, 6, kItems, 12);
    sendColorText("^\\3B");
    const char key = readKeyFrom("HQY?");
    if (key == 'Q') {
      echo("Quit");
      break;
    }
    if (key == 'H') {
      echo("HighScores");
      showScores();
    } else if (key == 'Y') {
      echo("Your Info");
      showYourInfo();
    } else {
      echo("Menu");
    }
  }
  savePlayer();
}
