/*
 * Defines the session-wide switches, each starting false until the session sets it.
 */
#include "game/GameFlags.h"

bool continuePlaying = false;
bool sysopAccess = false;
bool newMonth = false;
