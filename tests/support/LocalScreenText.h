#pragma once
// What the local screen shows from (x, y), len cells long, as bytes.
#include <string>

#include "console/ScreenModel.h"
#include "console/LocalConsole.h"
#include "engine/DoorContext.h"

inline std::string localScreenText(int x, int y, int len) {
  std::string s;
  for (int i = 0; i < len; ++i) s += static_cast<char>(engine::doorContext().console.screen().cell(x + i, y).ch);
  return s;
}
