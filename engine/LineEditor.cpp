/*
 * Reads one line from the caller through readKey, echoing each accepted character. Erasing sends
 * backspace, space, backspace, so the echoed character disappears from the caller's screen.
 */
#include <algorithm>
#include <string>

#include "engine/KeyInput.h"
#include "engine/LineEditor.h"
#include "engine/Output.h"
#include "engine/Prompts.h"

namespace engine {

namespace {
constexpr unsigned char kBackspace = 8, kCtrlN = 14, kCtrlU = 21, kCtrlX = 24, kDel = 127;
constexpr std::string_view kRubOut = "\x08 \x08";
}  // namespace

std::string readLine(int maxLength, unsigned char lowest, unsigned char highest) {
  // Negative lengths become 0, so every typed character is dropped and the answer comes back
  // empty.
  const std::size_t limit = static_cast<std::size_t>(std::clamp(maxLength, 0, 255));
  std::string answer;
  for (;;) {
    const unsigned char k = static_cast<unsigned char>(readKey());
    // Ctrl-N ends the line the same way Enter does.
    if (k == '\r' || k == kCtrlN) break;
    if (k == kBackspace || k == kDel) {
      // Many terminals send DEL for the backspace key.
      if (!answer.empty()) {
        answer.pop_back();
        sendText(kRubOut);
      }
    } else if (k == kCtrlU || k == kCtrlX) {
      while (!answer.empty()) {
        answer.pop_back();
        sendText(kRubOut);
      }
    } else if (k >= std::max<unsigned char>(lowest, 32) && k <= highest) {
      if (answer.size() < limit) {
        answer += static_cast<char>(k);
        sendChar(static_cast<char>(k));
      }
    }
  }
  newLine();
  return answer;
}

}  // namespace engine
