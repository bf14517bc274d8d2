#pragma once
// The telnet options the door speaks of, in one table: the opening offers
// and the answers to the caller's requests both come from it.
#include <cstdint>
#include <string>

namespace comm {

namespace telnet {
constexpr std::uint8_t IAC = 255;
constexpr std::uint8_t DONT = 254;
constexpr std::uint8_t DO = 253;
constexpr std::uint8_t WONT = 252;
constexpr std::uint8_t WILL = 251;
constexpr std::uint8_t SB = 250;
constexpr std::uint8_t SE = 240;
constexpr std::uint8_t BINARY = 0;
constexpr std::uint8_t ECHO = 1;
constexpr std::uint8_t SGA = 3;  // suppress go-ahead

struct OptionRule {
  std::uint8_t option;
  bool weDo;     // offered at the start, and agreed to when the caller asks
  bool theyMay;  // the caller may do it
};

// Offered in this order. Suppress-go-ahead is offered too, since a plain
// telnet client stays in its local line mode (echoing each key itself and
// sending nothing before Enter) until the server offers it. The caller's
// echo is refused: two echoing sides would bounce every key back and forth.
inline constexpr OptionRule kOptionRules[] = {
    {ECHO, true, false},
    {BINARY, true, true},
    {SGA, true, true},
};

bool weDo(std::uint8_t option);
bool theyMay(std::uint8_t option);
// IAC WILL for each option we do, in the table's order: one write, so that
// the offers arrive together.
std::string openingOffers();
}  // namespace telnet

}  // namespace comm
