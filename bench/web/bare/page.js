// The bare page's script, run once the page is parsed (defer).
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
Promise.all([
  document.querySelector(".background").decode(),
  document.fonts.load('700 19px "Noto Naskh Arabic UI"', "ا"),
]).then(function () {
  page.className = "window";
  requestAnimationFrame(function () { performance.mark("game-first-frame"); });
});
