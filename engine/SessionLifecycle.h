#pragma once
// Start-up: the command line, the files and the link, in that order.

void startSession();
void applySessionDefaults();
