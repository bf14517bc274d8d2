#include "game/RaceLoop.h"

#include <string>

#include "engine/KeyInput.h"
#include "engine/Output.h"
#include "engine/TextHelpers.h"
#include "game/Bet.h"
#include "game/BlueBox.h"
#include "game/GameFlags.h"
#include "game/GameIdentity.h"
#include "game/GameState.h"
#include "game/MoneyFormat.h"
#include "game/Payoff.h"
#include "game/PlayerFile.h"
#include "game/RaceScreen.h"
#include "game/SessionEndCheck.h"

namespace {

constexpr int kMessageRow = 10;


void putField(int column, int row, int width, std::string_view value) {
  putTextAt(column, row, blanks(width));
  putTextAt(column, row, value);
}

std::string padRight(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace

void showRaceStatus(const RaceState& race) {
  putColorAt(48, 1, std::string("^\\1F") + kGameVersion);
  putField(22, 2, 22, moneyFormat(race.currentBet));
  putField(22, 3, 2, intToStr(race.chosenHorse));
  putField(60, 2, 3, padRight(intToStr(currentPlayer.racesToday), 3));
  putField(67, 2, 3, intToStr(currentPlayer.racesPerDay));
  putField(62, 3, 15, moneyFormat(currentPlayer.bankroll));
}

// A bet once taken is settled: a caller who hangs up on seeing the finish
// order loses the stake as a lost race would, instead of the race not
// counting. The screen goes on showing the amounts as they were.
void recordStake(const RaceState& race) {
  const double bankroll = currentPlayer.bankroll;
  const double todayScore = currentPlayer.todayScore;
  currentPlayer.bankroll -= race.currentBet;
  currentPlayer.todayScore -= race.currentBet;
  savePlayer();
  currentPlayer.bankroll = bankroll;
  currentPlayer.todayScore = todayScore;
}

void settleBet(const RaceState& race) {
  sleepMs(500);
  sendColorText("^\\0F");
  for (int row = 7; row <= 13; ++row) putTextAt(9, row, blanks(66));

  const Payoff payoff = payoffFor(race.currentBet, race.placeOf(race.chosenHorse));
  currentPlayer.todayScore += payoff.change;
  currentPlayer.bankroll += payoff.change;
  savePlayer();
  putColorAt(payoff.column, kMessageRow, payoff.message);
  sleepMs(1500);
  const int end = whereX();
  putTextAt(payoff.column, kMessageRow, blanks(end - payoff.column + 1));
}

void raceLoop() {
  for (;;) {
    ++currentPlayer.racesToday;
    RaceState race;
    drawTrack();
    showRaceStatus(race);
    setStartingGate(race);
    takeBet(race, currentPlayer.bankroll);
    showRaceStatus(race);
    recordStake(race);
    runRace(race, gameSettings.bellsOn);
    settleBet(race);
    showRaceStatus(race);
    sessionEndCheck();
    if (!continuePlaying) return;

    putColorAt(30, kMessageRow, "^\\03Race Again ^\\0F[^\\09Y^\\0F/^\\09n^\\0F] : ^\\09");
    if (readKeyFrom("YN\r\n") == 'N') {
      sendText("No");
      sleepMs(250);
      return;
    }
    sendText("Yes");
    sleepMs(250);
  }
}
