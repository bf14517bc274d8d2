#pragma once
// What became of a call on one of the game's files. The file layer hands the
// status back and leaves the file as it found it; the screens decide what the
// caller is shown and whether the session goes on.
#include <string>
#include <string_view>
#include <utility>

namespace gallop {

struct [[nodiscard]] FileStatus {
  std::string file;     // the path the file has on disk
  std::string problem;  // "cannot be read (...)"; empty when all went well
  bool ok() const { return problem.empty(); }
  // "Game file <file> <problem>."
  std::string report() const { return "Game file " + file + " " + problem + "."; }
};

inline FileStatus fileFailure(std::string_view file, std::string problem) {
  return {std::string(file), std::move(problem)};
}

template <class T>
struct [[nodiscard]] FileResult {
  T value{};
  FileStatus status;
  bool ok() const { return status.ok(); }
};

}  // namespace gallop
