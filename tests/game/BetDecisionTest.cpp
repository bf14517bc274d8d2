/*
 * Checks decideBet, which turns what the caller typed and the bankroll into an outcome and a
 * whole-dollar amount. Input is read as a decimal number, including any exponent, from its start,
 * with trailing junk ignored, and the fraction is dropped. Anything below 1 or unreadable is
 * refused. A bet above the bankroll or kMaxBet is capped.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/Bet.h"
#include "game/Payoff.h"

using namespace gallop;

namespace {

TEST(BetDecision, WhatTheCallerTyped) {
  struct Case {
    const char* typed;
    double bankroll;
    BetOutcome outcome;
    std::int32_t amount;
  };
  // The fractional bankroll shows two rules. The cap is chosen on the typed value: "1000.76" is
  // capped even though it truncates to 1000. The capped amount drops the fraction: 1000.75 gives
  // 1000.
  constexpr double kBank = 1000.75;
  const Case cases[] = {
      {"", kBank, BetOutcome::Refused, 0},
      {"   ", kBank, BetOutcome::Refused, 0},
      {"0", kBank, BetOutcome::Refused, 0},
      {"-0", kBank, BetOutcome::Refused, 0},
      {"-5", kBank, BetOutcome::Refused, 0},
      {"abc", kBank, BetOutcome::Refused, 0},
      {"0.99", kBank, BetOutcome::Refused, 0},
      {".", kBank, BetOutcome::Refused, 0},
      {"+-1", kBank, BetOutcome::Refused, 0},
      {"nan", kBank, BetOutcome::Refused, 0},
      {"inf", kBank, BetOutcome::Refused, 0},
      {"-1e999", kBank, BetOutcome::Refused, 0},
      {"0x7fffffff", kBank, BetOutcome::Refused, 0},
      {"$FF", kBank, BetOutcome::Refused, 0},
      {"1", kBank, BetOutcome::Accepted, 1},
      {"1.5", kBank, BetOutcome::Accepted, 1},
      {"25.75", kBank, BetOutcome::Accepted, 25},
      {" +7", kBank, BetOutcome::Accepted, 7},
      {"12abc", kBank, BetOutcome::Accepted, 12},
      {"1000.75", kBank, BetOutcome::Accepted, 1000},
      // Read whole, this is 5; read as a whole number it would be 0.
      {"0.5e1", kBank, BetOutcome::Accepted, 5},
      {"1000.76", kBank, BetOutcome::CappedAtBankroll, 1000},
      {"5000", kBank, BetOutcome::CappedAtBankroll, 1000},
      {"2000000000", kBank, BetOutcome::CappedAtBankroll, 1000},
      {"3000000000", kBank, BetOutcome::CappedAtBankroll, 1000},
      {"3000000000", 5.0, BetOutcome::CappedAtBankroll, 5},
      {"3000000000", 2e9, BetOutcome::CappedAtMaximum, kMaxBet},
      {"1e999", kBank, BetOutcome::CappedAtBankroll, 1000},
      {"1e999", 1e12, BetOutcome::CappedAtMaximum, kMaxBet},
      {"9999999999", 1e12, BetOutcome::CappedAtMaximum, kMaxBet},
      {"2000000000", 1e12, BetOutcome::Accepted, kMaxBet},
      {"2000000001", 1e12, BetOutcome::CappedAtMaximum, kMaxBet},
  };
  // Outcome and amount are checked separately, each with the typed text in the message so a
  // failing row can be found.
  for (const Case& c : cases) {
    const BetDecision d = decideBet(c.typed, c.bankroll);
    EXPECT_EQ(d.outcome, c.outcome) << '"' << c.typed << '"';
    EXPECT_EQ(d.amount, c.amount) << '"' << c.typed << '"';
  }
}

// Whatever is typed, a bet that is taken is at least 1 and at most both the
// limit and the bankroll.
TEST(BetDecision, TakenBetStaysWithinLimits) {
  // Exponents, leading zeros, a dangling "e", values past 32 bits, and ones too small or too large
  // for a double.
  const char* typed[] = {"1",   "1e3",  "1e9", "0.5e1", ".9e1",      "99999e-4", "1.999",
                         "7e0", "00012", "12e", "1e+2",  "2147483647", "1e-999",  "4294967296", "3e9", "1e999"};
  // Bankrolls of 1.0 and 1.5 test the lower edge against the floor of the bankroll; 3e9 lies above
  // the bet limit.
  for (double bankroll : {1.0, 1.5, 10.0, 1000.75, 3e9}) {
    for (const char* t : typed) {
      const BetDecision d = decideBet(t, bankroll);
      // Refusals carry no amount to check; only bets that are taken must stay within the bounds.
      if (d.outcome == BetOutcome::Refused) continue;
      EXPECT_GE(d.amount, 1) << t << " with " << bankroll;
      EXPECT_LE(d.amount, kMaxBet) << t;
      EXPECT_LE(static_cast<double>(d.amount), bankroll) << t << " with " << bankroll;
    }
  }
}

}  // namespace
