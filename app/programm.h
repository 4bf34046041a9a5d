#pragma once

#include <functional>

class Bildschirme;

// The whole program: starts the application, creates and shows the start screen and runs the
// event loop until the program ends; returns the exit code. `gestartet`, if given, is called
// once the start screen has been shown; the benchmarks use it to measure the real start.
int programm(int argc, char *argv[], const std::function<void(Bildschirme &)> &gestartet = {});
