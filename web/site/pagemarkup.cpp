// The page as it stands before the program runs; see pagemarkup.h.
#include "pagemarkup.h"

#include "companiontext.h"
#include "controltable.h"
#include "editionwords.h"
#include "markup.h"
#include "pagefaces.h"
#include "pagelayout.h"
#include "pagestyle.h"
#include "picturefiles.h"
#include "pictureid.h"
#include "spokentext.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace {

// Until the program has started, a press on a button is kept here; the
// program plays the kept presses, in order, once it is ready. Whatever keeps
// the program from arriving or starting ends in the failure line, with the
// sentence for its cause: a file that did not arrive (a script's error, a
// rejected fetch of the program, nothing ready after kLoadingBound), a
// browser without WebAssembly, or a fault once the game has started.
constexpr const char *kStartScript = R"js(
var earlyPresses = [];
function keepEarlyPress(event) {
  var button = event.target.closest &&
    event.target.closest("button[data-control], button[data-command]");
  if (button) earlyPresses.push(button.id);
}
document.addEventListener("click", keepEarlyPress);
var gameReady = false;
function gameFailed(cause) {
  var failure = document.getElementById("failure");
  if (!(typeof cause === "string" && cause in failure.dataset))
    cause = typeof WebAssembly !== "object" ? "unsupported" : gameReady ? "fault" : "load";
  document.querySelectorAll("body > :not(#failure)").forEach(function (e) { e.remove(); });
  failure.textContent = failure.dataset[cause];
  failure.hidden = false;
}
window.addEventListener("unhandledrejection", function () { if (!gameReady) gameFailed("load"); });
setTimeout(function () { if (!gameReady) gameFailed("load"); }, LOADING_BOUND);
// A picture fetched once and held by the page as a blob: showing it again
// never asks the network, whatever the server's cache headers say.
function holdPicture(url) {
  return fetch(url).then(function (response) {
    if (!response.ok) throw new Error(url + ": " + response.status);
    return response.blob();
  }).then(function (blob) { return URL.createObjectURL(blob); });
}
// Once the game is ready to play, the page gets its icon, it is made
// installable (the manifest), and a service worker keeps the site for
// playing offline, the pictures in the density the window is drawn in; each
// visit asks at once whether a new build has been published, which then
// replaces the kept copy for the next visit. None is asked for earlier: a
// browser fetches and decodes the icon, reads the manifest and its icons as
// soon as it sees them, and the service worker fetches the whole site; all
// would compete with the first frame and the program's start. A page that
// cannot have a service worker plays all the same.
function gameStarted() {
  gameReady = true;
  document.querySelector("link[rel=icon]").href = "pictures/icon.ico";
  var manifest = document.createElement("link");
  manifest.rel = "manifest";
  manifest.href = "site.webmanifest";
  document.head.appendChild(manifest);
  if ("serviceWorker" in navigator)
    navigator.serviceWorker.register("sw.js?first=" + (devicePixelRatio > 1 ? 2 : 1) +
      "&scale=" + (devicePixelRatio * gameScale > 1 ? 2 : 1))
      .then(function (registration) { return registration.update(); })
      .catch(function () {});
}
// The window is shown once the pictures it starts with are decoded and its
// faces are in, so that its first frame is whole and is drawn without
// waiting for a decode; the pictures are decoded while the rest of the page
// is read (windowParsed, called right after the window's markup). A face
// that cannot be had (a blocker of web fonts) leaves the text to the
// browser's own faces, and the window is shown all the same; so it is when
// its pictures are late (kShowBound). For the program, a picture that did
// not arrive ends in the failure line.
var faceLoads = FACES.map(function (face) {
  return document.fonts ? document.fonts.load(face[0], face[1]).catch(function () {}) : null;
});
var windowParsed;
var windowIn = new Promise(function (resolve, reject) {
  windowParsed = function () {
    var pictures = Array.prototype.slice.call(document.querySelectorAll(".window img[srcset]"));
    Promise.all(pictures.map(function (picture) { return picture.decode(); }).concat(faceLoads))
      .then(resolve, reject);
  };
});
// The program starts once that first frame is on screen: fetching, reading
// and starting it take the page's thread and the machine's cores for a
// while, and would hold the frame back. Where the browser tells when a
// picture was first drawn (element timing), it waits for that; elsewhere
// for the next frame. A page out of sight draws no frames: the program
// waits no longer than a moment.
var firstFrameShown = new Promise(function (shown) {
  function show() {
    var gameWindow = document.querySelector(".window");
    var pictures = gameWindow.querySelectorAll("img[srcset]");
    if (window.PerformanceObserver &&
        (PerformanceObserver.supportedEntryTypes || []).indexOf("element") >= 0) {
      var drawn = new Set();
      new PerformanceObserver(function (list, observer) {
        list.getEntries().forEach(function (entry) { drawn.add(entry.element); });
        if (drawn.size >= pictures.length) { observer.disconnect(); setTimeout(shown); }
      }).observe({ type: "element", buffered: true });
    } else {
      requestAnimationFrame(function () { setTimeout(shown); });
    }
    setTimeout(shown, FIRST_FRAME_WAIT);
    gameWindow.classList.remove("starting");
    // Where the first button could not take the focus when the page
    // started, it takes it now, unless the player has put it elsewhere.
    var first = gameWindow.querySelector("[autofocus]");
    if (first && (!document.activeElement || document.activeElement === document.body))
      first.focus({ preventScroll: true });
  }
  var late = new Promise(function (bound) { setTimeout(bound, SHOW_BOUND); });
  Promise.race([windowIn.catch(function () {}), late]).then(show);
});
// The program is asked for then too, while the player reads the window:
// before, it would share the connection and the machine with what the
// first frame needs. Its code is fetched once: the program takes these
// bytes rather than fetching its own (a preload is not matched to the
// program's fetch in every engine).
var gameCode;
firstFrameShown.then(function () {
  gameCode = fetch("flask-puzzle.wasm", { credentials: "same-origin" }).then(function (response) {
    if (!response.ok) throw new Error("flask-puzzle.wasm: " + response.status);
    return response.arrayBuffer();
  });
  var program = document.createElement("script");
  program.src = "flask-puzzle.js";
  program.onerror = function () { gameFailed(); };
  document.head.appendChild(program);
});
var Module = {
  onAbort: gameFailed,
  instantiateWasm: function (imports, receive) {
    gameCode.then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
      .then(function (result) { receive(result.instance, result.module); }, gameFailed);
    return {};
  }
};
)js";

std::string cssColour(Rgb colour)
{
    std::array<char, 8> hex{};
    std::snprintf(hex.data(), hex.size(), "#%06x", unsigned(colour & 0xffffffu));
    return hex.data();
}

// How long the page waits for its program before it says that it did not
// arrive: far beyond a slow connection's few seconds for the site.
constexpr int kLoadingBoundMilliseconds = 60000;
// How long the program waits for the first frame of a page out of sight.
constexpr int kFirstFrameWaitMilliseconds = 500;
// How long the window waits for its pictures before it is shown without
// them: as long as a browser waits for a face before it draws the text in
// another.
constexpr int kShowBoundMilliseconds = 3000;

// The faces the window starts with, as the start script loads them: the
// size and weight, the family, and a letter the face draws.
struct StartFace {
    const char *font, *family, *sample;
};
constexpr std::array<StartFace, 4> kStartFaces{{
    {"400 12px", kArabicFace, "ا"},
    {"700 19px", kArabicFace, "ا"},
    {"400 32px", kLatinFace, "0"},
    {"700 19px", kLatinFace, "0"},
}};

// As a script's array of [font, letter].
std::string startFaces()
{
    std::string faces;
    for (const StartFace &face : kStartFaces)
        faces += std::string(faces.empty() ? "" : ", ") + "['" + face.font + " \"" + face.family +
                 "\"', '" + face.sample + "']";
    return "[" + faces + "]";
}

void writeHead(Markup &page)
{
    page.open("head");
    page.open("meta").attribute("charset", "utf-8");
    page.open("meta")
        .attribute("name", "viewport")
        .attribute("content", "width=device-width, initial-scale=1");
    page.open("title").text(kWindowTitle).close("title");
    // No icon until the game is ready (gameStarted()); without this one a
    // browser would ask for /favicon.ico meanwhile.
    page.open("link").attribute("rel", "icon").attribute("href", "data:,");
    page.open("meta")
        .attribute("name", "theme-color")
        .attribute("content", cssColour(kWindowColour));
    // The style is in the page itself: the first frame needs all of it, and
    // a page without it would show the half window it means never to show.
    // The design's colours come first, for the style sheet.
    page.open("style")
        .raw(":root{--button-face:" + cssColour(kButtonFace) +
             ";--window-colour:" + cssColour(kWindowColour) + "}\n")
        .raw(kPageStyle)
        .raw(pageStyle())
        .close("style");
    page.open("script").raw(pageArrangeScript()).close("script");
    // The faces start loading at once: the first frame waits for them.
    for (const char *face : {"NotoNaskhArabicUI-Regular", "NotoNaskhArabicUI-Bold",
                             "LiberationSans-Regular", "LiberationSans-Bold"})
        page.open("link")
            .attribute("rel", "preload")
            .attribute("href", std::string("fonts/") + face + ".woff2")
            .attribute("as", "font")
            .attribute("type", "font/woff2")
            .attribute("crossorigin", "");
    std::string script = kStartScript;
    const auto put = [&](std::string_view name, const std::string &value) {
        script.replace(script.find(name), name.size(), value);
    };
    put("LOADING_BOUND", std::to_string(kLoadingBoundMilliseconds));
    put("FIRST_FRAME_WAIT", std::to_string(kFirstFrameWaitMilliseconds));
    put("SHOW_BOUND", std::to_string(kShowBoundMilliseconds));
    put("FACES", startFaces());
    page.open("script").raw(script).close("script");
    page.close("head");
}

void writeControl(Markup &page, int index, const std::array<std::string, 6> &hintNames,
                  int firstTabIndex)
{
    const ControlDesign &design = controlTable()[index];
    const RoleDesign &role = design.role;
    // Places and sizes are the arrangement's (pagelayout.h).
    std::string style;
    switch (design.kind) {
    case ControlKind::PushButton:
        page.open("button")
            .attribute("type", "button")
            .attribute("class", "button")
            .attribute("tabindex", std::to_string(design.tabIndex + 1))
            .flag("autofocus", design.tabIndex == firstTabIndex);
        break;
    case ControlKind::Label:
        page.open("div").attribute("class", hasArabic(design.text) ? "label" : "label latin");
        break;
    case ControlKind::ImageBox:
        // A flask's picture is named by what it holds, an arrow by its pour.
        page.open("img")
            .attribute("class", design.stretch ? "picture stretched" : "picture")
            .attribute("alt", role.role == Role::Hint ? hintNames[design.index]
                              : role.role == Role::FlaskPicture
                                  ? flaskContentText(role.flask, kStartAmounts[role.flask])
                                  : "");
        break;
    }
    page.attribute("id", design.designName())
        .attribute("data-control", std::to_string(index))
        .flag("hidden", !design.visible);
    if (design.text) {
        style += "font-weight:" + std::to_string(design.font.weight);
        if (design.textColour)
            style += ";color:" + cssColour(design.textColour);
        if (!hasArabic(design.text))
            style += ";font-family:" + fontFamilies(false);
    }
    if (!style.empty())
        page.attribute("style", style);
    switch (role.role) {
    case Role::PourButton:
        page.attribute("aria-label", pourName(role.flask, role.into))
            .attribute("aria-description", pourDescription(role.flask, role.into));
        break;
    case Role::StartAgain:
        page.attribute("aria-description", startAgainDescription());
        break;
    case Role::Exit:
        page.attribute("aria-description", exitDescription());
        break;
    case Role::TooManyPours:
        page.attribute("aria-description", tooManyPoursDescription());
        break;
    case Role::Success:
        page.attribute("aria-description", successDescription());
        break;
    case Role::FlaskPicture:
        // Timed as drawn (element timing): the program starts once the
        // window's pictures are on screen, and the benchmark (bench/web)
        // takes the frame as the first with flasks.
        page.attribute("elementtiming", "first-frame")
            .attribute("fetchpriority", "high")
            .attribute("srcset",
                       pictureSources(PictureId::flask(role.flask, kStartAmounts[role.flask])))
            .attribute("data-picture",
                       PictureId::flask(role.flask, kStartAmounts[role.flask]).file())
            .attribute("aria-description", flaskPictureDescription(role.flask));
        break;
    // The pictures the game shows later the program fetches itself and
    // holds in the page (pagewindow.h): the first frame waits for none of
    // them.
    case Role::StoreEntry:
        page.attribute("data-picture", PictureId::flask(role.flask, design.index).file());
        break;
    case Role::Hint:
        page.attribute("data-picture", PictureId::hint(design.index).file());
        break;
    case Role::Amount:
    case Role::MoveCount:
    case Role::Instructions:
    case Role::Credit:
    case Role::Contact:
        break;
    }
    if (!design.text)
        return; // an image: no end tag
    // The text sits in a span of its own; a narrowed Arabic text is laid
    // out wider and then squeezed into the box, as the desktop condenses
    // its Arabic face.
    page.open("span").attribute("class", "text");
    if (design.font.condensedPercent != 100 && hasArabic(design.text))
        page.attribute("style", "width:" + std::to_string(10000 / design.font.condensedPercent) +
                                    "%;transform:scaleX(" +
                                    std::to_string(design.font.condensedPercent / 100.0) + ")");
    // An amount's digits are seen; the flask's content in words is heard.
    if (role.role == Role::Amount)
        page.attribute("aria-hidden", "true");
    page.text(design.text).close("span");
    if (role.role == Role::Amount)
        page.open("span")
            .attribute("class", "spoken")
            .text(flaskContentText(role.flask, kStartAmounts[role.flask]))
            .close("span");
    page.close(design.kind == ControlKind::PushButton ? "button" : "div");
}

// Every control at its designed place and in its start state. Later
// elements lie on top, so the controls are written from the bottom of the
// stacking order upward.
void writeWindow(Markup &page)
{
    const auto table = controlTable();
    std::array<std::string, 6> hintNames;
    int firstTabIndex = -1;
    for (const ControlDesign &design : table) {
        if (design.role.role == Role::PourButton)
            hintNames[design.role.hint] = hintName(design.role.flask, design.role.into);
        if (design.kind == ControlKind::PushButton &&
            (firstTabIndex < 0 || design.tabIndex < firstTabIndex))
            firstTabIndex = design.tabIndex;
    }
    // The stage has the window's room on screen, in the arrangement and at
    // the scale the screen takes (arrange(), in the head).
    page.open("div").attribute("class", "stage");
    page.open("div")
        .attribute("id", kWindowDesignName)
        // Shown by the start script once its first frame is whole.
        .attribute("class", "window starting")
        .attribute("style", "background-color:" + cssColour(kWindowColour) +
                                ";font-family:" + fontFamilies());
    page.open("img")
        .attribute("class", "background")
        .attribute("alt", "")
        .attribute("fetchpriority", "high")
        .attribute("elementtiming", "first-frame")
        .attribute("srcset", pictureAddress(backgroundDrawing()));
    for (int index = int(table.size()) - 1; index >= 0; --index)
        writeControl(page, index, hintNames, firstTabIndex);
    page.open("div").attribute("class", "advice").flag("hidden", true).close("div");
    page.close("div");
    // Seen and heard until the program is ready to play.
    page.open("p")
        .attribute("class", "loading-note")
        .attribute("aria-live", "polite")
        .text(kPageLoadingText)
        .close("p");
    page.close("div");
    page.open("script").raw("windowParsed();").close("script");
}

// The help and the hint as buttons, for a screen without F1 and H keys and
// for a player who does not know them; above the window.
void writeTools(Markup &page)
{
    struct Tool {
        const char *command, *key, *description, *text;
    };
    page.open("div").attribute("class", "tools");
    for (const Tool &tool : {Tool{"help", "F1", kHelpButtonDescription, kHelpButtonText},
                             Tool{"hint", "H", kHintButtonDescription, kHintButtonText}})
        page.open("button")
            .attribute("type", "button")
            .attribute("class", "tool")
            .attribute("id", std::string(tool.command) + "-button")
            .attribute("data-command", tool.command)
            .attribute("aria-keyshortcuts", tool.key)
            .attribute("aria-description", tool.description)
            .text(tool.text)
            .close("button");
    page.close("div");
}

// The help, from the same words as the desktop's help window, with the
// page's own keys.
void writeHelp(Markup &page)
{
    const HelpText &help = helpText(Edition::Page);
    // Focusable, so that the focus can go to the help's start when it opens
    // (PageWindow::openHelp).
    page.open("dialog")
        .attribute("class", "help")
        .attribute("tabindex", "-1")
        .attribute("aria-labelledby", "help-title");
    page.open("h1").attribute("id", "help-title").text(help.title).close("h1");
    for (const HelpSection &section : help.sections) {
        page.open("h2").text(section.heading).close("h2");
        std::string joined;
        for (const std::string &sentence : section.sentences)
            joined += (joined.empty() ? "" : " ") + sentence;
        page.open("p").attribute("dir", "auto").text(joined).close("p");
    }
    page.open("h2").text(help.keysHeading).close("h2");
    page.open("table").open("tr");
    page.open("th").text(help.keyColumn).close("th");
    page.open("th").text(help.actionColumn).close("th");
    page.close("tr");
    for (const KeyHelp &key : help.keys) {
        page.open("tr").open("td").open("kbd").attribute("dir", "ltr").text(key.key).close("kbd");
        page.close("td").open("td").text(key.action).close("td").close("tr");
    }
    page.close("table");
    // The about lines stay one to a line, as on the desktop.
    page.open("h2").text(help.about.heading).close("h2");
    page.open("div").attribute("class", "about");
    for (const std::string &line : help.about.sentences)
        page.open("p").attribute("dir", "auto").text(line).close("p");
    page.close("div");
    page.open("button")
        .attribute("type", "button")
        .attribute("class", "close")
        .text(help.closeButton)
        .close("button");
    page.close("dialog");
}

} // namespace

namespace {

// A JSON string (the texts here have no control characters).
std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// The installable page's icons, drawn by the picture generator with the
// desktop's; scripts/web.sh copies them into the site.
constexpr std::array<int, 2> kPageIconSizes{192, 512};

std::string pageIconFile(int size)
{
    return "icons/icon-" + std::to_string(size) + ".png";
}

} // namespace

std::string manifestJson()
{
    std::string icons;
    for (const int size : kPageIconSizes) {
        const std::string edge = std::to_string(size);
        icons += std::string(icons.empty() ? "" : ",\n    ") +
                 "{\"src\": " + quoted(pageIconFile(size)) + ", \"sizes\": \"" + edge + "x" + edge +
                 "\", \"type\": \"image/png\"}";
    }
    const std::string colour = quoted(cssColour(kWindowColour));
    return "{\n  \"name\": " + quoted(kGameName) +
           ",\n  \"short_name\": " + quoted(kGameShortName) +
           ",\n  \"description\": " + quoted(howToPlayText()) +
           ",\n  \"lang\": \"ar\",\n  \"dir\": \"rtl\",\n  \"id\": \"./\",\n"
           "  \"start_url\": \"./\",\n  \"scope\": \"./\",\n  \"display\": \"standalone\",\n"
           "  \"background_color\": " +
           colour + ",\n  \"theme_color\": " + colour + ",\n  \"icons\": [\n    " + icons +
           "\n  ]\n}\n";
}

std::string serviceWorkerScript(const std::string &identity)
{
    std::string common = "\"./\", \"flask-puzzle.js\", \"flask-puzzle.wasm\", "
                         "\"site.webmanifest\", \"pictures/icon.ico\"";
    for (const char *face : {"NotoNaskhArabicUI-Regular", "NotoNaskhArabicUI-Bold",
                             "LiberationSans-Regular", "LiberationSans-Bold"})
        common += ", " + quoted(std::string("fonts/") + face + ".woff2");
    for (const int size : kPageIconSizes)
        common += ", " + quoted(pageIconFile(size));
    // The first frame's flasks are in the screen's density ("first"),
    // which may differ from the one the window is drawn in ("scale"), where
    // the program holds each flask's file of pictures (holdPictures) and
    // the arrows. The background has one density for every screen.
    common += ", " + quoted(pictureAddress(backgroundDrawing()));
    std::array<std::string, 2> first;
    std::array<std::string, 2> pictures;
    const auto list = [](const std::vector<std::string> &drawings) {
        std::string addresses;
        for (const std::string &drawing : drawings)
            addresses +=
                std::string(addresses.empty() ? "" : ", ") + quoted(pictureAddress(drawing));
        return addresses;
    };
    for (int scale : {1, 2}) {
        first[scale - 1] = list(firstFrameFlasks(scale));
        pictures[scale - 1] = list(heldDrawings(scale));
    }
    return "// Keeps the game for playing offline; written at build time.\n"
           "const CACHE = " +
           quoted("flask-puzzle-" + identity) +
           ";\n"
           "const DENSITY = new URL(self.location).searchParams;\n"
           "const FIRST = DENSITY.get(\"first\") === \"2\" ? 1 : 0;\n"
           "const SCALE = DENSITY.get(\"scale\") === \"2\" ? 1 : 0;\n"
           "const FILES = [...new Set([" +
           common + "].concat([[" + first[0] + "], [" + first[1] + "]][FIRST], [[" + pictures[0] +
           "], [" + pictures[1] + "]][SCALE]))];\n" +
           R"js(
self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE)
    .then(function (cache) { return cache.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }));
});
// The copies of older builds go once this one is in charge.
self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.startsWith("flask-puzzle-") && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});
self.addEventListener("fetch", function (event) {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(event.request, { ignoreSearch: true }).then(function (kept) {
      return kept || fetch(event.request);
    });
  }));
});
)js";
}

std::string pageHtml()
{
    Markup page;
    page.raw("<!DOCTYPE html>\n");
    page.open("html").attribute("lang", "ar").attribute("dir", "rtl");
    writeHead(page);
    page.open("body");
    // Played by keys: H and the arrows are the game's, which a screen
    // reader's browse mode would take for its own; inside an application it
    // hands them on (Orca once in focus mode, NVDA at once). The buttons
    // above the window are in it too: Orca says nothing of a focus that
    // moves out of an application.
    page.open("div")
        .attribute("class", "game")
        .attribute("role", "application")
        // Until the program is ready to play: see ready().
        .attribute("aria-busy", "true")
        .attribute("aria-label", kWindowTitle)
        .attribute("aria-description", howToPlayText());
    writeTools(page);
    writeWindow(page);
    page.close("div");
    // What a screen reader says after each press, as the desktop says it.
    page.open("div")
        .attribute("class", "spoken")
        .attribute("role", "status")
        .attribute("aria-live", "polite")
        .close("div");
    writeHelp(page);
    page.open("div").attribute("class", "ended").flag("hidden", true);
    page.open("p").text(kGameEndedText).close("p");
    page.open("button").attribute("type", "button").text(kPlayAgainText).close("button");
    page.close("div");
    page.open("p")
        .attribute("id", "failure")
        .attribute("role", "alert")
        .attribute("data-load", kPageLoadFailureText)
        .attribute("data-unsupported", kPageUnsupportedText)
        .attribute("data-fault", kPageFaultText)
        .flag("hidden", true)
        .close("p");
    page.close("body").close("html");
    return page.html() + "\n";
}
