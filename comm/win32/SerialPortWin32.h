#pragma once
// The DCB side of the tty layer, apart from the device so it can be checked
// as made.
#include <windows.h>

namespace comm {

// Raw 8-bit bytes: binary, no parity checking, no NUL stripping, no error
// character, no stop on errors, no software flow control on output, DSR not
// required for input. Rate, size and the other flow control stay.
void dcbMakeRaw(DCB& dcb);
// The mode ttySetLine writes, made from the current one. False with errno
// ERROR_INVALID_PARAMETER for a rate or a data-bit count the line cannot have.
bool dcbComposeLine(DCB& dcb, int bps, char parity, int dataBits);
// No call waits for ever: a read returns what has come once the bytes pause
// for a moment, and at the latest after a quarter second (with nothing, when
// nothing came); a write returns what went within a second.
COMMTIMEOUTS lineTimeouts();

}  // namespace comm
