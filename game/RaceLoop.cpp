/*
 * Drives each race in turn: count it, draw the track and take the bet, then save the stake as
 * lost. After that it animates the race, applies the payoff and saves again, then runs the
 * session-end check before offering another race. The status box is filled from RaceState and from
 * the caller's PlayerRecord held in GameState.
 */
#include "game/RaceLoop.h"

#include <string>

#include "engine/KeyInput.h"
#include "engine/Output.h"
#include "engine/SessionLoop.h"
#include "engine/TextHelpers.h"
#include "game/Bet.h"
#include "game/BlueBox.h"
#include "game/GameFileError.h"
#include "game/GameIdentity.h"
#include "game/MoneyFormat.h"
#include "game/Payoff.h"
#include "game/RaceScreen.h"
#include "game/SessionEndCheck.h"
#include "gamefiles/PlayerFile.h"

namespace gallop {

namespace {

constexpr int kMessageRow = 10;

// Blanking the whole width first means a shorter new value leaves no old digits behind.
void putField(int column, int row, int width, std::string_view value) {
  putTextAt(column, row, engine::blanks(width));
  putTextAt(column, row, value);
}

// Text already at or beyond width is returned unchanged, not cut.
std::string padRight(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace

void showRaceStatus(const RaceState& race, const PlayerRecord& player) {
  putColorAt(48, 1, std::string("^\\1F") + kGameVersion);
  putField(22, 2, 22, moneyFormat(race.currentBet));
  putField(22, 3, 2, engine::intToStr(race.chosenHorse));
  putField(60, 2, 3, padRight(engine::intToStr(player.racesToday), 3));
  putField(67, 2, 3, engine::intToStr(player.racesPerDay));
  putField(62, 3, 15, moneyFormat(player.bankroll));
}

// A bet once taken is settled: a caller who hangs up on seeing the finish
// order loses the stake as a lost race would, instead of the race not
// counting. The screen goes on showing the amounts as they were.
void recordStake(GameState& state, const RaceState& race) {
  PlayerRecord& player = state.player;
  // The amounts are restored after the save, so settleBet adds the payoff to the pre-bet values.
  // For example, with a bankroll of 1000 and a bet of 100, 900 is saved. A win then gives 1500 and
  // a loss gives 900.
  const double bankroll = player.bankroll;
  const double todayScore = player.todayScore;
  player.bankroll -= race.currentBet;
  player.todayScore -= race.currentBet;
  stopIfFailed(savePlayer(state));
  player.bankroll = bankroll;
  player.todayScore = todayScore;
}

void settleBet(GameState& state, const RaceState& race) {
  engine::sleepMs(500);
  engine::sendColorText("^\\0F");
  for (int row = 7; row <= 13; ++row) putTextAt(9, row, engine::blanks(66));

  const Payoff payoff = payoffFor(race.currentBet, race.placeOf(race.chosenHorse));
  state.player.todayScore += payoff.change;
  state.player.bankroll += payoff.change;
  stopIfFailed(savePlayer(state));
  putColorAt(payoff.column, kMessageRow, payoff.message);
  engine::sleepMs(1500);
  // The cursor ends just after the message, so the blanks span from payoff.column to it.
  const int end = engine::whereX();
  putTextAt(payoff.column, kMessageRow, engine::blanks(end - payoff.column + 1));
}

void raceLoop(GameState& state) {
  PlayerRecord& player = state.player;
  for (;;) {
    // Counted before the bet so that recordStake's save already stores it.
    ++player.racesToday;
    RaceState race;
    drawTrack();
    showRaceStatus(race, player);
    setStartingGate(race);
    takeBet(race, player.bankroll);
    showRaceStatus(race, player);
    recordStake(state, race);
    runRace(race, state.settings.bellsOn);
    settleBet(state, race);
    showRaceStatus(race, player);
    sessionEndCheck(state);
    // Sent away for the day: the session is over.
    if (!state.continuePlaying) return;

    putColorAt(30, kMessageRow, "^\\03Race Again ^\\0F[^\\09Y^\\0F/^\\09n^\\0F] : ^\\09");
    // Only N declines; Y, Enter or a newline race again.
    if (engine::readKeyFrom("YN\r\n") == 'N') {
      engine::sendText("No");
      engine::sleepMs(250);
      return;
    }
    engine::sendText("Yes");
    engine::sleepMs(250);
  }
}

}  // namespace gallop
