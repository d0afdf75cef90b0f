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
// The failure line, for the cause ("load", "damaged", "unsupported",
// "fault"), or, with nullptr, for what the page knows of it.
void js_game_failed(const char *cause);
// Listens to the page's events and hands them to the program's page_*
// functions (pageevents.cpp). ids: the controls' element ids, one a line,
// in the control table's order; state: the controls whose texts hold the
// game's state, which go with every event that can play, written into the
// inbox; buttons: the window's buttons in tab order, whose rectangles on
// screen a finger's event writes into rects (left, top, width, height).
void js_attach(const char *ids, const int *state, int stateCount, const int *buttons,
               int buttonCount, char *inbox, int inboxSize, double *rects);
// Plays a key kept before the game was ready (an object with a keydown
// event's key, code, modifiers and preventDefault) as the page plays a key
// that comes now. The handle stays the caller's.
void js_play_key(emscripten::EM_VAL key);
// Where the buttons lie in the arrangement drawn now (left, top, width,
// height a button, in the window's pixels before its scale).
void js_read_places(const int *buttons, int count, int *places);
// What an event changed, applied in one go (the records of PageChanges,
// pagewindow.h).
void js_apply_changes(const char *changes, int length);
}
