#pragma once

namespace engine {

// Pause prompts (styles 0-12).

void pausePrompt(int style);
void randomColor();

}  // namespace engine
