#pragma once
// The sysop's keyboard, delivering PC key codes: an extended key is 0
// followed by its scan code. Tests install a fake one.
#include "base/Waitable.h"

namespace console {

class LocalKeyboard {
 public:
  virtual ~LocalKeyboard() = default;
  // A key is waiting; it is not consumed.
  virtual bool keyPressed() = 0;
  // The next key, waiting for it. Answers 0 at once when the keyboard is
  // gone, so that nobody waits for ever.
  virtual int readKey() = 0;
  // Ready when a key may be waiting; invalid when there is nothing to wait on.
  virtual Waitable waitable() const = 0;
};

}  // namespace console
