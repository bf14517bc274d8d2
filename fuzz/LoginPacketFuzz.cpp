// Fuzz target for door-server's login packet: the parser, the terminal's
// door name, the tag split and the league name, then the admission against
// a small fixed configuration. What a complete packet gives must be the
// bytes it came from, and every prefix of it must read as not yet whole.
// Seeds: fuzz/seeds/LoginPacket/.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "server/Admission.h"
#include "server/LeagueName.h"
#include "server/LoginPacket.h"

using namespace doorserver;

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

ServerConfig smallConfig() {
  ServerConfig config;
  config.nodes = 2;
  config.doors = {{"gallop", "/nonexistent/gallop", 60}};
  config.boards = {{"QA", {"127.0.0.1"}, std::string("s3cret"), 1, 10}};
  return config;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const LoginRead read = readLoginPacket(bytes);
  if (read.state != LoginRead::State::complete) return 0;
  const LoginFields& f = read.fields;
  check(read.used <= size);
  check(std::string(1, '\0') + f.clientUser + '\0' + f.serverUser + '\0' + f.terminal + '\0' ==
        bytes.substr(0, read.used));
  for (const std::string* field : {&f.clientUser, &f.serverUser, &f.terminal}) {
    check(field->size() <= kMaxLoginField);
    for (unsigned char c : *field) check(c >= 0x20 && c < 0x7F);
  }
  check(readLoginPacket(bytes.substr(0, read.used - 1)).state != LoginRead::State::complete);

  const std::string door = doorNamedBy(f.terminal);
  check(door.size() <= f.terminal.size());
  if (const auto user = splitServerUser(f.serverUser)) {
    check(!user->tag.empty() && !user->alias.empty());
    for (std::size_t room : {kNameRoom, kAliasRoom}) {
      const std::string name = leagueName(user->alias, "QA", room);
      check(name.size() <= room && name.ends_with(" [QA]"));
    }
  }
  CallersIn in;
  in.total = static_cast<int>(size % 3);
  const Admission a = admit(smallConfig(), f, "127.0.0.1", in);
  check(a.admitted == a.reason.empty());
  check(!a.admitted || (a.board && a.door && f.clientUser == "s3cret"));
  return 0;
}
