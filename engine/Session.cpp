#include "engine/Session.h"

#include "comm/CommLink.h"

namespace {
SessionRecord theRecord;
std::unique_ptr<CommLink> theLink;
std::int32_t theHandle = 0;
}  // namespace

SessionRecord& session() { return theRecord; }
std::unique_ptr<CommLink>& callerLink() { return theLink; }
std::int32_t& lineHandle() { return theHandle; }
