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
  },

  // The window's elements and the page's parts the program changes, by the
  // numbers the program names them with: the controls in the control
  // table's order, then the parts (PagePart in pagewindow.h).
  $pageElements: [],
  // The element that had the focus when the help opened.
  $pageFocusBeforeHelp: { element: null },
  $pageAdvice: { timer: 0 },
  // The page's handling of a key, for a key kept before the game was ready.
  $pageKeys: { play: null },

  // The page's events are read here and handed to the program as numbers
  // and texts: while it handles one, the program reads nothing of the page,
  // and it hands back what the event changed in one call
  // (js_apply_changes). The texts that hold the game's state (the amounts
  // and the move count) go with every event that can play, as the page
  // shows them now; a key's names go after them. An element is named by
  // its control's number, -1 for none.
  js_attach__deps: ["$pageElements", "$pageKeys", "page_clicked", "page_pointer_pressed",
    "page_pointer_released", "page_pointer_cancelled", "page_pointer_moved",
    "page_key_pressed", "page_playing", "page_tool_pressed", "page_close_help",
    "page_help_closed", "page_play_again"],
  js_attach: function (/** @type {number} */ ids, /** @type {number} */ state,
    /** @type {number} */ stateCount, /** @type {number} */ buttons,
    /** @type {number} */ buttonCount, /** @type {number} */ inbox,
    /** @type {number} */ inboxSize, /** @type {number} */ rects) {
    /** @param {string} selector */
    function find(selector) {
      return /** @type {HTMLElement} */ (document.querySelector(selector));
    }
    var elements = pageElements;
    UTF8ToString(ids).split("\n").forEach(function (id) {
      elements.push(/** @type {HTMLElement} */ (document.getElementById(id)));
    });
    var controlCount = elements.length;
    ["[role=status]", ".advice", "dialog.help", ".ended", ".stage", ".tools", ".game",
      "#help-button", "#hint-button", ".ended button"].forEach(function (selector) {
      elements.push(find(selector));
    });
    var stateTexts = Array.prototype.slice.call(HEAP32, state >> 2, (state >> 2) + stateCount)
      .map(function (/** @type {number} */ control) { return elements[control]; });
    var tabOrder = Array.prototype.slice.call(HEAP32, buttons >> 2, (buttons >> 2) + buttonCount)
      .map(function (/** @type {number} */ control) { return elements[control]; });
    var gameWindow = find(".window");
    var help = /** @type {HTMLDialogElement} */ (find("dialog.help"));
    var game = find(".game");

    /** @param {EventTarget | null} target */
    function controlOf(target) {
      var element = /** @type {Element | null} */ (target);
      var control = element && element.closest ? element.closest("[data-control]") : null;
      var number = control ? /** @type {HTMLElement} */ (control).dataset.control || "" : "";
      return /^[0-9]+$/.test(number) && Number(number) < controlCount ? Number(number) : -1;
    }
    /** @param {Element | null} element */
    function isButton(element) {
      var control = controlOf(element);
      return control >= 0 && elements[control] === element && element.tagName === "BUTTON";
    }
    /** @param {string[]} more */
    function send(more) {
      var texts = stateTexts.map(function (element) {
        return element.firstChild ? element.firstChild.textContent || "" : "";
      });
      stringToUTF8(texts.concat(more).join("\x1f"), inbox, inboxSize);
    }
    /** @param {PointerEvent} event */
    function fingerAt(event) {
      tabOrder.forEach(function (button, k) {
        var box = button.getBoundingClientRect();
        HEAPF64.set([box.left, box.top, box.width, box.height], (rects >> 3) + 4 * k);
      });
      return controlOf(document.elementFromPoint(event.clientX, event.clientY));
    }
    /** @param {Element | null} focused */
    function focusedNumber(focused) {
      return focused ? elements.indexOf(/** @type {HTMLElement} */ (focused)) : -1;
    }
    function arrangementNumber() {
      var name = document.documentElement.className;
      return siteData.arrangements.findIndex(function (a) { return a.name === name; });
    }

    // A fault ends the program where it is raised (rules/labeltext.h),
    // once the page has said so in its failure line: the error of the ended
    // program goes no further, and nothing reaches it any more.
    /** @param {() => number | void} handle */
    function play(handle) {
      if (ABORT) return 0;
      try {
        return handle();
      } catch (error) {
        if (!ABORT) throw error;
        return 0;
      }
    }

    // The element a held mouse button went down on: while it is held, the
    // moves belong to it, as a desktop toolkit's pointer grab gives them.
    /** @type {EventTarget | null} */
    var pressedOn = null;
    gameWindow.addEventListener("click", function (event) {
      send([]);
      play(function () { _page_clicked(controlOf(event.target)); });
    });
    // A tap begun before the game was ready is the start script's to keep,
    // as a click, or the click's to play once the game is ready.
    var tapBegunEarly = false;
    gameWindow.addEventListener("pointerdown", function (event) {
      pressedOn = event.target;
      var touch = event.pointerType === "touch";
      if (touch) tapBegunEarly = !play(_page_playing);
      var under = touch ? fingerAt(event) : -1;
      play(function () {
        _page_pointer_pressed(touch ? 1 : 0, under, event.clientX, event.clientY);
      });
    });
    // A press anywhere but on a button leaves the focus where it is, as in a
    // desktop window; the page would give it to nothing.
    gameWindow.addEventListener("mousedown", function (event) {
      var control = controlOf(event.target);
      if (control < 0 || elements[control].tagName !== "BUTTON") event.preventDefault();
    });
    gameWindow.addEventListener("pointermove", function (event) {
      if (event.pointerType === "touch") return;
      var held = event.buttons !== 0;
      var control = controlOf(held && pressedOn ? pressedOn : event.target);
      play(function () { _page_pointer_moved(control); });
    });
    // A finger's press is done by the pointer events: the click and the
    // mouse events a browser makes of a tap would press again, but for a tap
    // begun before the game was ready.
    gameWindow.addEventListener("touchend", function (event) {
      if (play(_page_playing) && !tapBegunEarly && event.cancelable) event.preventDefault();
    });
    // A long press opens no menu over the game.
    [gameWindow, find(".tools")].forEach(function (part) {
      part.addEventListener("contextmenu", function (event) { event.preventDefault(); });
    });
    document.addEventListener("pointerup", function (event) {
      pressedOn = null;
      var touch = event.pointerType === "touch";
      var under = -1;
      if (touch) {
        under = fingerAt(event);
        send([]);
      }
      play(function () {
        _page_pointer_released(touch ? 1 : 0, under, event.clientX, event.clientY);
      });
    });
    document.addEventListener("pointercancel", function (event) {
      pressedOn = null;
      var touch = event.pointerType === "touch";
      play(function () { _page_pointer_cancelled(touch ? 1 : 0); });
    });
    /**
     * @param {{key: string, code: string, ctrlKey: boolean, altKey: boolean, metaKey: boolean,
     *   shiftKey: boolean, repeat: boolean, preventDefault(): void}} event
     */
    function keyPressed(event) {
      var focused = document.activeElement;
      var inGame = !focused || focused === document.body || game.contains(focused);
      send([event.key, event.code]);
      var flags = (event.ctrlKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.metaKey ? 4 : 0) |
        (event.shiftKey ? 8 : 0) | (event.repeat ? 16 : 0) | (help.open ? 32 : 0) |
        (inGame ? 64 : 0);
      var focusedAt = focusedNumber(focused);
      var arrangement = arrangementNumber();
      if (play(function () { return _page_key_pressed(flags, focusedAt, arrangement); }))
        event.preventDefault();
    }
    document.addEventListener("keydown", keyPressed);
    pageKeys.play = keyPressed;
    // A Space let go must not press the button again through the page's own
    // button behaviour.
    document.addEventListener("keyup", function (event) {
      if (event.key === " " && isButton(document.activeElement) && play(_page_playing))
        event.preventDefault();
    });
    ["#help-button", "#hint-button"].forEach(function (selector) {
      var tool = find(selector);
      tool.addEventListener("click", function () {
        send([]);
        var hint = tool.dataset.command === "help" ? 0 : 1;
        play(function () { _page_tool_pressed(hint); });
      });
    });
    find(".ended button").addEventListener("click", function () { play(_page_play_again); });
    find("dialog.help .close").addEventListener("click", function () { play(_page_close_help); });
    // The help closed some other way (the browser's own Escape): the focus
    // goes back unless the browser has already put it somewhere.
    help.addEventListener("close", function () {
      var focused = document.activeElement;
      var restore = !focused || focused === document.body || help.contains(focused);
      play(function () { _page_help_closed(restore ? 1 : 0); });
    });
  },

  js_play_key__deps: ["$pageKeys", "$Emval"],
  js_play_key: function (/** @type {number} */ key) {
    if (pageKeys.play) pageKeys.play(/** @type {any} */ (Emval.toValue(key)));
  },

  // Where each button lies in the arrangement drawn now, in the window's
  // pixels before its scale: left, top, width and height.
  js_read_places__deps: ["$pageElements"],
  js_read_places: function (/** @type {number} */ buttons, /** @type {number} */ count,
    /** @type {number} */ places) {
    for (var k = 0; k < count; ++k) {
      var button = pageElements[HEAP32[(buttons >> 2) + k]];
      HEAP32.set([button.offsetLeft, button.offsetTop, button.offsetWidth, button.offsetHeight],
        (places >> 2) + 4 * k);
    }
  },

  // What a press, a key or a pointer move changed, applied in one go, in
  // the order the program made the changes: records parted by \x1e, each
  // an operation and its fields parted by \x1f.
  js_apply_changes__deps: ["$pageElements", "$pageFocusBeforeHelp", "$pageAdvice"],
  js_apply_changes: function (/** @type {number} */ changes, /** @type {number} */ length) {
    var elements = pageElements;
    // A text that is one text node already takes the new text in place:
    // no node is taken out or put in, which costs the page more.
    /** @param {Node} node @param {string} text */
    function write(node, text) {
      var only = node.firstChild;
      if (only && only.nodeType === Node.TEXT_NODE && !only.nextSibling)
        /** @type {Text} */ (only).data = text;
      else
        node.textContent = text;
    }
    UTF8ToString(changes, length).split("\x1e").forEach(function (record) {
      var field = record.split("\x1f");
      var element = elements[Number(field[1])];
      switch (field[0]) {
        case "text": // the text in a control's box
          write(/** @type {Node} */ (element.firstChild), field[2]);
          break;
        case "spoken": // an amount in words
          write(/** @type {Node} */ (element.lastChild), field[2]);
          break;
        case "words": // a part's whole text
          write(element, field[2]);
          break;
        case "hidden":
          element.hidden = field[2] === "1";
          break;
        case "picture": { // a flask shows a picture of its store
          var picture = /** @type {HTMLImageElement} */ (element);
          var entry = /** @type {HTMLImageElement} */ (elements[Number(field[2])].firstChild);
          // A flask's pictures are one file: a pour moves the window onto
          // it, and the same address set again would have the picture
          // looked up again before the frame.
          if (picture.srcset !== entry.srcset) picture.srcset = entry.srcset;
          picture.style.objectPosition = entry.style.objectPosition;
          picture.alt = field[3];
          break;
        }
        case "advice": // shown for this many milliseconds
          element.hidden = false;
          clearTimeout(pageAdvice.timer);
          pageAdvice.timer = setTimeout(function () { element.hidden = true; }, Number(field[2]));
          break;
        case "focus":
          element.focus();
          break;
        case "openHelp": {
          var dialog = /** @type {HTMLDialogElement} */ (element);
          pageFocusBeforeHelp.element = document.activeElement;
          dialog.showModal();
          // The focus goes to the help itself, not to its first button,
          // the close button at its end: a screen reader reads the help
          // from its title on.
          dialog.focus();
          dialog.scrollTop = 0;
          break;
        }
        case "closeHelp":
          /** @type {HTMLDialogElement} */ (element).close();
          break;
        case "restoreFocus": { // "1": to where it was before the help, else nowhere
          var before = /** @type {HTMLElement | null} */ (pageFocusBeforeHelp.element);
          pageFocusBeforeHelp.element = null;
          if (before && field[2] === "1") before.focus();
          break;
        }
      }
    });
  }
});
