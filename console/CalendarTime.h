#pragma once
// The calendar fields of a broken-down time, as the clock service hands
// them out, and the calendar arithmetic of the clocks that count time of
// their own; shared by every clock, real or fake.
#include <cstdint>
#include <ctime>

#include "console/Clock.h"

namespace console {

LocalTime localTimeFrom(const std::tm& t, int hundredths);

// The fields read as seconds since 1 January 1970 on a calendar with no time
// zone and no leap seconds (weekday and hundredths are not read).
std::int64_t calendarSeconds(const LocalTime& t);
// The fields of that many seconds since 1 January 1970 on that calendar.
LocalTime calendarTimeAt(std::int64_t seconds, int hundredths);

}  // namespace console
