#include "tools/node/DoorInstall.h"

#include <unistd.h>

namespace bbs {

InstalledDoor installDoor(const fs::path& program, const fs::path& folder) {
  InstalledDoor result;
  std::error_code ec;
  const fs::path target = folder / program.filename();
  if (fs::equivalent(program, target, ec)) {
    result.program = target;
    return result;
  }
  // Made aside and renamed over the old one, so that a door another node is
  // starting at this moment is never half there.
  const fs::path aside = folder / ("." + program.filename().string() + ".new" + std::to_string(getpid()));
  fs::remove(aside, ec);
  fs::create_hard_link(program, aside, ec);
  if (ec) {
    ec.clear();
    fs::copy_file(program, aside, fs::copy_options::overwrite_existing, ec);
  }
  if (!ec) fs::rename(aside, target, ec);
  if (ec) {
    result.problem = "cannot put " + program.string() + " into " + folder.string() + ": " + ec.message();
    fs::remove(aside, ec);
    return result;
  }
  result.program = target;
  return result;
}

}  // namespace bbs
