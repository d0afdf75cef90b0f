// The page's first script, written inside index.html rather than fetched,
// so that it runs whatever became of the site's other files: it renews
// the style sheet or a script that the browser refused, and it shows the
// failure line when the game cannot start. It is the same text in every
// build, and the page's policy allows it by its digest. The start script
// (start.js) reads it as puzzleBoot.
(function () {
  // The style sheet tells by this that the first script ran (page.css,
  // the end).
  document.documentElement.setAttribute("data-boot", "");
  // A failure whose cause is an enforced policy's refusal of the game's
  // own files, pictures or code is the host's. A report-only policy
  // refuses nothing, and what a policy refuses of others (an extension's)
  // is none of the game's.
  var refused = false;
  document.addEventListener("securitypolicyviolation", function (event) {
    var what = event.blockedURI || "";
    if (event.disposition !== "report" &&
        (what.indexOf(location.origin) === 0 || /^(blob|wasm)/.test(what)))
      refused = true;
  });
  /** @param {() => void} then */
  function whenParsed(then) {
    if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", then);
    else then();
  }
  /** @type {FailureCause | null} */
  var failedFor = null;
  // The failure line, with the sentence for its cause, in place of
  // everything else, and the button that loads the page again. A file
  // that did not come, or a program that did not start, may be a policy's
  // refusal, which the policy tells of a moment after the failure it
  // causes: that sentence is chosen then.
  /** @param {FailureCause} cause @param {boolean} [unplayed] */
  function fail(cause, unplayed) {
    if (failedFor) return;
    failedFor = cause;
    var byPolicy = cause !== "unsupported" && cause !== "fault";
    function show() {
      whenParsed(function () {
        var line = /** @type {HTMLElement} */ (document.getElementById("failure"));
        var reload = /** @type {HTMLElement} */ (document.getElementById("reload"));
        document.querySelectorAll("body > :not(main), main > :not(h1):not(#failure):not(#reload)")
          .forEach(function (element) { element.remove(); });
        line.textContent = (line.dataset[byPolicy && refused ? "policy" : cause] || "") +
          (unplayed ? " " + line.dataset.unplayed : "");
        line.hidden = false;
        reload.hidden = false;
        reload.addEventListener("click", function () { location.reload(); });
        reload.focus({ preventScroll: true });
      });
    }
    if (byPolicy) setTimeout(show, 100);
    else show();
  }
  /** @param {FailureCause} cause */
  function failure(cause) {
    return { cause: cause };
  }
  // Whether the server gives a file of the site whole and right now: its
  // answer, with its bytes checked against the build's digest (INTEGRITY),
  // and sent as TYPE where that counts (a script, a style sheet). The copy
  // the browser keeps is renewed on the way. Otherwise it fails with whose
  // fault that is: the network's where nothing came back or the answer
  // was cut on its way, the site's where the server answered wrong.
  /** @param {string} address @param {string} integrity @param {string} [type]
   * @returns {Promise<Response>} */
  function check(address, integrity, type) {
    return fetch(address, { cache: "reload" }).catch(function () { throw failure("network"); })
      .then(function (answer) {
        if (!answer.ok || (type && (answer.headers.get("Content-Type") || "").indexOf(type) < 0))
          throw failure("site");
        // A body cut on its way is the network's: some engines take what
        // came for the whole answer, shorter than its length says.
        var length = Number(answer.headers.get("Content-Length"));
        var encoded = answer.headers.get("Content-Encoding");
        return answer.arrayBuffer().then(function (bytes) {
          if (!encoded && length > bytes.byteLength) throw failure("network");
        }, function () { throw failure("network"); });
      }).then(function () {
        return fetch(address, { integrity: integrity, cache: "force-cache" })
          .catch(function () { throw failure("site"); });
      });
  }
  // A style sheet or script of the site that the browser refused (cut
  // short, changed, missing, sent as another type, or a copy it kept so)
  // is asked for again from the server, which renews the browser's copy
  // for later visits, and added once more under an address of its own, so
  // that no copy this page has refused answers it. Refused again, or not
  // to be had, it ends in the failure line.
  document.addEventListener("error", function (event) {
    var element = /** @type {HTMLElement} */ (event.target);
    var style = element instanceof HTMLLinkElement && element.rel === "stylesheet";
    if (!style && !(element instanceof HTMLScriptElement)) return;
    var address = new URL(/** @type {HTMLLinkElement} */ (element).href ||
      /** @type {HTMLScriptElement} */ (element).src, location.href);
    if (address.origin !== location.origin) return;
    if (address.search) {
      fail("site");
      return;
    }
    var integrity = element.getAttribute("integrity") || "";
    check(address.href, integrity, style ? "text/css" : "javascript").then(function () {
      var again = document.createElement(element.localName);
      Array.prototype.forEach.call(element.attributes, function (/** @type {Attr} */ attribute) {
        again.setAttribute(attribute.name, attribute.value);
      });
      address.search = "again";
      again.setAttribute(style ? "href" : "src", address.href);
      element.after(again);
    }, function (/** @type {{cause: FailureCause}} */ reason) { fail(reason.cause); });
  }, true);
  // Once the style sheet is in: the window waits for it (start.js).
  var styled = new Promise(function (done) {
    document.addEventListener("load", function (event) {
      var element = event.target;
      if (element instanceof HTMLLinkElement && element.rel === "stylesheet") done(undefined);
    }, true);
  });
  /** @type {PuzzleBoot} */
  var boot = { fail: fail, check: check, styled: styled };
  window.puzzleBoot = boot;
})();
