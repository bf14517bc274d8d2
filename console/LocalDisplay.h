#pragma once
// Where the local screen is shown, if anywhere: the sysop's terminal, or
// nothing at all when the door has no console.
#include "console/ScreenModel.h"

class LocalDisplay {
 public:
  virtual ~LocalDisplay() = default;
  // Bring what is shown up to date with the model.
  virtual void show(const ScreenModel& model) = 0;
  // Sound the bell with the next show.
  virtual void bell() = 0;
};

// nullptr: nothing is shown (the model is kept all the same).
void setLocalDisplay(LocalDisplay* display);
LocalDisplay* localDisplay();
