#pragma once
// Taking the caller's bet on the track screen.
#include <cstdint>
#include <string_view>

#include "game/RaceModel.h"

namespace gallop {

enum class BetOutcome {
  Refused,           // below 1, empty, or not a number: ask again
  CappedAtMaximum,   // above the house limit: the limit is bet
  CappedAtBankroll,  // above what the caller has: the whole dollars of it are bet
  Accepted,          // the whole-dollar part of what was typed
};

struct BetDecision {
  BetOutcome outcome;
  std::int32_t amount;  // 0 when refused
};

// What the typed text bets against the given bankroll. An accepted bet is
// always at least 1 and at most both the limit and the bankroll.
BetDecision decideBet(std::string_view typed, double bankroll);

// Reads the amount and the horse on row 10; sets currentBet and chosenHorse.
void takeBet(RaceState& race, double bankroll);

}  // namespace gallop
