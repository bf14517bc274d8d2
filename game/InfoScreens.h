#pragma once
// The single screens hanging off the menus; each ends with a wait for a key.

void showTitle();
void showTodaysHigh();
void showYourInfo();
void showInstructions();
