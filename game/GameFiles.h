#pragma once
// What this process keeps between calls on the game's files.
#include <cstdint>
#include <vector>

#include "game/BusyFlag.h"

namespace gallop {

struct GameFiles {
  BusyFlag busy;
  // The player file is read through this block on every scan; fresh memory
  // for each scan would cost a page fault per page.
  std::vector<std::uint8_t> playerScanBlock;
};

}  // namespace gallop
