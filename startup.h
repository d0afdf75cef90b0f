// What the program does before its window exists: answer --help and
// --version without a display, say plainly why no display could be opened
// (with Qt's own reason) instead of Qt's abort, and refuse arguments that
// neither the game nor Qt understands.
#pragma once

#include <QStringList>

#include <optional>

// Prints the usage or the version when the command line asks for one and
// returns the exit status; otherwise returns nothing. Needs no application
// object and no display.
std::optional<int> answerInformationRequests(int argc, char **argv);

// From here until displayOpened(), a fatal Qt message ends the program with
// status 2: one line that says what is wrong, then what Qt said.
void reportDisplayFailures();
// Gives Qt's messages back to Qt's own handler, with any warnings kept so far.
void displayOpened();

// Qt takes its own options out of the arguments; anything left after the
// program's name is a mistake. Says so and returns status 2.
std::optional<int> rejectUnknownArguments(const QStringList &arguments);
