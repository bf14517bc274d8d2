#pragma once
// The pause prompt's drawings and animations. Each runs until a key is
// waiting (it does not take the key) and says how many columns the prompt
// may have used from where it started.
#include "engine/SessionLoop.h"

namespace engine {

struct PauseFrame {
  int x = 1, y = 1;       // local cursor where the prompt started
  int fore = 7, back = 0;  // local colours there
  IdleWatch idle;
};

int pauseStill(const PauseFrame& f, int style);    // 0, 1, 2
int pauseSpinner(const PauseFrame& f, int style);  // 3, 4, 5
int pauseSparkle(const PauseFrame& f);             // 6
int pauseRunner(const PauseFrame& f, int style);   // 7, 8
int pauseArrow(const PauseFrame& f);               // 9
int pauseRewrite(const PauseFrame& f);             // 10
int pauseSlide(const PauseFrame& f);               // 11
int pauseLetter(const PauseFrame& f);              // 12

}  // namespace engine
