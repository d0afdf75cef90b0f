// What the program asks of the page's own scripts, as typed functions that
// web/page/pagescript.h declares for the C++: linked into the program with
// --js-library. Each reaches the start script's state through puzzlePage
// (start.js; its type is in page.d.ts) and nothing else. A promise or an
// array goes to the C++ as a handle that it takes over
// (emscripten::val::take_ownership).
mergeInto(LibraryManager.library, {
  js_picture_scale: function () {
    return puzzlePage.pictureScale();
  },
  js_window_in__deps: ["$Emval"],
  js_window_in: function () {
    return Emval.toHandle(puzzlePage.windowIn);
  },
  js_hold_picture__deps: ["$Emval"],
  js_hold_picture: function (/** @type {number} */ address) {
    return Emval.toHandle(puzzlePage.holdPicture(UTF8ToString(address)));
  },
  js_picture_in__deps: ["$Emval"],
  js_picture_in: function (/** @type {number} */ picture) {
    return Emval.toHandle(puzzlePage.pictureIn(
      /** @type {HTMLImageElement} */ (Emval.toValue(picture))));
  },
  js_take_early_presses__deps: ["$Emval"],
  js_take_early_presses: function () {
    return Emval.toHandle(puzzlePage.takeEarlyPresses());
  },
  js_game_started: function () {
    puzzlePage.started();
  },
  js_game_failed: function (/** @type {number} */ cause) {
    puzzlePage.failed(cause ? /** @type {FailureCause} */ (UTF8ToString(cause)) : undefined);
  }
});
