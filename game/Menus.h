#pragma once
// The main menu before racing and the short menu after it.

// Loops until the caller plays (then races) or quits.
void mainMenu();
// Loops until the caller quits; saves the caller's record on leaving.
void postGameMenu();
