// The wait on WaitForMultipleObjects, or Sleep when there is nothing to wait on.
#include <windows.h>

#include <vector>

#include "base/win32/Handle.h"
#include "console/WaitForAny.h"

namespace console {

bool platformWaitForAny(std::span<const Waitable> items, int ms) {
  std::vector<HANDLE> handles;
  for (const Waitable& item : items)
    if (item.valid() && handles.size() < MAXIMUM_WAIT_OBJECTS) handles.push_back(handleOf(item));
  const DWORD timeout = ms < 0 ? 0 : static_cast<DWORD>(ms);
  if (handles.empty()) {
    if (timeout > 0) Sleep(timeout);
    return false;
  }
  const DWORD rc = WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE, timeout);
  // A handle that cannot be waited on counts as ready, as poll reports a bad
  // descriptor: its owner finds out on its next read instead of sleeping on it.
  return rc != WAIT_TIMEOUT;
}

}  // namespace console
