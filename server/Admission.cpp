/*
 * Decides whether a login from an address may come in. The server-user must split into tag and
 * alias, and the tag must name a board. The address must be among that board's hosts, and the
 * client-user must match the board's secret if it has one. The terminal, or the board's default,
 * must name a door, and the node and per-board limits must have room. Checks run in that order and
 * the first failure returns, keeping tag and alias for the log.
 */
#include "server/Admission.h"

#include <algorithm>

#include "server/LeagueName.h"

namespace doorserver {

namespace {

constexpr const char* kNotAllowed = "Not allowed here.";

// Takes the Admission filled in so far, so a refusal still carries the tag and alias for the log.
Admission refused(Admission a, std::string reason, const char* toCaller = kNotAllowed) {
  a.reason = std::move(reason);
  a.toCaller = toCaller;
  return a;
}

}  // namespace

bool sameSecret(std::string_view given, std::string_view kept) {
  const std::size_t length = std::max(given.size(), kept.size());
  // volatile: the compiler may not stop the loop at the first difference.
  volatile unsigned char differ = given.size() != kept.size() ? 1 : 0;
  for (std::size_t i = 0; i < length; ++i) {
    // The shorter text is padded with zeros, so the loop always runs the longer length; the size
    // check above keeps "ab" and "ab" plus a NUL apart.
    const unsigned char a = i < given.size() ? static_cast<unsigned char>(given[i]) : 0;
    const unsigned char b = i < kept.size() ? static_cast<unsigned char>(kept[i]) : 0;
    differ = differ | (a ^ b);
  }
  return differ == 0;
}

Admission admit(const ServerConfig& config, const LoginFields& login, std::string_view address, const CallersIn& in) {
  Admission a;
  a.tag = "?";
  const std::optional<TaggedUser> user = splitServerUser(login.serverUser);
  if (!user) return refused(a, "server-user is not [TAG]alias");
  a.tag = user->tag;
  a.alias = user->alias;
  a.board = config.board(user->tag);
  if (!a.board) return refused(a, "unknown tag");
  // Exact text comparison, so the address must be in the same spelling as the board's hosts.
  if (std::find(a.board->hosts.begin(), a.board->hosts.end(), address) == a.board->hosts.end())
    return refused(a, "address not in the tag's hosts");
  if (a.board->secret && !sameSecret(login.clientUser, *a.board->secret)) return refused(a, "wrong secret");
  const std::string named = doorNamedBy(login.terminal);
  a.door = config.door(named.empty() ? a.board->door : named);
  if (!a.door) return refused(a, "terminal names no configured door", "No such door here.");
  // total counts callers from every board, so the server's node limit is checked before the
  // board's own.
  if (in.total >= config.nodes) return refused(a, "every node is in use", "Every node is in use: call again later.");
  const auto tagged = in.byTag.find(a.board->tag);
  // A maxCallers of 0 means the board may use every node: with 4 nodes and maxCallers 0 the limit
  // is 4.
  const int limit = a.board->maxCallers > 0 ? a.board->maxCallers : config.nodes;
  if (tagged != in.byTag.end() && tagged->second >= limit)
    return refused(a, "the board's caller limit is reached", "Your board's callers fill its places: call again later.");
  a.admitted = true;
  return a;
}

}  // namespace doorserver
