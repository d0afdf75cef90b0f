// The bare page's script, run once the page is parsed (defer). Asked for
// with ?program, the page also starts the empty program (program.cpp) as it
// is read, and is ready once both its window and the program are in.
var page = document.querySelector(".window");
var litres = 10;
document.querySelector(".pour").addEventListener("click", function () {
  var flask = document.querySelector(".flask");
  var width = flask.naturalWidth / 11; // the sheet holds 0 to 10 litres side by side
  litres = (litres + 10) % 11;
  flask.style.width = width + "px";
  flask.style.objectPosition = -width * litres + "px 0";
  document.querySelector(".amount").textContent = String(litres);
});
var programStarted = new Promise(function (started) {
  if (location.search !== "?program") {
    started();
    return;
  }
  window.bareProgramStarted = started;
  var program = document.createElement("script");
  program.src = "program.js";
  document.head.appendChild(program);
});
var windowIn = Promise.all([
  document.querySelector(".background").decode(),
  document.fonts.load('700 19px "Noto Naskh Arabic UI"', "ا"),
]).then(function () {
  page.className = "window";
});
Promise.all([windowIn, programStarted]).then(function () {
  requestAnimationFrame(function () { performance.mark("game-first-frame"); });
});
