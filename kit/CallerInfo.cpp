#include "kit/CallerInfo.h"

#include "engine/KeyInput.h"
#include "engine/Session.h"
#include "engine/TimeLimit.h"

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

bool hasAnsi() { return session().engine.ansi; }
bool hasAvatar() { return session().engine.avatar; }
bool hasRip() { return session().engine.rip; }

std::string userName() { return unlessBlank(session().user.userName); }

std::string userAlias() { return session().user.aliasGiven ? unlessBlank(session().user.alias) : std::string(); }

bool userNameMayBeCut() { return fillsField(session().user.userName); }
bool userAliasMayBeCut() { return session().user.aliasGiven && fillsField(session().user.alias); }

std::uint16_t securityLevel() { return session().user.securityLevel; }

int minutesLeft() { return ::minutesLeft(); }

}  // namespace kit
