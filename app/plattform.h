#pragma once

#include <QString>

#include <string>

class Quizbericht;

// What differs between the platforms the quiz runs on: one small plattform_*.cpp each, chosen
// by the build.

// Sets up what the platform needs of the application (its fonts, colours, event filters), once
// the application exists and before the program's own look and its first window.
void plattformEinrichten();

// Shows the user why the quiz could not start, where the platform has a better place for it
// than the error output, which has it already; text holds one or more lines. Called just
// before the program ends with an error.
void meldeStartfehler(const QString &text);

// Ends the program when the pupil is done ("Ende" on the evaluation, or a window closed through
// its frame); programm() hands it to the window management. On the desktop the event loop
// returns (Programmende).
void quizBeenden();

// Makes the emblem's pictures available (":/emblem/WxH.png"), before the first window. On the
// desktop they are built into the program; in the browser the page loads those of the screen's
// scale alone. False if they are missing.
bool emblemBereitstellen();

// Who hears of the run's answers and its end beyond the windows: in the browser, the page, which
// hands them to a learning platform where it finds one. Null on the desktop.
Quizbericht *quizBericht();

// A run that the platform kept for the program to go on from, as alsText wrote it: in the
// browser, the page's own (a reload of the tab) or a learning platform's (an attempt kept open).
// Empty where there is none, and on the desktop, which keeps nothing between runs.
std::string gespeicherterStand();
