/*
 * Thin forwards: each kit call maps to exactly one engine call with its arguments unchanged.
 */
#include "kit/KeyboardInput.h"

#include "engine/KeyInput.h"
#include "engine/SessionLoop.h"
#include "engine/LineEditor.h"
#include "engine/Output.h"
#include "engine/Prompts.h"

namespace kit {

char getKey() { return engine::readKey(); }

std::string inputLine(int maxLength, unsigned char lowest, unsigned char highest) {
  return engine::readLine(maxLength, lowest, highest);
}

void pauseMs(int ms) { engine::pauseMs(ms); }

bool restUnlessCallerGone(int ms) { return engine::restUnlessHungUp(ms); }

}  // namespace kit
