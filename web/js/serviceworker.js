// Keeps the game for playing offline (sw.js): every file the page needs,
// under a name that carries the build's identity (siteData, written by the
// build at the top of sw.js). The first frame's flasks are in the screen's
// density ("first"), which may differ from the one the window is drawn in
// ("scale"), where the program holds each flask's file of pictures and the
// arrows; the page registers the worker with both.
(function () {
  var worker = /** @type {ServiceWorkerGlobalScope} */ (/** @type {unknown} */ (self));
  var density = new URL(worker.location.href).searchParams;
  var first = density.get("first") === "2" ? 1 : 0;
  var scale = density.get("scale") === "2" ? 1 : 0;
  var files = Array.from(new Set(siteData.files.concat(siteData.firstFrame[first],
    siteData.held[scale])));

  worker.addEventListener("install", function (event) {
    event.waitUntil(caches.open(siteData.cache)
      .then(function (cache) { return cache.addAll(files); })
      .then(function () { return worker.skipWaiting(); }));
  });
  // The copies of older builds go once this one is in charge.
  worker.addEventListener("activate", function (event) {
    event.waitUntil(caches.keys().then(function (names) {
      return Promise.all(names.filter(function (name) {
        return name.startsWith(siteData.cachePrefix) && name !== siteData.cache;
      }).map(function (name) { return caches.delete(name); }));
    }).then(function () { return worker.clients.claim(); }));
  });
  worker.addEventListener("fetch", function (event) {
    if (event.request.method !== "GET") return;
    event.respondWith(caches.open(siteData.cache).then(function (cache) {
      return cache.match(event.request, { ignoreSearch: true }).then(function (kept) {
        return kept || fetch(event.request);
      });
    }));
  });
})();
