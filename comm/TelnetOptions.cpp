/*
 * Looks options up in kOptionRules by a linear scan; the opening offers and the answers to
 * requests read the same table.
 */
#include "comm/TelnetOptions.h"

namespace comm::telnet {

namespace {
const OptionRule* ruleFor(std::uint8_t option) {
  for (const OptionRule& rule : kOptionRules)
    if (rule.option == option) return &rule;
  return nullptr;
}
}  // namespace

bool weDo(std::uint8_t option) {
  const OptionRule* rule = ruleFor(option);
  // An option missing from the table is refused on both sides.
  return rule && rule->weDo;
}

bool theyMay(std::uint8_t option) {
  const OptionRule* rule = ruleFor(option);
  return rule && rule->theyMay;
}

std::string openingOffers() {
  std::string bytes;
  for (const OptionRule& rule : kOptionRules)
    if (rule.weDo) bytes += {static_cast<char>(IAC), static_cast<char>(WILL), static_cast<char>(rule.option)};
  return bytes;
}

}  // namespace comm::telnet
