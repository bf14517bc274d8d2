/*
 * Checks payoffFor, which turns a stake and the place the caller's horse finished into a money
 * change, the message shown and the column the message starts at.
 */
#include <gtest/gtest.h>

#include "game/Payoff.h"

using namespace gallop;

namespace {

TEST(Payoff, TableOfPlaces) {
  struct Case {
    int place;
    double change;
    const char* message;
    int column;
  };
  // With a 1000 stake, first pays 5000, second 3000 and third 2000. Fourth through last each lose
  // the 1000 stake. Winning messages start at column 25 and losing ones at column 20.
  const Case cases[] = {
      {1, 5000, "^\\0EYour Horse WON, you win ^\\0F$^\\095,000^\\0F!", 25},
      {2, 3000, "^\\0EYour Horse PLACED, you win ^\\0F$^\\093,000^\\0F!", 25},
      {3, 2000, "^\\0EYour Horse SHOWED, you win ^\\0F$^\\092,000^\\0F!", 25},
      {4, -1000, "^\\0EYour Horse came in FOURTH, you lost ^\\0F$^\\091,000^\\0F!", 20},
      {5, -1000, "^\\0EYour Horse came in FIFTH, you lost ^\\0F$^\\091,000^\\0F!", 20},
      {6, -1000, "^\\0EYour Horse came in SIXTH, you lost ^\\0F$^\\091,000^\\0F!", 20},
      {7, -1000, "^\\0EYour Horse came in LAST!!, you lost ^\\0F$^\\091,000^\\0F!", 20},
  };
  for (const Case& c : cases) {
    const Payoff p = payoffFor(1000, c.place);
    EXPECT_EQ(p.change, c.change) << c.place;
    EXPECT_EQ(p.message, c.message) << c.place;
    EXPECT_EQ(p.column, c.column) << c.place;
  }
}

TEST(Payoff, LargestBetIsPaidExactly) {
  const Payoff win = payoffFor(kMaxBet, 1);
  EXPECT_EQ(win.change, 10'000'000'000.0);
  EXPECT_EQ(win.message, "^\\0EYour Horse WON, you win ^\\0F$^\\0910,000,000,000^\\0F!");
  // The loss at place 7 shows that kMaxBet is 2,000,000,000. Win, place and show pay five, three
  // and two times that, and each amount must come out exact.
  EXPECT_EQ(payoffFor(kMaxBet, 2).change, 6'000'000'000.0);
  EXPECT_EQ(payoffFor(kMaxBet, 3).change, 4'000'000'000.0);
  const Payoff loss = payoffFor(kMaxBet, 7);
  EXPECT_EQ(loss.change, -2'000'000'000.0);
  EXPECT_EQ(loss.message, "^\\0EYour Horse came in LAST!!, you lost ^\\0F$^\\092,000,000,000^\\0F!");
}

}  // namespace
