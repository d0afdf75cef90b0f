// The page's start, run in index.html's head before the window is parsed:
// the presses made before the program is ready, the first frame, the
// program's load, the failure line, and what the page gets once the game is
// ready. Its state is shared as puzzlePage (page.d.ts); the values the build
// decides come in siteData, written by the build just before it.
(function () {
  // Until the program has started, a press on a button (a click, a tap, a
  // Space or Enter on it) and every other key are kept here; the program
  // plays the kept presses, in order, once it is ready, the keys as if
  // they came then. Tab is the browser's own until then, and has already
  // moved the focus. Whatever keeps the program from arriving or starting
  // ends in the failure line, with the sentence for its cause (see
  // fetchChecked), and says that the kept presses were not played.
  /** @type {EarlyPress[]} */
  var earlyPresses = [];
  /** @param {Event} event */
  function keepEarlyPress(event) {
    var target = /** @type {Element} */ (event.target);
    var button = target.closest &&
      target.closest("button[data-control], button[data-command]");
    if (button) earlyPresses.push(button.id);
  }
  /** @param {KeyboardEvent} event */
  function keepEarlyKey(event) {
    if (event.repeat || event.key === "Tab" || event.key === " " || event.key === "Enter")
      return;
    earlyPresses.push({
      key: event.key, code: event.code, ctrlKey: event.ctrlKey, altKey: event.altKey,
      metaKey: event.metaKey, shiftKey: event.shiftKey, repeat: false,
      preventDefault: function () {}
    });
  }
  document.addEventListener("click", keepEarlyPress);
  document.addEventListener("keydown", keepEarlyKey);
  function takeEarlyPresses() {
    document.removeEventListener("click", keepEarlyPress);
    document.removeEventListener("keydown", keepEarlyKey);
    return earlyPresses.splice(0);
  }
  var gameReady = false;
  /** @param {FailureCause} [cause] */
  function gameFailed(cause) {
    var failure = /** @type {HTMLElement} */ (document.getElementById("failure"));
    if (!failure || !failure.hidden) return;
    if (!(typeof cause === "string" && cause in failure.dataset))
      cause = typeof WebAssembly !== "object" ? "unsupported" : gameReady ? "fault" : "load";
    document.querySelectorAll("body > :not(main), main > :not(h1):not(#failure)")
      .forEach(function (e) { e.remove(); });
    failure.textContent = (failure.dataset[cause] || "") +
      (earlyPresses.length ? " " + failure.dataset.unplayed : "");
    failure.hidden = false;
  }
  /** A file of the site that could not be had, and whose fault it is. */
  class LoadFailure extends Error {
    /** @param {FailureCause} cause */
    constructor(cause) { super(cause); this.cause = cause; }
  }
  // Whatever the page's policy refuses (a script, the program's code, a
  // picture) leaves the game unable to start: the site's fault. (Where the
  // policy refuses this script itself, the style sheet shows the line.)
  document.addEventListener("securitypolicyviolation", function () {
    if (!gameReady) gameFailed("damaged");
  });
  window.addEventListener("unhandledrejection", function (event) {
    if (!gameReady)
      gameFailed(event.reason instanceof LoadFailure ? event.reason.cause : "load");
  });
  setTimeout(function () { if (!gameReady) gameFailed("load"); }, siteData.loadingBound);
  // A file of the site by its own name: its served name, which carries a
  // digest of its content, and that digest ([name, integrity]).
  /** @param {string} file @returns {[string, string]} */
  function servedFile(file) {
    return siteData.files[file] || [file, ""];
  }
  // Whose fault a file that did not come right is: the site's ("damaged")
  // where the server answers, with any status, the network's ("load")
  // where nothing comes back.
  /** @param {string} served @returns {Promise<FailureCause>} */
  function whyNot(served) {
    return fetch(served, { cache: "no-store" }).then(function () { return "damaged"; },
      function () { return "load"; });
  }
  // A file of the site with its bytes checked against the build's digest
  // (the browser refuses others). A copy the browser kept wrong is asked
  // for again from the server once; then the failure says whose fault it is.
  /** @param {string} file @returns {Promise<Response>} */
  function fetchChecked(file) {
    var served = servedFile(file);
    /** @param {RequestCache} mode */
    function attempt(mode) {
      return fetch(served[0], { integrity: served[1], cache: mode, credentials: "same-origin" })
        .then(function (response) {
          if (!response.ok) throw new Error(served[0] + ": " + response.status);
          return response;
        });
    }
    return attempt("default").catch(function () { return attempt("reload"); })
      .catch(function () {
        return whyNot(served[0]).then(function (cause) { throw new LoadFailure(cause); });
      });
  }
  // A picture fetched once and held by the page as a blob: showing it again
  // never asks the network, whatever the server's cache headers say.
  /** @param {string} file */
  function holdPicture(file) {
    return fetchChecked(file).then(function (response) { return response.blob(); })
      .then(function (blob) { return URL.createObjectURL(blob); });
  }
  // The pictures the program holds are asked for with the program (see
  // firstFrameShown), rather than once it has started: they come in while
  // its code is still on its way or being compiled, on a slow network a
  // round trip sooner. Each is handed to the program once, when it asks
  // for it; another, or one asked for again, is fetched then.
  /** @type {Record<string, Promise<string>>} */
  var heldEarly = {};
  var programAsked = false;
  function holdEarly() {
    if (programAsked) return;
    programAsked = true;
    siteData.held[pictureScale() - 1].forEach(function (file) {
      var held = holdPicture(file);
      // Its failure is the program's to report, once it asks for it.
      held.catch(function () {});
      heldEarly[file] = held;
    });
  }
  /** @param {string} file */
  function takePicture(file) {
    programAsked = true;
    var held = heldEarly[file] || holdPicture(file);
    delete heldEarly[file];
    return held;
  }
  // A picture ready to be drawn: decoded where the page is shown; in a
  // page out of sight, which draws no frames and may decode nothing until
  // it is shown, once it is loaded.
  /** @param {HTMLImageElement} picture @returns {Promise<unknown>} */
  function pictureIn(picture) {
    return new Promise(function (resolve, reject) {
      picture.decode().then(resolve, function (error) { if (!document.hidden) reject(error); });
      function loadedOutOfSight() {
        if (!document.hidden) return;
        if (picture.complete && picture.naturalWidth > 0) resolve(undefined);
        else picture.addEventListener("load", function () { resolve(undefined); });
        picture.addEventListener("error", reject);
      }
      loadedOutOfSight();
      document.addEventListener("visibilitychange", loadedOutOfSight);
    });
  }
  // A window drawn above one screen pixel per design pixel takes the
  // double-resolution drawings: on a dense screen, as on the desktop, and on
  // a large one, where the page draws the window larger than designed.
  function pictureScale() {
    return devicePixelRatio * page.scale > 1 ? 2 : 1;
  }
  // What the page has fetched of the files named by their content goes into
  // the service worker's shared cache, from the browser's own cache: the
  // worker then fetches none of it again, in an engine whose worker does
  // not share the page's cache (WebKit) too. The worker checks each against
  // its build's digests before it counts it as kept.
  function keepFetched() {
    if (!("caches" in window)) return Promise.resolve();
    var named = /\.[0-9a-f]{10}\.[a-z0-9]+$/;
    var fetched = performance.getEntriesByType("resource").map(function (entry) {
      return entry.name;
    }).filter(function (address) {
      var url = new URL(address);
      return url.origin === location.origin && named.test(url.pathname);
    });
    return caches.open(siteData.contentCache).then(function (cache) {
      return Promise.all(Array.from(new Set(fetched)).map(function (address) {
        return cache.match(address).then(function (kept) {
          if (kept) return undefined;
          return fetch(address).then(function (response) {
            return response.ok ? cache.put(address, response) : undefined;
          });
        });
      }));
    });
  }
  // Once the game is ready to play, the page gets its icon, it is made
  // installable (the manifest), and a service worker keeps the site for
  // playing offline; each visit asks at once whether a new build has been
  // published, which a later visit then shows. None is asked for earlier:
  // a browser fetches and decodes the icon, reads the manifest and its
  // icons as soon as it sees them, and the service worker fetches the
  // whole site; all would compete with the first frame and the program's
  // start. A page that cannot have a service worker plays all the same.
  function gameStarted() {
    gameReady = true;
    /** @type {HTMLLinkElement} */ (document.querySelector("link[rel=icon]")).href = siteData.icon;
    var manifest = document.createElement("link");
    manifest.rel = "manifest";
    manifest.href = siteData.manifest;
    document.head.appendChild(manifest);
    if ("serviceWorker" in navigator)
      keepFetched().catch(function () {}).then(function () {
        return navigator.serviceWorker.register(siteData.serviceWorker);
      }).then(function (registration) { return registration.update(); })
        .catch(function () {});
  }
  // The window is shown once the pictures it starts with are decoded and its
  // faces are in, so that its first frame is whole and is drawn without
  // waiting for a decode; the pictures are decoded from the moment the page
  // is read (windowParsed). A
  // face that cannot be had (a blocker of web fonts) leaves the text to the
  // browser's own faces, and the window is shown all the same; so it is
  // when its pictures are late (the show bound). For the program, a picture
  // that did not arrive ends in the failure line.
  var faceLoads = siteData.faces.map(function (face) {
    return document.fonts ? document.fonts.load(face[0], face[1]).catch(function () {}) : null;
  });
  // A picture of the first frame the browser kept wrong is asked for again
  // from the server, its bytes checked, and drawn from those.
  /** @param {HTMLImageElement} picture */
  function renewPicture(picture) {
    // The source the screen's density takes (a picture that failed has no
    // current source in every engine).
    var sources = (picture.getAttribute("srcset") || "").split(",").map(function (source) {
      return source.trim().split(" ");
    });
    var density = devicePixelRatio > 1 ? "2x" : "1x";
    var source = sources.filter(function (s) { return (s[1] || "1x") === density; })[0] ||
      sources[0];
    var file = Object.keys(siteData.files).filter(function (own) {
      return siteData.files[own][0] === source[0];
    })[0];
    if (!file) return Promise.reject(new LoadFailure("damaged"));
    return holdPicture(file).then(function (held) {
      // Decoded once the new source is loaded: until then an engine may
      // still decode the one that failed.
      return new Promise(function (loaded, failed) {
        picture.addEventListener("load", loaded, { once: true });
        picture.addEventListener("error", failed, { once: true });
        picture.srcset = held + " " + (source[1] || "1x");
      });
    }).then(function () { return pictureIn(picture); });
  }
  var windowIn = new Promise(function (resolve, reject) {
    function windowParsed() {
      var pictures = Array.prototype.slice.call(
        document.querySelectorAll(".window img[srcset]"));
      /** @type {(Promise<unknown> | null)[]} */
      var decodes = pictures.map(function (/** @type {HTMLImageElement} */ picture) {
        return pictureIn(picture).catch(function () { return renewPicture(picture); });
      });
      Promise.all(decodes.concat(faceLoads)).then(resolve, reject);
    }
    document.addEventListener("DOMContentLoaded", windowParsed);
  });
  // The program starts once that first frame is on screen: fetching,
  // reading and starting it take the page's thread and the machine's cores
  // for a while, and would hold the frame back. Its pictures are decoded
  // already: the frame that shows the window is the next one, and a task
  // queued from its animation callback runs once that frame is drawn. A
  // page out of sight draws no frames: the program waits no longer than a
  // moment.
  // A task queued from that animation callback may still come before the
  // frame is on screen; Chromium tells when it was (the largest paint, the
  // window's background), and the program waits for that time where it
  // can. It tells of no paint after the player's first press or key: a
  // press then ends the wait.
  var windowPainted = new Promise(function (painted) {
    if (typeof PerformanceObserver !== "function" ||
        (PerformanceObserver.supportedEntryTypes || []).indexOf("largest-contentful-paint") < 0) {
      painted(undefined);
      return;
    }
    new PerformanceObserver(function (list, observer) {
      var drawn = list.getEntries().filter(function (entry) {
        var element = /** @type {{element?: Element | null}} */ (/** @type {unknown} */ (entry)).element;
        return !!element && element.classList.contains("background");
      })[0];
      if (!drawn) return;
      observer.disconnect();
      setTimeout(painted, Math.max(0, Math.ceil(drawn.startTime - performance.now())));
    }).observe({ type: "largest-contentful-paint", buffered: true });
    ["keydown", "pointerdown"].forEach(function (type) {
      addEventListener(type, function () { painted(undefined); }, { capture: true, once: true });
    });
  });
  var firstFrameShown = new Promise(function (shown) {
    function show() {
      var gameWindow = /** @type {HTMLElement} */ (document.querySelector(".window"));
      requestAnimationFrame(function () {
        setTimeout(function () { windowPainted.then(shown); });
      });
      setTimeout(shown, siteData.firstFrameWait);
      gameWindow.classList.remove("starting");
      // Where the first button could not take the focus when the page
      // started, it takes it now, unless the player has put it elsewhere.
      var first = /** @type {HTMLElement | null} */ (gameWindow.querySelector("[autofocus]"));
      if (first && (!document.activeElement || document.activeElement === document.body))
        first.focus({ preventScroll: true });
    }
    var late = new Promise(function (bound) { setTimeout(bound, siteData.showBound); });
    Promise.race([windowIn.catch(function () {}), late]).then(show);
  });
  // The program is asked for then too, while the player reads the window:
  // before, it would share the connection and the machine with what the
  // first frame needs. Its code is fetched once: the program takes these
  // bytes rather than fetching its own (a preload is not matched to the
  // program's fetch in every engine). Both come with their digests: a
  // program cut short or changed is refused by the browser, not run. Where
  // the program has not come after a few seconds, the loading note says the
  // connection is slow, and the loading goes on.
  /** @type {Promise<ArrayBuffer>} */
  var gameCode;
  /** @param {boolean} again */
  function addProgram(again) {
    var served = servedFile(siteData.program);
    var program = document.createElement("script");
    program.src = served[0];
    program.integrity = served[1];
    // A copy the browser kept wrong is asked for again from the server,
    // and the program added once more.
    program.onerror = function () {
      if (again) whyNot(served[0]).then(gameFailed);
      else fetchChecked(siteData.program).then(function () { addProgram(true); },
        function (/** @type {LoadFailure} */ failure) { gameFailed(failure.cause); });
    };
    document.head.appendChild(program);
  }
  firstFrameShown.then(function () {
    gameCode = fetchChecked(siteData.code).then(function (response) {
      return response.arrayBuffer();
    });
    addProgram(false);
    // Its pictures too, while its code is on its way and compiled.
    holdEarly();
    setTimeout(function () {
      var note = /** @type {HTMLElement | null} */ (document.querySelector(".loading-note"));
      if (!gameReady && note && note.dataset.slow) note.textContent = note.dataset.slow;
    }, siteData.slowBound);
  });
  window.Module = {
    onAbort: function () { gameFailed(); },
    instantiateWasm: function (imports, receive) {
      gameCode.then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
        .then(function (result) { receive(result.instance, result.module); },
          function (error) { gameFailed(error instanceof LoadFailure ? error.cause : "damaged"); });
      return {};
    }
  };
  /** @type {PuzzlePage} */
  var page = {
    scale: 1,
    pictureScale: pictureScale,
    windowIn: windowIn,
    takeEarlyPresses: takeEarlyPresses,
    holdPicture: takePicture,
    pictureIn: pictureIn,
    started: gameStarted,
    failed: gameFailed
  };
  window.puzzlePage = page;
})();
