/*
 * Expands a BBS profile's command template by replacing each code's text with the value it stands
 * for. The result is split on whitespace into arguments or wrapped in a shell script. Matching
 * runs left to right, taking the longest code that matches at each position and copying any other
 * character through unchanged.
 */
#include "tools/bbs/BbsCommandLine.h"

#include <sstream>

namespace bbs {

namespace {

std::string withSlash(const fs::path& folder) {
  std::string text = folder.string();
  // The slash is appended only when missing, so an empty path becomes "/".
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

std::string valueOf(CodeValue value, const CommandCode& code, const CodeValues& values) {
  switch (value) {
    case CodeValue::dropPath: return values.dropPath.string();
    case CodeValue::dropFolder: return withSlash(values.dropPath.parent_path());
    case CodeValue::baseFolder: return withSlash(values.base);
    case CodeValue::handle: return std::to_string(values.handle);
    case CodeValue::node: return std::to_string(values.node);
    case CodeValue::port: return std::to_string(values.port);
    case CodeValue::minutes: return std::to_string(values.minutes);
    // This puts the code's own text back, leaving it for the script to fill in.
    case CodeValue::keptForScript: return code.text;
  }
  return {};
}

}  // namespace

std::string expandBbsCommand(const BbsProfile& profile, const CodeValues& values) {
  const std::string command = profile.command;
  std::string out;
  // Left to right, the longest code first where two start alike.
  for (std::size_t i = 0; i < command.size();) {
    const CommandCode* best = nullptr;
    std::size_t bestLength = 0;
    for (const CommandCode& code : profile.codes) {
      const std::string_view text = code.text;
      // Only a strictly longer match replaces best, so with codes "%N" and "%NN" the text "%NN"
      // takes the second; with equal lengths the first listed wins.
      if (text.size() > bestLength && command.compare(i, text.size(), text) == 0) {
        best = &code;
        bestLength = text.size();
      }
    }
    if (best) {
      out += valueOf(best->value, *best, values);
      i += bestLength;
    } else {
      out += command[i++];
    }
  }
  return out;
}

std::vector<std::string> bbsDoorArguments(const BbsProfile& profile, const CodeValues& values) {
  std::istringstream words(expandBbsCommand(profile, values));
  std::vector<std::string> args;
  // Extraction with >> skips runs of whitespace, so repeated spaces give no empty arguments.
  for (std::string word; words >> word;) args.push_back(word);
  return args;
}

std::string bbsWrapperScript(const BbsProfile& profile, const fs::path& door, const CodeValues& values) {
  return "#!/bin/sh\nexec " + door.string() + " " + expandBbsCommand(profile, values) + "\n";
}

}  // namespace bbs
