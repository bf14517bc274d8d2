#pragma once
// Where the local screen is shown, if anywhere: the sysop's terminal, or
// nothing at all when the door has no console.
#include "console/ScreenModel.h"

namespace console {

class LocalDisplay {
 public:
  virtual ~LocalDisplay() = default;
  // Bring what is shown up to date with the model. A display shorter than
  // the model leaves out rows dropFirst-dropLast (absolute, inclusive) first.
  virtual void show(const ScreenModel& model, int dropFirst, int dropLast) = 0;
  // Sound the bell with the next show.
  virtual void bell() = 0;
};

}  // namespace console
