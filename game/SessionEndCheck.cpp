/*
 * Decides after each race whether the caller may play on, testing time, then races, then money;
 * the first test that matches wins. When one matches, it clears continuePlaying, draws a centred
 * closing box, waits for a key, and shows the high scores and then the monthly champions.
 */
#include "game/SessionEndCheck.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/KeyInput.h"
#include "engine/Output.h"
#include "engine/Session.h"
#include "engine/SessionLifecycle.h"
#include "game/BlueBox.h"
#include "game/ScoreScreens.h"

namespace gallop {

namespace {

constexpr int kBoxColumn = 18;
constexpr int kBoxTop = 6;
constexpr int kBoxWidth = 45;

void drawClosingBox(std::initializer_list<std::string_view> lines) {
  engine::clearScreen();
  // There are two rows above the text and two below it. Three lines give a height of 7: rows 6 to
  // 12, with the text on rows 8 to 10.
  const int height = static_cast<int>(lines.size()) + 4;
  drawBlueBox(kBoxColumn, kBoxTop, kBoxWidth, height);
  int row = kBoxTop + 2;
  for (std::string_view line : lines) {
    // Each line is centred in the box. For "You're out of money," (20 characters), the column is
    // 18 + (45 - 20) / 2 = 30.
    const int column = kBoxColumn + (kBoxWidth - static_cast<int>(line.size())) / 2;
    putColorAt(column, row++, "^\\1F" + std::string(line));
  }
  engine::sendColorText("^\\0F");
  // The cursor is left at column 63, on the box's bottom row.
  engine::gotoXY(kBoxColumn + kBoxWidth, kBoxTop + height - 1);
}

void waitForKey() {
  engine::sendText(std::string(32, ' '));
  engine::readKey();
}

}  // namespace

void sessionEndCheck(GameState& state) {
  enum class Reason { OutOfTime, OutOfRaces, OutOfMoney };
  Reason reason;
  // Time is tested first, so a caller who is out of both time and races sees the time message.
  if (engine::session().door.minutesAllowed < 2) {
    reason = Reason::OutOfTime;
  } else if (state.player.racesToday >= state.settings.turnsPerDay) {
    reason = Reason::OutOfRaces;
  } else if (!(state.player.bankroll >= 1.0)) {  // a damaged record's NaN counts as broke
    reason = Reason::OutOfMoney;
  } else {
    state.continuePlaying = true;
    return;
  }

  state.continuePlaying = false;
  switch (reason) {
    case Reason::OutOfTime:
      drawClosingBox({"You're out of time", "remaining for today,", "please play again tomorrow."});
      break;
    case Reason::OutOfRaces:
      drawClosingBox({"You've run all of", "your races for today,", "please play again tomorrow."});
      break;
    case Reason::OutOfMoney:
      drawClosingBox({"You're out of money,", "please play again tomorrow."});
      break;
  }
  // The two-line money box gets three line breaks before the wait; the three-line boxes get two
  // before it and three after.
  if (reason == Reason::OutOfMoney) {
    engine::newLines(3);
    waitForKey();
  } else {
    engine::newLines(2);
    waitForKey();
    engine::newLines(3);
  }
  showHighScores(state);
  showMonthlyChamps(state.champs);
}

}  // namespace gallop
