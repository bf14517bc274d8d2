/*
 * Runs the main and post-game menus. Each is a loop that redraws the box, reads one allowed key
 * and opens the matching screen. The main menu returns after one visit to the track or a quit. The
 * post-game menu saves the caller's record once the caller quits, and a failed save ends the
 * session.
 */
#include "game/Menus.h"

#include "engine/KeyInput.h"
#include "engine/Output.h"
#include "engine/SessionLoop.h"
#include "game/GameFileError.h"
#include "game/InfoScreens.h"
#include "game/MenuBox.h"
#include "game/RaceLoop.h"
#include "game/ScoreScreens.h"
#include "game/SysopMenu.h"
#include "gamefiles/PlayerFile.h"

namespace gallop {

namespace {

// The short pause lets the echoed choice be seen before the next screen clears it.
void echo(const char* text) {
  engine::sendLine(text);
  engine::sleepMs(250);
}

void showScores(GameState& state) {
  showHighScores(state);
  showMonthlyChamps(state.champs);
}

}  // namespace

void mainMenu(GameState& state) {
  for (;;) {
    // Both lists have six rows, with the rule standing where the sysop item would be, so the box
    // and its input row keep the same size.
    static constexpr MenuItem kWithSysop[] = {{'P', "Play Track"}, {'H', "High Scores"}, {'I', "Instructions"},
                                              {'S', "Sysop Menu"}, {'Y', "Your Info"},   {'Q', "Quit Racing"}};
    static constexpr MenuItem kWithoutSysop[] = {{'P', "Play Track"}, {'H', "High Scores"}, {'I', "Instructions"},
                                                 {0, ""},             {'Y', "Your Info"},   {'Q', "Quit Racing"}};
    engine::clearScreen();
    drawMenuBox(2, 6, state.sysopAccess ? kWithSysop : kWithoutSysop, 14);
    engine::sendColorText("^\\3B");
    // The allowed keys follow the menu shown: without sysop access 'S' cannot be read, so its case
    // runs only with access. '?' reaches the default case and redraws.
    switch (engine::readKeyFrom(state.sysopAccess ? "PHIQYS?" : "PYHIQ?")) {
      case 'P':
        echo("Play");
        showTodaysHigh(state.settings);
        raceLoop(state);
        // Once the race loop ends, mainMenu returns rather than redrawing.
        return;
      case 'H':
        echo("HighScores");
        showScores(state);
        break;
      case 'I':
        echo("Instrucs.");
        showInstructions(state.settings);
        break;
      case 'S':
        echo("Sysop");
        sysopMenu(state);
        break;
      case 'Y':
        echo("Your Info");
        showYourInfo(state.player);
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

void postGameMenu(GameState& state) {
  static constexpr MenuItem kItems[] = {{'H', "HighScores"}, {'Y', "Your Info"}, {'Q', "Quit to BBS"}};
  for (;;) {
    engine::clearScreen();
    drawMenuBox(2, 6, kItems, 12);
    engine::sendColorText("^\\3B");
    // 'Y' and 'H' open their screens and loop back; '?' redraws.
    const char key = engine::readKeyFrom("HQY?");
    if (key == 'Q') {
      echo("Quit");
      break;
    }
    if (key == 'H') {
      echo("HighScores");
      showScores(state);
    } else if (key == 'Y') {
      echo("Your Info");
      showYourInfo(state.player);
    } else {
      echo("Menu");
    }
  }
  // Saved after the loop, however many screens were opened; a failed save ends the session through
  // endOnFileFailure.
  stopIfFailed(savePlayer(state));
}

}  // namespace gallop
