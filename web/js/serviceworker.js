// Keeps the game for playing offline (sw.js), one build at a time, and
// nothing but the bytes the build names. The build writes, at the top of
// sw.js, every file of the site with its served name and its digest
// (siteData.files): the page and the manifest are kept under a name that
// carries the build's identity; every other file is named by its content
// and kept in one cache that all builds share, where a name always means
// the same bytes. An answer whose bytes are not the ones named is never
// kept (a half-written deploy, a cut connection), and a kept copy that no
// longer matches is dropped and asked for again. Every picture of both
// densities is kept: a window may be drawn at either, offline too.
//
// A new build's worker waits until no page of the old build is open (no
// skipWaiting): a page and everything it loads come from one build, and
// the new build is there on the next visit.
(function () {
  var worker = /** @type {ServiceWorkerGlobalScope} */ (/** @type {unknown} */ (self));
  var scope = new URL(worker.registration.scope);
  // Each file by its served name and by its own (the page's is
  // "index.html"): [served name, integrity].
  /** @type {Map<string, [string, string]>} */
  var files = new Map();
  siteData.files.forEach(function (file) {
    files.set(file[0], [file[1], file[2]]);
    files.set(file[1], [file[1], file[2]]);
  });

  // Where a file of the site is, for the caches and the server.
  /** @param {string} served */
  function address(served) {
    return new URL(served, scope).href;
  }
  /** @param {ArrayBuffer} bytes */
  function integrityOf(bytes) {
    return crypto.subtle.digest("SHA-256", bytes).then(function (digest) {
      return "sha256-" + btoa(String.fromCharCode.apply(null, Array.from(new Uint8Array(digest))));
    });
  }
  /** Whether the answer is whole and its bytes are the ones the build names.
   * @param {Response | undefined} response @param {string} integrity */
  function rightBytes(response, integrity) {
    if (!response || !response.ok) return Promise.resolve(false);
    return response.clone().arrayBuffer().then(integrityOf)
      .then(function (digest) { return digest === integrity; }, function () { return false; });
  }
  // The page and the manifest are this build's; the rest are anyone's.
  /** @param {string} served */
  function cacheOf(served) {
    return caches.open(served === siteData.page || served === siteData.manifest ?
      siteData.build : siteData.contentCache);
  }
  // A copy with the right bytes, from the browser's own cache when it has
  // them (what the page has just fetched), else from the server.
  /** @param {string} served @param {string} integrity */
  function fetchRight(served, integrity) {
    var url = address(served);
    /** @param {Response} response */
    function checked(response) {
      return rightBytes(response, integrity).then(function (right) {
        if (!right) throw new Error(served + ": not the build's bytes");
        return response;
      });
    }
    return fetch(url).then(checked).catch(function () {
      return fetch(url, { cache: "reload" }).then(checked);
    });
  }
  // The kept copy, if its bytes are still the right ones; a wrong one goes.
  /** @param {Cache} cache @param {string} served @param {string} integrity */
  function keptRight(cache, served, integrity) {
    return cache.match(address(served)).then(function (kept) {
      return rightBytes(kept, integrity).then(function (right) {
        if (right) return kept;
        if (kept) return cache.delete(address(served)).then(function () { return undefined; });
        return undefined;
      });
    });
  }

  // Every open tab of the site's, whichever build's worker serves it.
  function openPages() {
    return worker.clients.matchAll({ type: "window", includeUncontrolled: true });
  }
  /** @param {unknown} message */
  function tellPages(message) {
    return openPages().then(function (pages) {
      pages.forEach(function (page) { page.postMessage(message); });
    });
  }
  // The build is kept whole or not at all: a file that cannot be had with
  // its right bytes fails the install, and the next visit tries again.
  // Where the device has no room for it, the pages say so: the game is
  // then not kept for playing offline.
  worker.addEventListener("install", function (event) {
    var full = false;
    event.waitUntil(Promise.all(siteData.files.map(function (file) {
      var served = file[1], integrity = file[2];
      return cacheOf(served).then(function (cache) {
        return keptRight(cache, served, integrity).then(function (kept) {
          if (kept) return undefined;
          return fetchRight(served, integrity).then(function (response) {
            return cache.put(address(served), response).catch(function (error) {
              // Firefox gives its refusal a name of its own.
              if (error && (error.name === "QuotaExceededError" ||
                            error.name === "NS_ERROR_FILE_NO_DEVICE_SPACE")) full = true;
              throw error;
            });
          });
        });
      });
    })).catch(function (error) {
      // What was kept goes; but where a worker is in charge, which may be
      // of this same build (installed again after a check for an update)
      // and serve from it, it stays, and the next try keeps the rest.
      var active = worker.registration.active;
      return (active ? Promise.resolve(false) : caches.delete(siteData.build)).then(function () {
        return full ? tellPages("storage-full") : undefined;
      }).then(function () { throw error; });
    }));
  });
  // A page asks a waiting build how many tabs of the site are open: with
  // others, it says that the new build waits until they are closed. A
  // lone tab's reload hands over to it (handOver). A page asks too
  // whether the build is kept whole (every file has its copy): an engine
  // may make a worker of this build where it could keep too little of it.
  worker.addEventListener("message", function (event) {
    var source = /** @type {Client | null} */ (event.source);
    var port = event.ports[0];
    if (event.data === "take over") {
      if (port) port.postMessage("taking over");
      event.waitUntil(worker.skipWaiting());
    } else if (event.data === "tabs" && source)
      event.waitUntil(openPages().then(function (pages) {
        /** @type {Client} */ (source).postMessage({ tabs: pages.length });
      }));
    else if (event.data === "kept whole?" && port)
      event.waitUntil(Promise.all(siteData.files.map(function (file) {
        return cacheOf(file[1]).then(function (cache) { return cache.match(address(file[1])); });
      })).then(function (copies) { port.postMessage(copies.every(Boolean)); }));
  });
  // A reload of the one open tab, where a new build is installed and
  // waits: the new build takes over, and the page loads again, from it.
  // (It takes over only once this answer is given: a browser lets the
  // old worker finish what it serves first.) A page and everything it
  // loads still come from one build: the old page is gone, and the new
  // build's page loads the new build's files. With other tabs open, the
  // old build goes on serving them all. A waiting build that does not
  // say it takes over leaves the page to the old one.
  /** @param {FetchEvent} event @returns {Promise<boolean>} */
  function handOver(event) {
    var waiting = worker.registration.waiting;
    if (!waiting || event.request.mode !== "navigate") return Promise.resolve(false);
    return openPages().then(function (pages) {
      if (pages.length > 1 || !waiting) return false;
      var channel = new MessageChannel();
      var answer = new Promise(function (taken) {
        channel.port1.onmessage = function () { taken(true); };
        setTimeout(function () { taken(false); }, 2000);
      });
      waiting.postMessage("take over", [channel.port2]);
      return answer;
    });
  }
  // The page loads again as soon as it has this.
  function loadAgain() {
    return new Response("<!DOCTYPE html><meta http-equiv=\"refresh\" content=\"0\">",
      { headers: { "Content-Type": "text/html; charset=utf-8", "Cache-Control": "no-store" } });
  }
  // In charge once no page of an older build is open: the older builds'
  // pages go, and of the shared files those this build does not name.
  worker.addEventListener("activate", function (event) {
    var named = new Set(siteData.files.map(function (file) { return address(file[1]); }));
    event.waitUntil(caches.keys().then(function (names) {
      return Promise.all(names.filter(function (name) {
        return name.startsWith(siteData.cachePrefix) && name !== siteData.build;
      }).map(function (name) { return caches.delete(name); }));
    }).then(function () { return caches.open(siteData.contentCache); }).then(function (cache) {
      return cache.keys().then(function (requests) {
        return Promise.all(requests.filter(function (request) { return !named.has(request.url); })
          .map(function (request) { return cache.delete(request); }));
      });
    }).then(function () { return worker.clients.claim(); }));
  });
  // The site's own files from the kept copies, the page at "./" and at
  // "index.html" alike; a file that is not kept (or no longer right) comes
  // from the server, and is kept if its bytes are right.
  /** @param {FetchEvent} event @param {string} served @param {string} integrity
   * @returns {Promise<Response>} */
  function keptOrFetched(event, served, integrity) {
    return cacheOf(served).then(function (cache) {
      return keptRight(cache, served, integrity).then(function (kept) {
        if (kept) return kept;
        // A wrong answer goes to the page as it is, whose own check says
        // what is wrong; it is never kept.
        return fetch(event.request).then(function (answer) {
          var copy = answer.clone();
          event.waitUntil(rightBytes(copy, integrity).then(function (right) {
            return right ? cache.put(address(served), copy) : undefined;
          }));
          return answer;
        });
      });
    });
  }
  worker.addEventListener("fetch", function (event) {
    var request = event.request;
    var url = new URL(request.url);
    if (request.method !== "GET" || url.origin !== scope.origin ||
        !url.pathname.startsWith(scope.pathname))
      return;
    var path = url.pathname.slice(scope.pathname.length);
    var file = files.get(path === "" ? siteData.page : path);
    if (!file) return;
    var served = file[0], integrity = file[1];
    event.respondWith(handOver(event).then(function (handed) {
      return handed ? loadAgain() : keptOrFetched(event, served, integrity);
    }));
  });
})();
