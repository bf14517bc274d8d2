// The wait on poll, or nanosleep when there is nothing to poll.
#include <poll.h>
#include <time.h>

#include <cerrno>
#include <vector>

#include "console/WaitForAny.h"

namespace console {

namespace {
void sleepFor(int ms) {
  if (ms <= 0) return;
  timespec req{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&req, &req) == -1 && errno == EINTR) {
  }
}
}  // namespace

bool platformWaitForAny(std::span<const Waitable> items, int ms) {
  std::vector<pollfd> pfds;
  for (const Waitable& item : items)
    if (item.valid()) pfds.push_back({static_cast<int>(item.native), POLLIN, 0});
  if (pfds.empty()) {
    sleepFor(ms);
    return false;
  }
  return poll(pfds.data(), pfds.size(), ms < 0 ? 0 : ms) > 0;
}

}  // namespace console
