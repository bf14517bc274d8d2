#pragma once
// The calendar fields of a broken-down time, as the clock service hands
// them out; shared by every clock, real or fake.
#include <ctime>

#include "console/Clock.h"

LocalTime localTimeFrom(const std::tm& t, int hundredths);
