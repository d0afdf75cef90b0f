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
(function () {
  var arrangements = siteData.arrangements;
  // A sheet of the script's own: the page's policy refuses a style element
  // written by script, not a sheet built through the style object model.
  var arrangementStyle = new CSSStyleSheet();
  document.adoptedStyleSheets = [arrangementStyle];
  function arrange() {
    var root = document.documentElement;
    var width = root.clientWidth;
    var height = root.clientHeight - siteData.toolsHeight;
    var touch = navigator.maxTouchPoints > 0 || matchMedia("(any-pointer: coarse)").matches;
    /** @param {Arrangement} a */
    function fit(a) { return Math.min(width / a.width, height / a.height); }
    var chosen = arrangements[0];
    var scale = fit(chosen);
    if (scale < (touch ? siteData.leastTouchScale : siteData.leastPointerScale)) {
      chosen = arrangements[width >= height ? 2 : 1];
      scale = fit(chosen);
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
