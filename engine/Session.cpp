#include "engine/Session.h"

#include "comm/CommLink.h"

namespace {
SessionRecord theRecord;
std::unique_ptr<comm::CommLink> theLink;
std::int32_t theHandle = 0;
}  // namespace

SessionRecord& session() { return theRecord; }
std::unique_ptr<comm::CommLink>& callerLink() { return theLink; }
std::int32_t& lineHandle() { return theHandle; }
