#pragma once

namespace engine {

// Which page the bar shows and what it last drew, so a refresh draws only
// what changed. Kept in the door's context.
struct StatusPaging {
  int page = 0;
  bool helpShown = false;
  int requested = 0;
  int shownSeconds = -1;
  int lastTickSecond = -1;
};

}  // namespace engine
