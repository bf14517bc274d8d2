/*
 * Draws the three screens the menus open: today's high scorer, the caller's own record, and the
 * rules text with the sysop's turns per day filled in. Each clears the screen, draws at fixed
 * positions and does not return until the caller answers. Names and dates read from the files go
 * through controlsAsBlanks before they are shown.
 */
#include "game/InfoScreens.h"

#include <string>

#include "base/ShownText.h"
#include "engine/KeyInput.h"
#include "engine/Output.h"
#include "engine/Prompts.h"
#include "engine/TextHelpers.h"
#include "game/BlueBox.h"
#include "game/MoneyFormat.h"

namespace gallop {

void showTodaysHigh(const StatsRecord& settings) {
  engine::clearScreen();
  drawBlueBox(10, 2, 62, 7);
  const std::string text = "Today's High : " + controlsAsBlanks(settings.dailyHighName.view()) + " - " +
                           moneyFormat(settings.dailyHighScore);
  // Centred on column 41: a 30-character line starts at column 41-15 = 26.
  engine::gotoXY(41 - static_cast<int>(text.size()) / 2, 5);
  // The name came from some caller's BBS account; it is shown, never obeyed
  // as colour codes.
  engine::sendColorText("^\\1F");
  engine::sendText(text);
  engine::sendColorText("^\\0F");
  engine::newLines(7);
  // Indents the pause prompt 32 columns under the box.
  engine::sendText(std::string(32, ' '));
  engine::pausePrompt(1);
}

void showYourInfo(const PlayerRecord& player) {
  // Every label is placed so that it ends at column 29, for example "Today Score:" at 18 and
  // "Name:" at 25. Values therefore start four columns clear of all of them.
  constexpr int kValueColumn = 34;
  engine::clearScreen();
  drawBlueBox(9, 1, 64, 21);
  putColorAt(32, 4, "^\\1EY O U R   I N F O");
  putColorAt(25, 10, "^\\1BName:");
  putColorAt(18, 12, "^\\1BToday Score:");
  putColorAt(18, 14, "^\\1BTotal Score:");
  putColorAt(19, 16, "^\\1BCurr. Race:");
  putColorAt(18, 18, "^\\1BLast Played:");
  // Set once here; all five values that follow are sent as plain text in this colour.
  engine::sendColorText("^\\1F");
  putTextAt(kValueColumn, 10, controlsAsBlanks(player.name.view()));
  putTextAt(kValueColumn, 12, moneyFormat(player.todayScore));
  putTextAt(kValueColumn, 14, moneyFormat(player.bankroll));
  // Shown as, for example, "2 of 5": races run today out of the day's allowance copied from the
  // settings.
  putTextAt(kValueColumn, 16, engine::intToStr(player.racesToday) + " of " + engine::intToStr(player.racesPerDay));
  putTextAt(kValueColumn, 18, controlsAsBlanks(player.lastPlayed.view()));
  // Parks the cursor below the box before the key wait.
  engine::gotoXY(1, 22);
  engine::readKey();
}

void showInstructions(const StatsRecord& settings) {
  engine::clearScreen();
  engine::newLine();
  engine::sendColorLine(std::string(20, ' ') + "^\\0E\xFE ^\\03Meadowlark Run Track Help ^\\0E\xFE");
  engine::sendColorLine(std::string(29, ' ') + "^\\0F" + std::string(15, '\xC4') + " ");
  engine::newLine();
  engine::sendColorLine("   ^\\03Meadowlark Run is simple to play. You bet on the horse you believe");
  engine::sendLine("       will win the current race.  Your bet is limited to your total");
  engine::sendLine("       bankroll, or $2,000,000,000,000, whichever is greatest.  If");
  engine::sendLine("       you pick the horse that WINs, payoff is 5:1,  PLACE pays 4:1, and");
  engine::sendLine("       SHOW pays 3:1.  All other positions lose your bet.  Turns per");
  // The only value here taken from the settings; the rest of the text is fixed.
  engine::sendLine("       day is set by the sysop, and is currently set to " + engine::intToStr(settings.turnsPerDay) +
           " per day.");
  engine::sendLine("       The daily high scorer is awarded $500 and is shown before entering");
  engine::sendLine("       the track.  High scores are reset monthly, and the highest score");
  engine::sendLine("       for each month is kept in the monthly champs screen.");
  engine::newLine();
  engine::sendColorLine(std::string(39, ' ') + "^\\0EEnjoy and Good Luck!");
  engine::newLines(2);
  // Indents the cursor before the key wait.
  engine::sendText(std::string(30, ' '));
  engine::readKey();
}

}  // namespace gallop
