
#include <cstdio>
#include <cstdlib>

#include "comm/CommLink.h"
#include "engine/DoorContext.h"

namespace engine {

namespace {
// Static: the one pointer to the context in use; the scope that installed
// it puts the previous one back.
DoorContext* installed = nullptr;
}  // namespace

DoorContext::DoorContext() : record(startingSessionRecord()) {}

DoorContext::~DoorContext() {
  // The link goes before the console it may still report on.
  link.reset();
  terminal.detach();
}

DoorContext& doorContext() {
  if (installed == nullptr) {
    std::fputs("door engine used with no context installed\n", stderr);
    std::abort();
  }
  return *installed;
}

SessionRecord& session() { return doorContext().record; }
std::unique_ptr<comm::CommLink>& callerLink() { return doorContext().link; }

DoorContextScope::DoorContextScope() : previous_(installed) { installed = &context_; }
DoorContextScope::~DoorContextScope() { installed = previous_; }

}  // namespace engine
