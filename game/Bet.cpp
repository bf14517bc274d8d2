#include "game/Bet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/KeyInput.h"
#include "engine/LineEditor.h"
#include "engine/Output.h"
#include "engine/Prompts.h"
#include "engine/SessionLoop.h"
#include "engine/TextHelpers.h"
#include "game/BlueBox.h"
#include "game/MoneyFormat.h"
#include "game/Payoff.h"

namespace gallop {

namespace {

constexpr int kRow = 10;
constexpr int kPromptColumn = 30;
constexpr int kMessageColumn = 25;
constexpr int kBetLength = 10;

std::int32_t wholeDollars(double value) {
  if (!std::isfinite(value) || value < 1.0) return 0;
  return static_cast<std::int32_t>(std::trunc(std::min(value, static_cast<double>(kMaxBet))));
}


void clearRow() { putTextAt(1, kRow, engine::blanks(79)); }

// From where the prompt started to one past the end of what was typed.
void erasePrompt(int inputColumn, std::string_view typed) {
  putTextAt(kPromptColumn, kRow, engine::blanks(inputColumn + static_cast<int>(typed.size()) - kPromptColumn + 1));
}

void eraseMessage() {
  const int end = engine::whereX();
  putTextAt(kMessageColumn, kRow, engine::blanks(end - kMessageColumn + 1));
}

void refuse(std::string_view typed) {
  clearRow();
  engine::gotoXY(kPromptColumn, kRow);
  // What the caller typed goes out as plain text, so a colour code in it is
  // shown rather than obeyed.
  engine::sendColorText("^\\0EBet must be more than ^\\0F$^\\09");
  engine::sendText(engine::addThousandsCommas(typed));
  engine::sendColorLine("^\\0F!");
  engine::sleepMs(1500);
  clearRow();
  engine::gotoXY(kPromptColumn, kRow);
}

}  // namespace

BetDecision decideBet(std::string_view typed, double bankroll) {
  const double asked = engine::strToFloatLenient(typed);
  if (!(asked >= 1.0)) return {BetOutcome::Refused, 0};
  // The house limit applies only to a caller who has that much; anyone else
  // is held to the bankroll, so no bet can take more money than there is.
  if (asked > kMaxBet && bankroll >= kMaxBet) return {BetOutcome::CappedAtMaximum, kMaxBet};
  if (!(asked <= bankroll)) return {BetOutcome::CappedAtBankroll, wholeDollars(bankroll)};
  // The whole number read from the text. Where that reading gives less than
  // 1 or more than was checked ("0.5e1" reads as 0), the checked amount is
  // bet instead, so a bet is never 0 and never above the limits.
  std::int32_t amount = engine::strToIntLenient(typed);
  if (amount < 1 || amount > asked) amount = wholeDollars(asked);
  return {BetOutcome::Accepted, amount};
}

void takeBet(RaceState& race, double bankroll) {
  engine::gotoXY(kPromptColumn, kRow);
  for (;;) {
    engine::sendColorText("^\\03Place your bet ^\\0F: ^\\09");
    const int inputColumn = engine::whereX();
    const std::string typed = engine::readLine(kBetLength);
    const BetDecision bet = decideBet(typed, bankroll);
    if (bet.outcome == BetOutcome::Refused) {
      refuse(typed);
      continue;
    }
    race.currentBet = bet.amount;
    if (bet.outcome == BetOutcome::CappedAtMaximum) {
      erasePrompt(inputColumn, typed);
      putColorAt(kMessageColumn, kRow, "^\\0EMaximum bet is ^\\0F$^\\092,000,000,000^\\0E, defaulting.");
      engine::sleepMs(500);
      eraseMessage();
    } else if (bet.outcome == BetOutcome::CappedAtBankroll) {
      erasePrompt(inputColumn, typed);
      putColorAt(kMessageColumn, kRow,
                 "^\\0EMaximum bet is ^\\0E$^\\09" + plainWholeNumber(bankroll) + "^\\0E, defaulting.");
      engine::sleepMs(700);
      eraseMessage();
    } else {
      engine::sleepMs(700);
      putTextAt(kPromptColumn, kRow, engine::blanks(31));
    }
    break;
  }

  putColorAt(kMessageColumn, kRow, "^\\03Select Horse to bet on ^\\0F[^\\091^\\0F-^\\097^\\0F] : ^\\09");
  const char key = engine::readKeyFrom("1234567");
  engine::sendText(std::string("Horse # ") + key);
  race.chosenHorse = static_cast<std::uint8_t>(key - '0');
  engine::sleepMs(600);
  putTextAt(kMessageColumn, kRow, engine::blanks(44));
  engine::gotoXY(kPromptColumn, kRow);
}

}  // namespace gallop
