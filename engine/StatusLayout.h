#pragma once

namespace engine {

// Where each status-bar style puts its lines on the 80 x 25 local screen,
// and the rows it leaves to the door. Styles other than 1-3 are style 0.

struct StatusLayout {
  int programRow;
  int userRow;    // the help line and pages 2-4 are drawn here
  int clockRow;   // the clock is at column 74
  int windowTop;  // the door's text window, full width
  int windowBottom;
};

inline const StatusLayout& statusLayout(int style) {
  static constexpr StatusLayout layouts[4] = {
      {25, 25, 25, 1, 24},  // ORRIS1: one shared line at the bottom
      {1, 25, 1, 2, 24},    // ISA: program line on top, user line at the bottom
      {25, 24, 25, 1, 23},  // TRI: both at the bottom
      {1, 2, 1, 3, 25},     // RA: both on top
  };
  return layouts[style >= 1 && style <= 3 ? style : 0];
}

inline constexpr int kClockColumn = 74;

}  // namespace engine
