#pragma once
// A moment written in ISO 8601 ("2026-12-17T06:30:00Z"), as a BBS gives the
// time its caller must be gone, and the whole minutes left until it.
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/Clock.h"

namespace engine {

struct IsoInstant {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // Z or an offset was written; without one the time is this machine's own.
  bool zoned = false;
  int offsetMinutes = 0;  // east of UTC

  bool operator==(const IsoInstant&) const = default;
};

// The extended form, date and time: YYYY-MM-DDThh:mm[:ss[.fraction]] and
// then Z, +hh:mm, +hhmm, +hh (or -), or nothing. Anything else, or a date or
// time that does not exist, is nullopt.
std::optional<IsoInstant> parseIsoInstant(std::string_view text);
// Seconds since 1970-01-01 UTC; a time with no zone is read on this
// machine's clock.
std::int64_t secondsSinceEpoch(const IsoInstant& instant);
std::int64_t secondsSinceEpoch(const console::LocalTime& now);
// Whole minutes from now until the instant: 0 once it has passed, held at
// 65535 beyond.
std::uint16_t minutesUntil(const IsoInstant& instant, const console::LocalTime& now);

}  // namespace engine
