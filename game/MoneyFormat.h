#pragma once
// How the game shows money: whole dollars grouped by thousands with commas
// (1234567.89 shows as 1,234,567); 0 or less shows as 0.
#include <string>

namespace gallop {

std::string moneyFormat(double dollars);
// The same whole number without the commas.
std::string plainWholeNumber(double dollars);

}  // namespace gallop
