#pragma once
// What the caller is shown when one of the game's files fails: the report,
// then the end of the session. A file fails deep in a screen: the end
// unwinds to the game's body as a GameFileStop, which playGame turns into
// its return (code 0).
#include <utility>

#include "engine/ProcessExit.h"
#include "gamefiles/FileStatus.h"

namespace gallop {

struct GameFileStop {};
// The end it leads to.
inline constexpr engine::SessionExit kFileFailureEnd{0, engine::Ending::Farewell};

// The report on both screens, then throws GameFileStop.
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
