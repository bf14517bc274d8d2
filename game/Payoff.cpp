/*
 * Maps a finishing place to the bankroll change, the coloured message and its column. Places 1-3
 * share the won message, and every other place reports a loss with its place word.
 */
#include "game/Payoff.h"

#include "game/MoneyFormat.h"

namespace gallop {

namespace {

std::string wonMessage(const char* verb, double amount) {
  return std::string("^\\0EYour Horse ") + verb + ", you win ^\\0F$^\\09" + moneyFormat(amount) + "^\\0F!";
}

const char* placeWord(int place) {
  switch (place) {
    case 4: return "FOURTH";
    case 5: return "FIFTH";
    case 6: return "SIXTH";
    default: return "LAST!!";
  }
}

}  // namespace

Payoff payoffFor(std::int32_t bet, int place) {
  const double stake = static_cast<double>(bet);
  switch (place) {
    case 1: return {5.0 * stake, wonMessage("WON", 5.0 * stake), 25};
    case 2: return {3.0 * stake, wonMessage("PLACED", 3.0 * stake), 25};
    case 3: return {2.0 * stake, wonMessage("SHOWED", 2.0 * stake), 25};
    default:
      // Any place outside 1-3 loses the stake and starts at column 20. For example, a bet of 100
      // with a fifth place gives a change of -100.
      return {-stake,
              std::string("^\\0EYour Horse came in ") + placeWord(place) + ", you lost ^\\0F$^\\09" +
                  moneyFormat(stake) + "^\\0F!",
              20};
  }
}

}  // namespace gallop
