// Where the page draws the window's controls. A screen the designed window
// fits at a usable size gets the designed window, scaled to the screen. A
// phone gets the same controls, pictures and words arranged for it: the
// designed play area (the flasks with their amounts and arrows, and the
// six pour buttons, larger) with the other controls beside it on a phone
// held sideways and below it on one held upright. Every arrangement is
// drawn at one scale, chosen for the screen (web/js/arrange.js).
#pragma once

#include "controltable.h"

#include <optional>
#include <string>
#include <vector>

struct Placement {
    int control; // index into controlTable()
    PixelRect rect;
    // A text's size in the arrangement's pixels; 0: as designed.
    int fontPixels = 0;
    bool centred = false; // centred although designed flush right
    bool panel = false;   // on a light panel of its own
};

// The room for the hint's words, shown for a while beside the play: a box
// as large as its words, which covers nothing the player reads or presses
// whatever else is shown then (the success word, the message).
struct AdvicePlace {
    PixelRect room;
    int fontPixels;
    // On one line at the room's bottom right corner, as a desktop tooltip
    // stands; else down from its top right corner, in lines no wider than
    // the room.
    bool wraps;
};

struct Arrangement {
    const char *name; // the page root's class while it is drawn
    int width, height;
    // Where the background picture's top left corner lies (it is drawn at
    // its own size), and how much of its left edge is cut off.
    int backgroundX, backgroundY, backgroundCut;
    AdvicePlace advice;
    std::vector<Placement> placements;
};

// Designed, upright, sideways.
const std::vector<Arrangement> &arrangements();

// The smallest scales at which the designed window is still usable: with a
// mouse, and on a touch screen, where a pour button's caption must be at
// least kTouchCaptionPixels high.
inline constexpr double kLeastPointerScale = 0.75;
inline constexpr int kTouchCaptionPixels = 12;
double leastTouchScale();

// On a touch screen every text of the play stays kTouchCaptionPixels high
// or more, and a pour button's face is a finger's width square, down to the
// smallest phone the page is made for, held either way (CSS pixels).
inline constexpr int kFingerPixels = 44;
inline constexpr int kSmallestPhoneWidth = 320;
inline constexpr int kSmallestPhoneHeight = 568;

// The height of the bar of buttons above the window, in CSS pixels.
inline constexpr int kToolsHeight = 52;

// What the page's style sheet takes from here: the bar's height.
std::string pageStyle();
// One arrangement's places as a style sheet, under the root's class; the
// page's arrangement script (web/js/arrange.js) picks the arrangement and
// scale for the screen, before the page's body is parsed and whenever the
// screen turns or resizes, and puts that arrangement's places in the page's
// style.
std::string arrangementStyle(const Arrangement &a);
