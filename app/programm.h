#pragma once

// The whole program: starts the application, creates and shows the start window and runs the
// event loop until the program ends; returns the exit code.
int programm(int argc, char *argv[]);
