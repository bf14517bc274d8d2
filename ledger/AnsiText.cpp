#include "ledger/AnsiText.h"

namespace ledger::ansi {

namespace {

// PC colour order (blue first) to ANSI's (red first).
constexpr int kAnsiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

std::string clear() { return "\x1b[2J\x1b[H"; }

std::string at(int row, int column) { return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H"; }

std::string color(int fore, int back) {
  std::string s = "\x1b[0;";
  if (fore & 8) s += "1;";
  s += std::to_string(30 + kAnsiOf[fore & 7]) + ";" + std::to_string(40 + kAnsiOf[back & 7]) + "m";
  return s;
}

}  // namespace ledger::ansi
