/*
 * Reads each detail from the engine's session on every call and keeps nothing of its own; blank
 * names come back empty, and an alias counts only when the session marks it given.
 */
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
  // A text of N characters or more has used the whole field, e.g. a 30-character name with N = 30,
  // so the BBS may have cut more off.
  return text.str().size() >= N;
}

}  // namespace

bool hasAnsi() { return engine::session().engine.ansi; }
bool hasAvatar() { return engine::session().engine.avatar; }
bool hasRip() { return engine::session().engine.rip; }

std::string userName() { return unlessBlank(engine::session().user.userName); }

std::string userAlias() { return engine::session().user.aliasGiven ? unlessBlank(engine::session().user.alias) : std::string(); }

bool userNameMayBeCut() { return fillsField(engine::session().user.userName); }
bool userAliasMayBeCut() { return engine::session().user.aliasGiven && fillsField(engine::session().user.alias); }

std::uint16_t securityLevel() { return engine::session().user.securityLevel; }

int minutesLeft() { return engine::minutesLeft(); }

}  // namespace kit
