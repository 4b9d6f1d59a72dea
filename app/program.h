// program.h: the show from start to end: start-up question, window, song, loop, shutdown.
#pragma once
#include "app/command_line.h"

// Runs the show; the process exit code (0 after a normal end, 1 when the window could not
// be made).
int runProgram(WindowChoice choice);
