#include "kit/CallerInfo.h"

#include "engine/KeyInput.h"
#include "engine/Session.h"

namespace kit {

namespace {

template <std::size_t N>
std::string unlessBlank(const PString<N>& text) {
  return text.isBlank() ? std::string() : text.str();
}

}  // namespace

bool hasAnsi() { return Session.engine.ansi; }
bool hasAvatar() { return Session.engine.avatar; }
bool hasRip() { return Session.engine.rip; }

std::string userName() { return unlessBlank(Session.user.userName); }

std::string userAlias() { return Session.user.aliasGiven ? unlessBlank(Session.user.alias) : std::string(); }

std::uint16_t securityLevel() { return Session.user.securityLevel; }

int minutesLeft() { return ::minutesLeft(); }

}  // namespace kit
