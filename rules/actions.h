// The game's event handlers: six pours, the referee, start-again and exit.
// Each is a straight sequence of control operations in the order the game
// depends on: the referee runs inside the write of the move count, and at
// the move limit start-again runs inside the referee.
#pragma once

#include "controls.h"
#include "flaskamounts.h"

#include <array>

// The six pours, one for each pour button.
void pourLargestIntoSmallest(Controls &controls);
void pourLargestIntoMiddle(Controls &controls);
void pourSmallestIntoLargest(Controls &controls);
void pourSmallestIntoMiddle(Controls &controls);
void pourMiddleIntoSmallest(Controls &controls);
void pourMiddleIntoLargest(Controls &controls);

// The start-again button: put the puzzle back to its start position.
void startAgain(Controls &controls);
// The exit button: end the program.
void exitGame(Controls &controls);
// Judges the position after a pour or a start-again; runs on every change
// of the move count.
void referee(Controls &controls);

struct PourAction {
    FlaskIndex source;
    FlaskIndex destination;
    void (*handler)(Controls &);
};

// In the order the pour buttons are numbered on the window's design sheet,
// which is also the order the tests' button notation ("2 5 3") uses.
inline constexpr std::array<PourAction, 6> kPourActions{{
    {LargestFlask, SmallestFlask, pourLargestIntoSmallest},
    {LargestFlask, MiddleFlask, pourLargestIntoMiddle},
    {SmallestFlask, LargestFlask, pourSmallestIntoLargest},
    {SmallestFlask, MiddleFlask, pourSmallestIntoMiddle},
    {MiddleFlask, SmallestFlask, pourMiddleIntoSmallest},
    {MiddleFlask, LargestFlask, pourMiddleIntoLargest},
}};

// The pour from source into destination. Precondition: they differ.
constexpr const PourAction &pourAction(FlaskIndex source, FlaskIndex destination)
{
    for (const PourAction &pour : kPourActions)
        if (pour.source == source && pour.destination == destination)
            return pour;
    return kPourActions[0]; // unreachable for two different flasks
}
