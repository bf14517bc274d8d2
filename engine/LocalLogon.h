#pragma once
// A session without a BBS: the sysop's name asked on the local console, or
// the maintenance and game-module logons.
void localLogon();
