// windows-node: one node of a Windows BBS, for trying a Windows door by hand
// and for the end-to-end tests under Wine. It listens on 127.0.0.1, and for
// each caller writes node.cfg and DOOR32.SYS and starts the door with the
// accepted socket as an inherited handle (/H), the way a Windows BBS does.
// --passthru plays Synchronet 3.18+ instead: the node does telnet with the
// caller and the door gets an 8-bit-clean loopback socket with /R.
// --drop-file-only names DOOR32.SYS on the command line (/D) and writes no node.cfg.
// The door's exit code is its own when it serves one call (--once).
#include <winsock2.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "TelnetPassthru.h"

namespace {

const char kUsage[] =
    "usage: windows-node --door DOOR.EXE --node-dir FOLDER [--port N] [--once]\n"
    "                    [--name \"First Last\"] [--minutes N] [--level N] [--node N] [--utf8] [--raw]\n"
    "                    [--passthru] [--drop-file-only]\n"
    "Listens on 127.0.0.1:N (0 or none: any free port) and prints\n"
    "\"listening on 127.0.0.1:PORT\". Each caller gets the door with the socket\n"
    "handed over as an inherited handle; DOOR32.SYS and node.cfg go in FOLDER.\n"
    "--utf8 marks the node's callers as UTF-8 terminals (node.cfg line 7).\n"
    "--raw hands over the socket as 8-bit clean, the BBS doing telnet (node.cfg\n"
    "line 5 RAW): the door sends and reads no telnet on it.\n"
    "--passthru: the node does telnet with the caller and hands the door the other\n"
    "end of a loopback connection, 8-bit clean, with /R (as Synchronet 3.18+).\n"
    "--drop-file-only writes no node.cfg and starts the door with /D<DOOR32.SYS>.\n";

struct Options {
  std::string door, nodeDir, name = "Wine Walker";
  int port = 0, minutes = 60, level = 10, node = 1;  // level: an ordinary caller's
  bool once = false;
  bool utf8 = false;
  bool raw = false;
  bool passthru = false;
  bool dropFileOnly = false;  // /D with the drop file's path, no node.cfg
};

[[noreturn]] void usage(const char* why) {
  std::fprintf(stderr, "windows-node: %s\n%s", why, kUsage);
  std::exit(2);
}

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) usage(("missing value for " + a).c_str());
      return argv[++i];
    };
    auto number = [&]() {
      std::string v = value();
      char* end = nullptr;
      long n = std::strtol(v.c_str(), &end, 10);
      if (v.empty() || *end || n < 0 || n > 65535) usage(("not a number for " + a + ": " + v).c_str());
      return static_cast<int>(n);
    };
    if (a == "--door") o.door = value();
    else if (a == "--node-dir") o.nodeDir = value();
    else if (a == "--name") o.name = value();
    else if (a == "--port") o.port = number();
    else if (a == "--minutes") o.minutes = number();
    else if (a == "--level") o.level = number();
    else if (a == "--node") o.node = number();
    else if (a == "--once") o.once = true;
    else if (a == "--utf8") o.utf8 = true;
    else if (a == "--raw") o.raw = true;
    else if (a == "--passthru") o.passthru = true;
    else if (a == "--drop-file-only") o.dropFileOnly = true;
    else if (a == "--help") { std::fputs(kUsage, stdout); std::exit(0); }
    else usage(("unknown argument " + a).c_str());
  }
  if (o.door.empty() || o.nodeDir.empty()) usage("--door and --node-dir are needed");
  return o;
}

std::string fullPath(const std::string& path) {
  char buffer[MAX_PATH];
  DWORD n = GetFullPathNameA(path.c_str(), MAX_PATH, buffer, nullptr);
  return n > 0 && n < MAX_PATH ? std::string(buffer, n) : path;
}

std::string folderOf(const std::string& file) {
  std::size_t slash = file.find_last_of("\\/");
  return slash == std::string::npos ? std::string(".\\") : file.substr(0, slash + 1);
}

std::string asFolder(std::string dir) {
  if (dir.empty() || (dir.back() != '\\' && dir.back() != '/')) dir += '\\';
  return dir;
}

bool writeLines(const std::string& file, const std::vector<std::string>& lines) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\r\n";
  return static_cast<bool>(out);
}

// node.cfg and DOOR32.SYS for a telnet caller on handle.
bool writeNode(const Options& o, const std::string& nodeDir, const std::string& doorDir, SOCKET handle) {
  CreateDirectoryA(nodeDir.c_str(), nullptr);
  std::vector<std::string> config = {"DOOR32", nodeDir, "Wine BBS", "Sysop", o.raw ? "RAW" : "TELNET", doorDir};
  if (o.utf8) config.push_back("UTF8");
  return (o.dropFileOnly || writeLines(nodeDir + "node.cfg", config)) &&
         writeLines(nodeDir + "DOOR32.SYS",
                    {"2", std::to_string(static_cast<unsigned long long>(handle)), "115200", "Wine BBS", "1", o.name,
                     o.name, std::to_string(o.level), std::to_string(o.minutes), "1", std::to_string(o.node)});
}

// Runs the door for one caller and returns its exit code, or -1.
int serve(const Options& o, SOCKET caller) {
  const std::string door = fullPath(o.door);
  const std::string doorDir = folderOf(door);
  const std::string nodeDir = asFolder(fullPath(o.nodeDir));
  // The door's socket: the caller's own, or the door's end of a passthru pair.
  PassthruPair pair;
  if (o.passthru) {
    pair = openPassthruPair();
    if (pair.door == INVALID_SOCKET) {
      std::fprintf(stderr, "windows-node: cannot make the passthru socket (error %d)\n", WSAGetLastError());
      return -1;
    }
  }
  const SOCKET handle = o.passthru ? pair.door : caller;
  auto dropPair = [&] {
    if (pair.door != INVALID_SOCKET) closesocket(pair.door);
    if (pair.node != INVALID_SOCKET) closesocket(pair.node);
  };
  if (!SetHandleInformation(reinterpret_cast<HANDLE>(handle), HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT)) {
    std::fprintf(stderr, "windows-node: cannot let the door inherit the socket (error %lu)\n", GetLastError());
    dropPair();
    return -1;
  }
  if (!writeNode(o, nodeDir, doorDir, handle)) {
    std::fprintf(stderr, "windows-node: cannot write the drop files in %s\n", nodeDir.c_str());
    dropPair();
    return -1;
  }
  std::string line = "\"" + door + "\"" + (o.passthru ? " /R" : "") + " /H" +
                     std::to_string(static_cast<unsigned long long>(handle)) + " /N" + std::to_string(o.node) +
                     (o.dropFileOnly ? " \"/D" + nodeDir + "DOOR32.SYS\"" : " \"/C" + nodeDir + "node.cfg\"");
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  // No console of its own, as most BBSes start their doors.
  if (!CreateProcessA(door.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, doorDir.c_str(),
                      &si, &pi)) {
    std::fprintf(stderr, "windows-node: cannot start %s (error %lu)\n", door.c_str(), GetLastError());
    dropPair();
    return -1;
  }
  std::fprintf(stderr, "windows-node: node %d: caller connected, door started: %s\n", o.node, line.c_str());
  if (o.passthru) {
    closesocket(pair.door);  // the door has its own
    relayPassthru(caller, pair.node, pi.hProcess);
  }
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  std::fprintf(stderr, "windows-node: node %d: door ended with code %lu\n", o.node, code);
  return static_cast<int>(code);
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = parse(argc, argv);
  WSADATA wsa;
  if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) {
    std::fprintf(stderr, "windows-node: Windows Sockets did not start\n");
    return 2;
  }
  SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  at.sin_port = htons(static_cast<u_short>(o.port));
  int size = sizeof at;
  if (listener == INVALID_SOCKET || bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 ||
      listen(listener, 4) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&at), &size) != 0) {
    std::fprintf(stderr, "windows-node: cannot listen on 127.0.0.1:%d (error %d)\n", o.port, WSAGetLastError());
    return 2;
  }
  // The listener itself is never the door's.
  SetHandleInformation(reinterpret_cast<HANDLE>(listener), HANDLE_FLAG_INHERIT, 0);
  std::printf("listening on 127.0.0.1:%d\n", ntohs(at.sin_port));
  std::fflush(stdout);

  int last = 0;
  do {
    SOCKET caller = accept(listener, nullptr, nullptr);
    if (caller == INVALID_SOCKET) {
      std::fprintf(stderr, "windows-node: accept failed (error %d)\n", WSAGetLastError());
      return 2;
    }
    last = serve(o, caller);
    // The BBS, not the door, ends the call.
    shutdown(caller, SD_BOTH);
    closesocket(caller);
  } while (!o.once);
  closesocket(listener);
  WSACleanup();
  return last < 0 ? 2 : last;
}
