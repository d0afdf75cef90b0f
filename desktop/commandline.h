// The command line and the messages of a start that cannot go on: --help
// and --version answered without a display, arguments checked before the
// display is opened, and a display that cannot be opened explained in one
// line (with the part of Qt's report that names the cause) instead of
// Qt's abort.
#pragma once

#include <optional>

// Prints the usage or the version when the command line asks for one, or
// refuses an argument that neither the game nor Qt understands (or a Qt
// option without its value), and returns the exit status; otherwise returns
// nothing. Needs no application object and no display.
std::optional<int> readCommandLine(int argc, char **argv);

// From here until displayOpened(), a fatal Qt message ends the program with
// status 2: one line that says what is wrong, then the cause as Qt gave it.
void reportDisplayFailures();
// Gives Qt's messages back to Qt's own handler, with any warnings kept so far.
void displayOpened();
