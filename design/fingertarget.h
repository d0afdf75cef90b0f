// Which control a finger takes on a touch screen. A fingertip is wider than
// a designed button's face: a button takes a finger anywhere in a square of
// kFingerPixels about its centre, where its face is smaller and no other
// button shares that room.
#pragma once

#include "controltable.h"

#include <span>

// The least room a finger needs, in CSS pixels on screen: the usual rule
// for a touch target.
inline constexpr double kFingerPixels = 44;

// A rectangle where the screen shows it, in CSS pixels.
struct ScreenRect {
    double left, top, width, height;
};

// A button the player can see, where it is on screen.
struct ShownButton {
    const ControlDesign *button;
    ScreenRect rect;
};

// The control a finger at (x, y) takes: the button whose face is under it,
// first; else the one button whose finger's room holds the point, the face
// widened to kFingerPixels about its centre along each side that is
// shorter; else underFinger, the control under the finger, or nullptr for
// the bare surface. Where two buttons' rooms overlap, the overlap belongs
// to neither: a finger there could have meant either.
const ControlDesign *fingerTarget(std::span<const ShownButton> buttons, double x, double y,
                                  const ControlDesign *underFinger);
