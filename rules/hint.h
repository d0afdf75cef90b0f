// The learner's hint: from the amounts on screen and the pours already made,
// the first pour of a shortest way to the goal that the pour limit lets
// through.
#pragma once

#include "flaskamounts.h"

enum class HintKind {
    Pour,        // pour from source into destination
    Solved,      // the largest and the middle flask hold the goal amount
    StartAgain,  // the pours left before the limit cannot reach the goal
    Unreachable, // the amounts are no position of the game
};

struct Hint {
    HintKind kind = HintKind::Unreachable;
    // The pour to make; meaningful for HintKind::Pour only.
    FlaskIndex source = LargestFlask;
    FlaskIndex destination = LargestFlask;
    // Pour: the pours to the goal, this one included. Solved: 0.
    // StartAgain: the pours to the goal after start-again. Unreachable: -1.
    int poursToGoal = -1;

    bool operator==(const Hint &) const = default;
};

// The largest and the middle flask both hold the goal amount.
bool isGoal(const FlaskAmounts &amounts);

// pourCount is the move count as the game holds it: the pours since the
// last start. The limit restarts the puzzle when a pour makes the count
// kMoveLimit and leaves neither the largest nor the middle flask at the goal
// amount; a count past the limit never restarts it again. Among equally
// short ways the hint takes the first pour in kPourActions order.
Hint hintFor(const FlaskAmounts &amounts, int pourCount);
