/*
 * Turns dollars into base-10 digits with engine::toBaseDigits, then adds thousands commas to them.
 */
#include "game/MoneyFormat.h"

#include "engine/TextHelpers.h"

namespace gallop {

std::string plainWholeNumber(double dollars) { return engine::toBaseDigits(10, dollars); }

std::string moneyFormat(double dollars) { return engine::addThousandsCommas(plainWholeNumber(dollars)); }

}  // namespace gallop
