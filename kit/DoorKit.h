#pragma once
// The door kit: everything a door built on it calls.
#include "kit/CallerInfo.h"
#include "kit/DoorStart.h"
#include "kit/KeyboardInput.h"
#include "kit/Printf.h"
#include "kit/ScreenOutput.h"
#include "kit/SysopNotice.h"
#include "kit/TextNumbers.h"
