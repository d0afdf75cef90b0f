// The game's event handlers: six pours, the referee, start-again and exit.
// Each is a straight sequence of control operations in the order the game
// depends on: the referee runs inside the write of the move count, and at
// the move limit start-again runs inside the referee.
#pragma once

#include "controls.h"
#include "flaskamounts.h"

#include <array>

// Click of the pour buttons.
void command1Click(Controls &controls); // largest into smallest
void command2Click(Controls &controls); // largest into middle
void command3Click(Controls &controls); // smallest into largest
void command4Click(Controls &controls); // smallest into middle
void command5Click(Controls &controls); // middle into smallest
void command6Click(Controls &controls); // middle into largest

// Click of Command7: put the puzzle back to its start position.
void command7Click(Controls &controls);
// Click of Command8: end the program.
void command8Click(Controls &controls);
// Change of Label5: judge the position after a pour or a start-again.
void label5Change(Controls &controls);

struct PourAction {
    int command; // the N of CommandN
    FlaskIndex source;
    FlaskIndex destination;
    void (*click)(Controls &);
};

inline constexpr std::array<PourAction, 6> kPourActions{{
    {1, LargestFlask, SmallestFlask, command1Click},
    {2, LargestFlask, MiddleFlask, command2Click},
    {3, SmallestFlask, LargestFlask, command3Click},
    {4, SmallestFlask, MiddleFlask, command4Click},
    {5, MiddleFlask, SmallestFlask, command5Click},
    {6, MiddleFlask, LargestFlask, command6Click},
}};
