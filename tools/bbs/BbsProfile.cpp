#include "tools/bbs/BbsProfile.h"

namespace bbs {

namespace {

using V = CodeValue;

// Each entry names what it follows. Where the public source did not show a
// fact, the entry says so and the guide says it too.
std::vector<BbsProfile> makeProfiles() {
  return {
      // Synchronet 3.18+ on Linux, I/O method "Socket". src/sbbs3/main.cpp:
      // passthru_thread (the door's %H is a loopback socket, the BBS does
      // telnet with the caller and doubles the door's 255s); src/sbbs3/xtrn.cpp:
      // cmdstr() (%f drop file, %H socket, %# node number; %N is the node's
      // folder), external() for *nix (stderr to a pipe the BBS logs; a door
      // still running when the caller left gets SIGHUP, SIGTERM after 5 s,
      // SIGKILL after 5 s more); src/sbbs3/xtrn_sec.cpp: xtrndat() DOOR32.SYS
      // (2, the socket, minutes on line 9; LF line ends for native programs,
      // lfexpand) in the node directory (xtrn_dropdir).
      {"synchronet-socket", "Synchronet", "/D%f /R /H%H /N%#",
       {{"%f", V::dropPath}, {"%H", V::handle}, {"%#", V::node}},
       false, CallerWay::passthruSocket, ErrorStream::bbsLog, DoorEnd::hupTermKill, 0,
       "node{N}", "DOOR32.SYS", 2, HandleLine::socket, TimeLine::minutes, "\n", false, false,
       "Synchronet src/sbbs3/main.cpp passthru_thread; xtrn.cpp cmdstr(), external() (*nix); "
       "xtrn_sec.cpp xtrndat() DOOR32.SYS"},
      // Synchronet, I/O method "Standard": xtrn.cpp external() runs EX_STDIO
      // programs under forkpty() with the default (cooked) terminal modes and
      // the caller's rows; stderr still goes to the BBS's log pipe; the same
      // end. xtrndat() writes 0 and -1 on DOOR32.SYS lines 1 and 2.
      {"synchronet-stdio", "Synchronet", "/D%f /I /N%#",
       {{"%f", V::dropPath}, {"%#", V::node}},
       false, CallerWay::cookedPty, ErrorStream::bbsLog, DoorEnd::hupTermKill, 24,
       "node{N}", "DOOR32.SYS", 0, HandleLine::minusOne, TimeLine::minutes, "\n", false, false,
       "Synchronet src/sbbs3/xtrn.cpp external() (*nix, EX_STDIO: forkpty, TTYDEF modes); "
       "xtrn_sec.cpp xtrndat() DOOR32.SYS"},
      // Mystic on Linux, menu command D3 (mystic/bbs_menus.pas: D3 runs
      // ExecuteDoor with the DOOR32.SYS format). mystic/bbs_doors.pas:
      // ExecuteDoor (%3 node, %P the node's temp folder, %0 is "1" on Linux),
      // Write_DOOR32 (door32.sys, 2 and 0 on lines 1 and 2 on Linux, minutes,
      // LF line ends unless the command has /DOS). How its ShellDOS hands
      // over the caller on Linux (a pseudo-terminal that is also stderr) and
      // ends a door was not in the source we read.
      {"mystic", "Mystic", "/D%Pdoor32.sys /I /N%3",
       {{"%P", V::dropFolder}, {"%3", V::node}},
       false, CallerWay::cookedPty, ErrorStream::callerLine, DoorEnd::closeLine, 24,
       "temp{N}", "door32.sys", 2, HandleLine::zero, TimeLine::minutes, "\n", false, false,
       "Mystic mystic/bbs_menus.pas (D3); mystic/bbs_doors.pas ExecuteDoor, Write_DOOR32"},
      // ENiGMA½, abracadabra with io: socket. core/door.js: prepare() listens
      // on 127.0.0.1 port 0 ({srvPort}), run() spawns the door under node-pty
      // anyway (its output goes nowhere), the caller's bytes go over the
      // door's connection as they are; on ClientDisconnected doorPty.kill()
      // (SIGHUP). core/dropfile.js: drop/node<N>/DOOR32.SYS, 2 and -1, 546
      // minutes always, CR LF.
      {"enigma-socket", "ENiGMA", "/P{srvPort} /N{node} /D{dropFilePath}",
       {{"{srvPort}", V::port}, {"{node}", V::node}, {"{dropFilePath}", V::dropPath}},
       false, CallerWay::connectBack, ErrorStream::callerLine, DoorEnd::hupAndCloseLine, 24,
       "drop/node{N}", "DOOR32.SYS", 2, HandleLine::minusOne, TimeLine::always546, "\r\n", false, true,
       "ENiGMA core/door.js prepare(), run(); core/dropfile.js getDoor32Buffer(); core/abracadabra.js"},
      // ENiGMA½ with io: stdio (the default): the same, the caller on the
      // node-pty terminal, which is also the door's stderr.
      {"enigma-stdio", "ENiGMA", "/I /N{node} /D{dropFilePath}",
       {{"{node}", V::node}, {"{dropFilePath}", V::dropPath}},
       false, CallerWay::cookedPty, ErrorStream::callerLine, DoorEnd::hupAndCloseLine, 24,
       "drop/node{N}", "DOOR32.SYS", 2, HandleLine::minusOne, TimeLine::always546, "\r\n", false, false,
       "ENiGMA core/door.js run() (node-pty); core/dropfile.js getDoor32Buffer(); core/abracadabra.js"},
      // WWIV 5 on Linux, chain exec mode DOOR32 socket. bbs/exec_unix.cpp:
      // UnixSpawn() without EFLAG_STDIO (a plain fork of /bin/bash -c, the
      // caller's socket inherited, %H); bbs/stuffin.cpp (%E door32.sys path,
      // %H handle, %N instance, %T minutes); bbs/dropfile.cpp
      // CreateDoor32SysDropFile() (2, the handle, line 9 in seconds, written
      // as a text file: LF on Linux) in the instance's temp folder
      // (e/<N>/temp/ in a stock layout).
      {"wwiv-door32", "WWIV", "/D%E /H%H /N%N /Z%T",
       {{"%E", V::dropPath}, {"%H", V::handle}, {"%N", V::node}, {"%T", V::minutes}},
       false, CallerWay::telnetSocket, ErrorStream::bbsLog, DoorEnd::closeLine, 0,
       "e/{N}/temp", "door32.sys", 2, HandleLine::socket, TimeLine::seconds, "\n", false, false,
       "WWIV bbs/exec_unix.cpp UnixSpawn(); bbs/stuffin.cpp stuff_in(); bbs/dropfile.cpp "
       "CreateDoor32SysDropFile(), create_filename()"},
      // WWIV, exec mode STDIO: UnixSpawn() with EFLAG_STDIO runs the chain
      // under forkpty() (80 x 25, default modes: the terminal is also its
      // stderr); ReadWriteNonBinary() skips telnet commands and Ctrl-C from
      // the caller and turns the door's LF into CR LF. It waits for the door
      // and does not itself end one whose caller left; here the line closes.
      {"wwiv-stdio", "WWIV", "/D%E /I /N%N /Z%T",
       {{"%E", V::dropPath}, {"%N", V::node}, {"%T", V::minutes}},
       false, CallerWay::cookedPty, ErrorStream::callerLine, DoorEnd::closeLine, 25,
       "e/{N}/temp", "door32.sys", 2, HandleLine::socket, TimeLine::seconds, "\n", true, false,
       "WWIV bbs/exec_unix.cpp UnixSpawn(), ReadWriteNonBinary(); bbs/dropfile.cpp"},
      // WWIV, exec mode listen socket: bbs/exec_socket.cpp ExecSocket (a TCP
      // listener whose port is %Z, accept() waiting 20 s, pump_socket()
      // passing bytes as they are while the BBS does telnet with the caller).
      // WWIV binds every interface; the launcher keeps to loopback.
      {"wwiv-listen", "WWIV", "/D%E /P%Z /N%N /Z%T",
       {{"%E", V::dropPath}, {"%Z", V::port}, {"%N", V::node}, {"%T", V::minutes}},
       false, CallerWay::connectBack, ErrorStream::bbsLog, DoorEnd::closeLine, 0,
       "e/{N}/temp", "door32.sys", 2, HandleLine::socket, TimeLine::seconds, "\n", false, false,
       "WWIV bbs/exec_socket.cpp ExecSocket, accept(), z(), pump_socket(); bbs/dropfile.cpp"},
      // Talisman, menu command RUNDOOR: it runs a script with the node number
      // appended, on the caller's terminal. Its documentation was not in the
      // public pages we could reach: the drop file's folder and name and the
      // way it ends a door are not confirmed. {base} stands for the folder
      // the sysop writes in the script.
      {"talisman", "Talisman", "/I /N$1 /D{base}temp/node$1/door32.sys",
       {{"$1", V::keptForScript}, {"{base}", V::baseFolder}},
       true, CallerWay::cookedPty, ErrorStream::callerLine, DoorEnd::closeLine, 24,
       "temp/node{N}", "door32.sys", 2, HandleLine::zero, TimeLine::minutes, "\n", false, false,
       "Talisman menu documentation, RUNDOOR (not reached: see the guide)"},
      // ENiGMA½, abracadabra with dropFileType: BBSDEV and io: stdio (it
      // refuses BBSDEV.DRP with io: socket, whose connect-back the format has
      // no word for). core/dropfile.js getBbsDevBuffer(): drop/node<N>/
      // BBSDEV.DRP, 19 lines of UTF-8 with CR LF, line 2 "stdio"; core/
      // abracadabra.js doorEnvironment() names it in BBSDEV_DRP, so the
      // door needs no switch at all. Ended as with enigma-stdio.
      {"enigma-bbsdev", "ENiGMA", "", {},
       false, CallerWay::cookedPty, ErrorStream::callerLine, DoorEnd::hupAndCloseLine, 24,
       "drop/node{N}", "BBSDEV.DRP", 0, HandleLine::minusOne, TimeLine::minutes, "\r\n", false, false,
       "ENiGMA core/dropfile.js getBbsDevBuffer(); core/abracadabra.js doorEnvironment(); core/door.js run()",
       true},
  };
}

}  // namespace

const std::vector<BbsProfile>& bbsProfiles() {
  static const std::vector<BbsProfile> profiles = makeProfiles();
  return profiles;
}

const BbsProfile* bbsProfileNamed(std::string_view name) {
  for (const BbsProfile& p : bbsProfiles())
    if (name == p.name) return &p;
  return nullptr;
}

std::string bbsProfileNames() {
  std::string names;
  for (const BbsProfile& p : bbsProfiles()) names += (names.empty() ? "" : ", ") + std::string(p.name);
  return names;
}

}  // namespace bbs
