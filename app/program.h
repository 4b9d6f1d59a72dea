// program.h: the show from start to end: start-up question, window, song, loop, shutdown.
#pragma once
#include "app/command_line.h"

// The start-up: the question "fullscreen mode?" unless the choice is made, the window and the
// song; false when the window could not be made (the failure has been shown).
bool startShow(WindowChoice choice);
// Runs the show; the process exit code (0 after a normal end, 1 when the window could not
// be made).
int runProgram(WindowChoice choice);
