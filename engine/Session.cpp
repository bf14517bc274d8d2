#include "engine/Session.h"

#include "comm/CommLink.h"

SessionRecord Session;
std::unique_ptr<CommLink> commLink;
std::int32_t commHandle = 0;
