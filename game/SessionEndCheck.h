#pragma once
// Sends the caller away for the day when out of time, out of races or out of
// money: a closing box and the score screens, then returns with
// state.continuePlaying cleared, and the session is over (code 0).
// Otherwise returns with state.continuePlaying set.
#include "game/GameState.h"

namespace gallop {

void sessionEndCheck(GameState& state);

}  // namespace gallop
