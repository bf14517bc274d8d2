#pragma once
// What the caller is shown when one of the game's files fails: the report,
// then the end of the session.
#include <utility>

#include "gamefiles/FileStatus.h"

namespace gallop {

// The report on both screens, then the end of the session with code 0.
[[noreturn]] void endOnFileFailure(const FileStatus& status);
// Ends the session as endOnFileFailure does when status holds a failure.
inline void stopIfFailed(const FileStatus& status) {
  if (!status.ok()) endOnFileFailure(status);
}
template <class T>
T valueOrStop(FileResult<T> result) {
  stopIfFailed(result.status);
  return std::move(result.value);
}

}  // namespace gallop
