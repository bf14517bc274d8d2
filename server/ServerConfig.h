#pragma once
// door-server's configuration: an INI file read with inih. Every key is
// checked as it is read; an unknown key or a bad value stops the start with
// the line named.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace doorserver {

namespace fs = std::filesystem;

struct DoorEntry {
  std::string name;  // [door NAME], chosen by "xtrn=NAME"
  fs::path program;  // in the door's own folder
  int minutes = 60;  // time each caller gets
};

struct BbsEntry {
  std::string tag;                 // [bbs TAG]
  std::vector<std::string> hosts;  // numeric addresses it connects from
  std::optional<std::string> secret;
  int maxCallers = 0;  // 0: the server's nodes
  int level = 10;      // the callers' security level
  // The door for a login whose terminal names none: ENiGMA's RLogin module
  // sends an empty terminal type whatever door code it is given.
  std::string door;
};

struct ServerConfig {
  std::string listen = "127.0.0.1";
  int port = -1;  // 0: any free port
  int nodes = 32;
  int loginSeconds = 10;
  int perAddressPerMinute = 120;  // new connections from one address
  std::string name = "Door Server";  // the BBS name the doors are given
  fs::path nodeDir;  // default: "nodes" beside the configuration file
  fs::path log;      // empty: standard error
  std::vector<DoorEntry> doors;
  std::vector<BbsEntry> boards;

  const DoorEntry* door(std::string_view name) const;
  const BbsEntry* board(std::string_view tag) const;
};

struct ConfigRead {
  ServerConfig config;
  std::string error;  // "FILE line N: ...", empty when the file is good
};

// text as read from file (named in messages; relative paths in it are taken
// from its folder).
ConfigRead parseServerConfig(const std::string& text, const fs::path& file);
ConfigRead readServerConfig(const fs::path& file);

}  // namespace doorserver
