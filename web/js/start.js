// The page's start, run in index.html's head before the window is parsed:
// the presses made before the program is ready, the first frame, the
// program's load, the failure line, and what the page gets once the game is
// ready. Its state is shared as puzzlePage (page.d.ts); the values the build
// decides come in siteData, written by the build just before it.
(function () {
  // Where the host's policy refused the page's first script (boot.js),
  // the game cannot start: the style sheet shows the failure line.
  if (!window.puzzleBoot) return;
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
  // The failure line (boot.js), and whether kept presses go unplayed. A
  // failure with no cause of its own is the program's before the game is
  // ready (everything it needed came, and it did not start), a fault in
  // a press after.
  /** @param {FailureCause} [cause] */
  function gameFailed(cause) {
    puzzleBoot.fail(cause || (gameReady ? "fault" : "program"), earlyPresses.length > 0);
  }
  /** @param {unknown} reason @returns {FailureCause | undefined} */
  function causeOf(reason) {
    var cause = reason && typeof reason === "object" && "cause" in reason ?
      /** @type {{cause: unknown}} */ (reason).cause : undefined;
    return typeof cause === "string" ? /** @type {FailureCause} */ (cause) : undefined;
  }
  if (typeof WebAssembly !== "object") gameFailed("unsupported");
  window.addEventListener("unhandledrejection", function (event) {
    if (!gameReady) gameFailed(causeOf(event.reason));
  });
  // What the program needs that is still on its way: its code and script,
  // the pictures it holds, the first frame's pictures and faces. While
  // something is, a program that is late is said to be on a slow
  // connection, and after the loading bound the network is said to have
  // failed; once everything has come, a program that does not start
  // within the start bound is said to be one this browser could not start.
  var onTheWay = 0;
  /** @template T @param {Promise<T>} coming @returns {Promise<T>} */
  function onItsWay(coming) {
    ++onTheWay;
    coming.then(function () {
      // (Until the program is asked for, the first frame's files alone.)
      if (--onTheWay > 0 || gameReady || !gameCode) return;
      loadingNote(false);
      setTimeout(function () {
        if (!gameReady && onTheWay === 0) gameFailed("program");
      }, siteData.startBound);
    }, function () {});
    return coming;
  }
  /** @param {boolean} slow */
  function loadingNote(slow) {
    var note = /** @type {HTMLElement | null} */ (document.querySelector(".loading-note"));
    var words = note && (slow ? note.dataset.slow : note.dataset.loading);
    if (note && words) note.textContent = words;
  }
  setTimeout(function () {
    if (!gameReady) gameFailed(onTheWay > 0 ? "network" : "program");
  }, siteData.loadingBound);
  // A file of the site by its own name: its served name, which carries a
  // digest of its content, and that digest ([name, integrity]).
  /** @param {string} file @returns {[string, string]} */
  function servedFile(file) {
    return siteData.files[file] || [file, ""];
  }
  // A file of the site with its bytes checked against the build's digest
  // (the browser refuses others). A copy the browser kept wrong is asked
  // for again from the server once; then the failure says whose fault it
  // is (puzzleBoot.check).
  /** @param {string} file @returns {Promise<Response>} */
  function fetchChecked(file) {
    var served = servedFile(file);
    return fetch(served[0], { integrity: served[1], credentials: "same-origin" })
      .then(function (response) {
        if (!response.ok) throw new Error(served[0] + ": " + response.status);
        return response;
      }).catch(function () { return puzzleBoot.check(served[0], served[1]); });
  }
  // A picture fetched once and held by the page as a blob: showing it again
  // never asks the network, whatever the server's cache headers say.
  /** @param {string} file */
  function holdPicture(file) {
    return onItsWay(fetchChecked(file).then(function (response) { return response.blob(); })
      .then(function (blob) { return URL.createObjectURL(blob); }));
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
  // its build's digests before it counts it as kept. On the way each is
  // checked here too: a picture of the first frame, which no browser
  // checks as it draws it, that the browser kept wrong is asked for again
  // and drawn anew.
  function keepFetched() {
    if (!("caches" in window)) return Promise.resolve();
    /** @type {Record<string, string>} */
    var integrities = {};
    Object.keys(siteData.files).forEach(function (file) {
      integrities[new URL(siteData.files[file][0], location.href).href] = siteData.files[file][1];
    });
    // The page's style sheet and script, whose digests are the page's.
    document.querySelectorAll("link[integrity], script[integrity]").forEach(function (element) {
      var url = new URL(/** @type {HTMLLinkElement} */ (element).href ||
        /** @type {HTMLScriptElement} */ (element).src);
      integrities[url.origin + url.pathname] = element.getAttribute("integrity") || "";
    });
    var fetched = performance.getEntriesByType("resource").map(function (entry) {
      var url = new URL(entry.name);
      return url.origin + url.pathname;
    }).filter(function (address) { return address in integrities; });
    return caches.open(siteData.contentCache).then(function (cache) {
      return Promise.all(Array.from(new Set(fetched)).map(function (address) {
        return cache.match(address).then(function (kept) {
          if (kept) return undefined;
          var integrity = integrities[address];
          return fetch(address, { integrity: integrity }).catch(function () {
            return puzzleBoot.check(address, integrity).then(function (right) {
              document.querySelectorAll(".window img[srcset]").forEach(function (picture) {
                var drawn = /** @type {HTMLImageElement} */ (picture);
                if (drawn.currentSrc === address) renewPicture(drawn).catch(function () {});
              });
              return right;
            });
          }).then(function (response) { return cache.put(address, response); });
        });
      }));
    });
  }
  // A note under the tools that covers nothing (the arrangement makes room
  // for it): the game plays on.
  /** @param {string} name */
  function showNotice(name) {
    var notice = /** @type {HTMLElement | null} */ (document.querySelector(".notice"));
    var words = notice && notice.dataset[name];
    if (!notice || !words || notice.textContent === words) return;
    notice.textContent = words;
    notice.hidden = false;
    dispatchEvent(new Event("resize"));
  }
  // The service worker tells the page what the player should know of it:
  // that this device would not keep the game for playing offline (its
  // storage is full), or that a new build waits until the other tabs of
  // this one are closed (in a lone tab it is there on the next visit or
  // reload).
  function listenToWorker() {
    navigator.serviceWorker.addEventListener("message", function (event) {
      if (event.data === "storage-full") showNotice("storageFull");
      else if (event.data && event.data.tabs > 1) showNotice("updateWaits");
    });
  }
  /** @param {ServiceWorkerRegistration} registration */
  function watchUpdates(registration) {
    function askWaiting() {
      if (registration.waiting) registration.waiting.postMessage("tabs");
    }
    askWaiting();
    registration.addEventListener("updatefound", function () {
      var installing = registration.installing;
      if (installing)
        installing.addEventListener("statechange", function () {
          if (installing && installing.state === "installed") askWaiting();
        });
    });
  }
  // Whether the newest build's worker keeps the game whole for playing
  // offline, asked once none is installing. A worker that does not answer
  // keeps nothing: where the device's storage is full, Firefox cannot keep
  // even the worker's script, and makes it a worker all the same, one that
  // runs none of it and never says so.
  /** @param {ServiceWorkerRegistration} registration @returns {Promise<boolean>} */
  function keptWhole(registration) {
    return new Promise(function (settled) {
      var installing = registration.installing;
      if (!installing || installing.state !== "installing") return settled(undefined);
      installing.addEventListener("statechange", function () { settled(undefined); });
    }).then(function () {
      var newest = registration.waiting || registration.active;
      if (!newest) return false;
      var channel = new MessageChannel();
      newest.postMessage("kept whole?", [channel.port2]);
      return new Promise(function (answered) {
        channel.port1.onmessage = function (event) { answered(event.data === true); };
        setTimeout(function () { answered(false); }, 2000);
      });
    });
  }
  // Whether the device's storage is full: it has less room left than this
  // page has loaded of the game, so the game cannot be kept.
  function storageFull() {
    if (!navigator.storage || !navigator.storage.estimate) return Promise.resolve(false);
    return navigator.storage.estimate().then(function (estimate) {
      var loaded = performance.getEntriesByType("resource").reduce(function (bytes, entry) {
        return bytes + /** @type {PerformanceResourceTiming} */ (entry).decodedBodySize;
      }, 0);
      return (estimate.quota || 0) - (estimate.usage || 0) < loaded;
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
  // Where the device's storage is full, the worker cannot keep the game,
  // and the page says so, whether the worker could tell it or not
  // (keptWhole); a worker that keeps too little to play offline is let go,
  // and the next visit tries again.
  function gameStarted() {
    gameReady = true;
    /** @type {HTMLLinkElement} */ (document.querySelector("link[rel=icon]")).href = siteData.icon;
    var manifest = document.createElement("link");
    manifest.rel = "manifest";
    manifest.href = siteData.manifest;
    document.head.appendChild(manifest);
    if (!("serviceWorker" in navigator)) return;
    listenToWorker();
    var registered = keepFetched().catch(function () {}).then(function () {
      return navigator.serviceWorker.register(siteData.serviceWorker);
    });
    registered.then(function (registration) {
      watchUpdates(registration);
      return registration.update();
    }).catch(function () {}).then(function () {
      return registered.then(keptWhole, function () { return false; });
    }).then(function (kept) {
      return kept || storageFull().then(function (full) {
        if (!full) return undefined;
        showNotice("storageFull");
        return navigator.serviceWorker.getRegistration().then(function (registration) {
          return registration && registration.unregister();
        });
      });
    }).catch(function () {});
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
    if (!file) return Promise.reject({ cause: "site" });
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
  // The window is never shown, nor played, without its style (boot.js).
  // This script runs before the body is parsed, or, where the browser
  // refused it once and it was asked for again, maybe after.
  var windowIn = onItsWay(new Promise(function (resolve, reject) {
    function windowParsed() {
      var pictures = Array.prototype.slice.call(
        document.querySelectorAll(".window img[srcset]"));
      /** @type {(Promise<unknown> | null)[]} */
      var decodes = pictures.map(function (/** @type {HTMLImageElement} */ picture) {
        return pictureIn(picture).catch(function () { return renewPicture(picture); });
      });
      Promise.all(decodes.concat(faceLoads, [puzzleBoot.styled])).then(resolve, reject);
    }
    if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", windowParsed);
    else windowParsed();
  }));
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
    puzzleBoot.styled.then(function () {
      return Promise.race([windowIn.catch(function () {}), late]);
    }).then(show);
  });
  // The program is asked for then too, while the player reads the window:
  // before, it would share the connection and the machine with what the
  // first frame needs. Its code is fetched once: the program takes these
  // bytes rather than fetching its own (a preload is not matched to the
  // program's fetch in every engine). Both come with their digests: a
  // program cut short or changed is refused by the browser, not run, and
  // asked for again (boot.js, fetchChecked). Where something is still on
  // its way after a few seconds, the loading note says the connection is
  // slow, and the loading goes on.
  /** @type {Promise<ArrayBuffer>} */
  var gameCode;
  function addProgram() {
    var served = servedFile(siteData.program);
    var address = new URL(served[0], location.href).pathname;
    // Its script, or the copy asked for again where the browser refused it.
    onItsWay(new Promise(function (loaded) {
      document.addEventListener("load", function (event) {
        var element = event.target;
        if (element instanceof HTMLScriptElement && new URL(element.src).pathname === address)
          loaded(undefined);
      }, true);
    }));
    var program = document.createElement("script");
    program.src = served[0];
    program.integrity = served[1];
    document.head.appendChild(program);
  }
  firstFrameShown.then(function () {
    gameCode = onItsWay(fetchChecked(siteData.code).then(function (response) {
      return response.arrayBuffer();
    }));
    addProgram();
    // Its pictures too, while its code is on its way and compiled.
    holdEarly();
    setTimeout(function () { if (!gameReady && onTheWay > 0) loadingNote(true); },
      siteData.slowBound);
  });
  // Bytes that came whole and right and do not compile or do not start
  // are the program's failure; a file that did not come says whose fault
  // that was.
  window.Module = {
    onAbort: function () { gameFailed(); },
    instantiateWasm: function (imports, receive) {
      gameCode.then(function (bytes) {
        return WebAssembly.instantiate(bytes, imports).catch(function () {
          throw { cause: "program" };
        });
      }).then(function (result) { receive(result.instance, result.module); },
        function (error) { gameFailed(causeOf(error)); });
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
