#pragma once
// The platform's one wait: asleep, without using the processor, until one of
// items is ready or ms have passed. Invalid items are left out; with none
// left it is a plain sleep. The door reaches it only through the clock in
// use (Clock::waitForAny), so that a test's clock decides instead.
#include <span>

#include "base/Waitable.h"

namespace console {

// True when an item is ready.
bool platformWaitForAny(std::span<const Waitable> items, int ms);

}  // namespace console
