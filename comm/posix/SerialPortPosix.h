#pragma once
// The termios side of the tty layer.
#include <termios.h>

namespace comm {

// The mode ttySetLine writes, made from the current one (pseudo-terminals
// ignore part of it, so it is checked on its own). False with errno EINVAL
// for a rate or a data-bit count the line cannot have.
bool ttyComposeLine(termios& mode, int bps, char parity, int dataBits);

}  // namespace comm
