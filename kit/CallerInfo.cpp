#include "kit/CallerInfo.h"

#include "engine/KeyInput.h"
#include "engine/Session.h"

namespace kit {

namespace {

template <std::size_t N>
std::string unlessBlank(const PString<N>& text) {
  return text.isBlank() ? std::string() : text.str();
}

template <std::size_t N>
bool fillsField(const PString<N>& text) {
  return text.str().size() >= N;
}

}  // namespace

bool hasAnsi() { return Session.engine.ansi; }
bool hasAvatar() { return Session.engine.avatar; }
bool hasRip() { return Session.engine.rip; }

std::string userName() { return unlessBlank(Session.user.userName); }

std::string userAlias() { return Session.user.aliasGiven ? unlessBlank(Session.user.alias) : std::string(); }

bool userNameMayBeCut() { return fillsField(Session.user.userName); }
bool userAliasMayBeCut() { return Session.user.aliasGiven && fillsField(Session.user.alias); }

std::uint16_t securityLevel() { return Session.user.securityLevel; }

int minutesLeft() { return ::minutesLeft(); }

}  // namespace kit
