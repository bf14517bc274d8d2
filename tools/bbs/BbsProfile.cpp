#include "tools/bbs/BbsProfile.h"

namespace bbs {

namespace {

using V = CodeValue;

// Each entry names what it follows. Where the public source did not show a
// fact, the entry says so and the guide says it too.
std::vector<BbsProfile> makeProfiles() {
  std::vector<BbsProfile> profiles = {
      // Synchronet 3.18+ on Linux, I/O method "Socket". src/sbbs3/main.cpp:
      // passthru_thread (the door's %H is a loopback socket, the BBS does
      // telnet with the caller and doubles the door's 255s; when the caller
      // leaves it closes the passthru socket within about a second);
      // src/sbbs3/xtrn.cpp: cmdstr() (%f drop file, %H socket, %# node
      // number; %N is the node's folder), external() for *nix (the program
      // runs in the start-up directory the sysop sets; stderr to a pipe the
      // BBS logs; SIGHUP, SIGTERM and SIGKILL go only to Standard I/O
      // programs, in the EX_STDOUT branch: a socket door gets no signal);
      // src/sbbs3/xtrn_sec.cpp: xtrndat() DOOR32.SYS (2, the socket, its
      // version string on line 4, minutes on line 9; LF line ends for native
      // programs, lfexpand) in the node directory (xtrn_dropdir).
      {"synchronet-socket", "Synchronet BBS for Linux Version 3.21d", "/D%f /R /H%H /N%#",
       {{"%f", V::dropPath}, {"%H", V::handle}, {"%#", V::node}},
       false, CallerWay::passthruSocket, ErrorStream::bbsLog, DoorEnd::closeLine, 0,
       "node{N}", "DOOR32.SYS", 2, HandleLine::socket, TimeLine::minutes, "\n", false, false,
       "Synchronet src/sbbs3/main.cpp passthru_thread; xtrn.cpp cmdstr(), external() (*nix); "
       "xtrn_sec.cpp xtrndat() DOOR32.SYS"},
      // Synchronet, I/O method "Standard": xtrn.cpp external() runs EX_STDIO
      // programs under forkpty() with the default (cooked) terminal modes and
      // the caller's rows; stderr still goes to the BBS's log pipe; a door
      // still running when its caller left gets SIGHUP, SIGTERM after 5 s,
      // SIGKILL after 5 s more. xtrndat() writes 0 and -1 on DOOR32.SYS
      // lines 1 and 2.
      {"synchronet-stdio", "Synchronet BBS for Linux Version 3.21d", "/D%f /I /N%#",
       {{"%f", V::dropPath}, {"%#", V::node}},
       false, CallerWay::cookedPty, ErrorStream::bbsLog, DoorEnd::hupTermKill, 24,
       "node{N}", "DOOR32.SYS", 0, HandleLine::minusOne, TimeLine::minutes, "\n", false, false,
       "Synchronet src/sbbs3/xtrn.cpp external() (*nix, EX_STDIO: forkpty, TTYDEF modes); "
       "xtrn_sec.cpp xtrndat() DOOR32.SYS"},
      // Mystic on Linux, menu command D3 (mystic/bbs_menus.pas: D3 runs
      // ExecuteDoor with the DOOR32.SYS format). mystic/bbs_doors.pas:
      // ExecuteDoor (%3 node, %P the node's temp folder, %0 is "1" on Linux),
      // Write_DOOR32 (door32.sys, 2 and 0 on lines 1 and 2 on Linux, its
      // name and version on line 4, minutes, LF line ends unless the command
      // has /DOS); mystic/bbs_common.pas ShellDOS (/bin/sh -c in Mystic's own
      // system folder, on a pseudo-terminal with no window size that is also
      // stderr, the door's 255s passed on as they are).
      {"mystic", "Mystic 1.10 A38", "/D%Pdoor32.sys /I /N%3",
       {{"%P", V::dropFolder}, {"%3", V::node}},
       false, CallerWay::cookedPty, ErrorStream::callerLine, DoorEnd::closeLine, 0,
       "temp{N}", "door32.sys", 2, HandleLine::zero, TimeLine::minutes, "\n", false, false,
       "Mystic mystic/bbs_menus.pas (D3); mystic/bbs_doors.pas ExecuteDoor, Write_DOOR32; "
       "mystic/bbs_common.pas ShellDOS",
       StartIn::bbsRoot, CallerBytes::telnet, false},
      // ENiGMA½, abracadabra with io: socket. core/door.js: prepare() listens
      // on port 0 of every interface ({srvPort}; the launcher keeps to
      // loopback), run() spawns the door under node-pty anyway (its output
      // goes nowhere) in the door's cwd setting, or the folder of its cmd
      // when there is none; the caller's bytes go over the door's connection
      // as they are; on ClientDisconnected doorPty.kill() (SIGHUP).
      // core/dropfile.js: drop/node<N>/door32.sys, 2 and -1, the board's
      // name on line 4, 546 minutes always, CR LF.
      {"enigma-socket", "Loopback BBS", "/P{srvPort} /N{node} /D{dropFilePath}",
       {{"{srvPort}", V::port}, {"{node}", V::node}, {"{dropFilePath}", V::dropPath}},
       false, CallerWay::connectBack, ErrorStream::callerLine, DoorEnd::hupAndCloseLine, 24,
       "drop/node{N}", "door32.sys", 2, HandleLine::minusOne, TimeLine::always546, "\r\n", false, true,
       "ENiGMA core/door.js prepare(), run(); core/dropfile.js getDoor32Buffer(); core/abracadabra.js"},
      // ENiGMA½ with io: stdio (the default): the same, the caller on the
      // node-pty terminal, which is also the door's stderr. Since its PR #787
      // the drop file calls a stdio door local: 0 and 0 on lines 1 and 2.
      {"enigma-stdio", "Loopback BBS", "/I /N{node} /D{dropFilePath}",
       {{"{node}", V::node}, {"{dropFilePath}", V::dropPath}},
       false, CallerWay::cookedPty, ErrorStream::callerLine, DoorEnd::hupAndCloseLine, 24,
       "drop/node{N}", "door32.sys", 0, HandleLine::zero, TimeLine::always546, "\r\n", false, false,
       "ENiGMA core/door.js run() (node-pty); core/dropfile.js getDoor32Buffer() (commType, PR #787); "
       "core/abracadabra.js"},
      // WWIV 5 on Linux, chain exec mode "DOOR32 (Socket)". bbs/exec_unix.cpp:
      // UnixSpawn() without EFLAG_STDIO (a plain fork of /bin/bash -c, the
      // caller's socket inherited, %H); bbs/execexternal.cpp: the chain's
      // "Launch From", by default the BBS root; bbs/stuffin.cpp (%E
      // door32.sys path, %H handle, %N instance, %T minutes);
      // bbs/dropfile.cpp CreateDoor32SysDropFile() (GetDoor32CommType() 0 on
      // Linux, the handle, "WWIV" and its version, line 9 60 x (minutes - 1)
      // seconds, written as a text file: LF on Linux) in the instance's temp
      // folder (e/<N>/temp/ in a stock layout).
      {"wwiv-door32", "WWIV 5.9.0", "/D%E /H%H /N%N /Z%T",
       {{"%E", V::dropPath}, {"%H", V::handle}, {"%N", V::node}, {"%T", V::minutes}},
       false, CallerWay::telnetSocket, ErrorStream::bbsLog, DoorEnd::closeLine, 0,
       "e/{N}/temp", "door32.sys", 0, HandleLine::socket, TimeLine::seconds, "\n", false, false,
       "WWIV bbs/exec_unix.cpp UnixSpawn(); bbs/execexternal.cpp; bbs/stuffin.cpp stuff_in(); "
       "bbs/dropfile.cpp CreateDoor32SysDropFile(), create_filename()",
       StartIn::bbsRoot},
      // WWIV, exec mode "STDIO": UnixSpawn() with EFLAG_STDIO runs the chain
      // under forkpty() (80 x 25, default modes: the terminal is also its
      // stderr); ReadWriteNonBinary() drops each IAC with the two bytes after
      // it and Ctrl-C, passes the rest (CR NUL too) and turns the door's LF
      // into CR LF. It waits for the door and does not itself end one whose
      // caller left; here the line closes.
      {"wwiv-stdio", "WWIV 5.9.0", "/D%E /I /N%N /Z%T",
       {{"%E", V::dropPath}, {"%N", V::node}, {"%T", V::minutes}},
       false, CallerWay::cookedPty, ErrorStream::callerLine, DoorEnd::closeLine, 25,
       "e/{N}/temp", "door32.sys", 0, HandleLine::socket, TimeLine::seconds, "\n", true, false,
       "WWIV bbs/exec_unix.cpp UnixSpawn(), ReadWriteNonBinary(); bbs/dropfile.cpp",
       StartIn::bbsRoot, CallerBytes::skipIacThree},
      // WWIV, exec mode "Listen Socket Port": bbs/exec_socket.cpp (a TCP
      // listener on every interface whose port is %Z, accept() waiting 20 s,
      // pump_socket() passing bytes as they are while the BBS does telnet
      // with the caller); bbs/exec_unix.cpp exec_cmdline() SIGKILLs the door
      // when the caller leaves or nothing connected in time. The launcher
      // keeps to loopback.
      {"wwiv-listen", "WWIV 5.9.0", "/D%E /P%Z /N%N /Z%T",
       {{"%E", V::dropPath}, {"%Z", V::port}, {"%N", V::node}, {"%T", V::minutes}},
       false, CallerWay::connectBack, ErrorStream::bbsLog, DoorEnd::kill, 0,
       "e/{N}/temp", "door32.sys", 0, HandleLine::socket, TimeLine::seconds, "\n", false, false,
       "WWIV bbs/exec_socket.cpp ExecSocket, accept(), pump_socket(); bbs/exec_unix.cpp exec_cmdline(); "
       "bbs/dropfile.cpp",
       StartIn::bbsRoot, CallerBytes::telnet, true, 20000},
      // Talisman, menu command RUNDOOR: it runs a script with the node number
      // appended, on the caller's terminal, and writes the drop file in
      // temp/<node>/. Not confirmed: the folder it runs the script in (here
      // its own) and how it ends a door. {base} stands for the folder the
      // sysop writes in the script.
      {"talisman", "Talisman", "/I /N$1 /D{base}temp/$1/door32.sys",
       {{"$1", V::keptForScript}, {"{base}", V::baseFolder}},
       true, CallerWay::cookedPty, ErrorStream::callerLine, DoorEnd::closeLine, 24,
       "temp/{N}", "door32.sys", 2, HandleLine::zero, TimeLine::minutes, "\n", false, false,
       "Talisman menu documentation, RUNDOOR; its drop folder temp/<node>/",
       StartIn::bbsRoot},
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
       StartIn::doorFolder, CallerBytes::telnet, true, 0, true},
  };
  return profiles;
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
