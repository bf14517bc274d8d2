#pragma once
// Who may come in: a whole login packet from an address, held against the
// configuration and the callers already in. A refusal says why for the log
// and, apart, what the caller is told, which never helps a guesser.
#include <map>
#include <string>
#include <string_view>

#include "server/LoginPacket.h"
#include "server/ServerConfig.h"

namespace doorserver {

struct CallersIn {
  int total = 0;
  std::map<std::string, int> byTag;
};

struct Admission {
  bool admitted = false;
  std::string reason;    // for the log, when refused
  std::string toCaller;  // one line for the caller, when refused
  const BbsEntry* board = nullptr;
  const DoorEntry* door = nullptr;
  std::string tag;    // as the login gave it ("?" when none)
  std::string alias;  // as the login gave it
};

Admission admit(const ServerConfig& config, const LoginFields& login, std::string_view address, const CallersIn& in);

// Equal texts, in a time that does not depend on where they first differ.
bool sameSecret(std::string_view given, std::string_view kept);

}  // namespace doorserver
