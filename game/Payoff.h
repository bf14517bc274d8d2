#pragma once
// What a settled bet is worth. Pure arithmetic, so the rules can be tested
// without a race.
#include <cstdint>
#include <string>

namespace gallop {

inline constexpr std::int32_t kMaxBet = 2'000'000'000;

struct Payoff {
  // Added to both the bankroll and the today score (negative for a loss).
  double change = 0.0;
  // The message with its colour codes, and the column it starts at on row 10.
  std::string message;
  int column = 25;
};

// place is where the chosen horse finished, 1-7; win pays five times the
// bet, place three, show two; any other place loses the bet. Computed in
// doubles, so the largest bet's win (10,000,000,000) is exact.
Payoff payoffFor(std::int32_t bet, int place);

}  // namespace gallop
