// What the program asks of the page's own scripts: typed functions of
// web/js/library.js (linked with --js-library), over the start script's
// state (web/js/start.js). A function that hands back a promise or an array
// hands a handle that the caller takes over (emscripten::val::take_ownership).
#pragma once

#include <emscripten/val.h>

extern "C" {

// The density of the pictures the window is drawn with: 2 where a window
// pixel covers more than one screen pixel, else 1.
int js_picture_scale();
// A promise fulfilled once the first frame's pictures are decoded and its
// faces are in.
emscripten::EM_VAL js_window_in();
// Fetches the picture at the address and holds it in the page: a promise of
// its blob: address.
emscripten::EM_VAL js_hold_picture(const char *address);
// A promise fulfilled once the picture element can be drawn: decoded, or,
// in a page out of sight (which may decode nothing until it is shown),
// loaded. The element's handle stays the caller's.
emscripten::EM_VAL js_picture_in(emscripten::EM_VAL picture);
// The presses made before the game was ready, in order: a button's id, or
// a key as its keydown event gives it; no press is kept after this.
emscripten::EM_VAL js_take_early_presses();
// The game is ready to play: the page gets its icon, its manifest and its
// service worker.
void js_game_started();
// The failure line, for the cause ("load", "unsupported", "fault"), or, with
// nullptr, for what the page knows of it.
void js_game_failed(const char *cause);
}
