// The arrangement and scale for this screen: the designed window wherever
// it is usable, else the phone's arrangement for the way it is held; as
// large as the room below the tools allows, up as well as down. They are
// set on the page's root before its body is parsed: reading the view's size
// lays the page out, which costs nothing while the page is empty. The width
// is the layout viewport's: a phone zooms its visual viewport out to what
// it has drawn. Only the chosen arrangement's places are put in the page's
// style: the others are not read. The arrangements are the build's
// (siteData.arrangements: designed, upright, sideways); the scale is shared
// as puzzlePage.scale.
//
// The browser's zoom enlarges the game: the choice above is made for the
// view as it would be without the zoom, and the zoomed page keeps that
// scale in its own (larger) CSS pixels, so that at 200 % every text is
// drawn twice as large on screen. The page scrolls down for it, never
// sideways: where that scale is wider than the view, the upright
// arrangement takes the view's width. Chromium and WebKit show the zoom as
// the window's outer size over its inner size (the outer one is not
// zoomed); a panel beside the page or the toolbars above it give that
// ratio in one direction only, so the smaller ratio counts and one below
// 1.25 is no zoom. Firefox zooms its outer size too: there a zoom looks
// like a denser screen and a smaller window (devicePixelRatio), and the
// game keeps filling the view. So does a pinch: it zooms the visual
// viewport, not the layout.
(function () {
  if (!window.puzzlePage) return;
  var arrangements = siteData.arrangements;
  // A sheet of the script's own: the page's policy refuses a style element
  // written by script, not a sheet built through the style object model.
  var arrangementStyle = new CSSStyleSheet();
  document.adoptedStyleSheets = [arrangementStyle];
  function arrange() {
    var root = document.documentElement;
    var zoom = Math.min(outerWidth / innerWidth, outerHeight / innerHeight);
    if (!(zoom >= 1.25)) zoom = 1;
    // A zoomed page scrolls down: its scroll bar is there from the start,
    // so that the width below is what is left beside it.
    root.style.overflowY = zoom > 1 ? "scroll" : "";
    var width = root.clientWidth;
    var touch = navigator.maxTouchPoints > 0 || matchMedia("(any-pointer: coarse)").matches;
    /**
     * @param {Arrangement} a
     * @param {number} w
     * @param {number} h
     */
    function fit(a, w, h) { return Math.min(w / a.width, h / a.height); }
    // Zoomed, the view without the zoom's scroll bar (innerWidth), and its
    // unrounded height: the layout viewport's is in whole CSS pixels, which
    // would lose a screen pixel for each step of the zoom.
    var view = zoom > 1 && visualViewport
      ? [innerWidth, visualViewport.height * visualViewport.scale]
      : [width, root.clientHeight];
    // A note under the tools, while it shows, takes its room from the window.
    var notice = /** @type {HTMLElement | null} */ (document.querySelector(".notice"));
    var noticeHeight = notice && !notice.hidden ? notice.offsetHeight : 0;
    var unzoomedWidth = view[0] * zoom;
    var unzoomedHeight = view[1] * zoom - siteData.toolsHeight - noticeHeight;
    var chosen = arrangements[0];
    var scale = fit(chosen, unzoomedWidth, unzoomedHeight);
    if (scale < (touch ? siteData.leastTouchScale : siteData.leastPointerScale)) {
      chosen = arrangements[unzoomedWidth >= unzoomedHeight ? 2 : 1];
      scale = fit(chosen, unzoomedWidth, unzoomedHeight);
    }
    if (scale > width / chosen.width) {
      chosen = arrangements[1];
      scale = Math.min(scale, width / chosen.width);
    }
    if (root.className !== chosen.name) {
      root.className = chosen.name;
      arrangementStyle.replaceSync(chosen.style);
    }
    root.style.setProperty("--scale", String(scale));
    // The focus ring's width before the scale, in whole pixels, which a
    // browser does not round down: at least 2 pixels once scaled.
    root.style.setProperty("--ring", Math.ceil(2 / scale) + "px");
    puzzlePage.scale = scale;
  }
  arrange();
  addEventListener("resize", arrange);
  // A key shows the focus from now on, on a touch screen too (page.css).
  addEventListener("keydown", function () {
    document.documentElement.setAttribute("data-keys", "");
  }, { capture: true, once: true });
})();
