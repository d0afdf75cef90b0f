// The browser edition's index.html, written at build time from the design
// data: the window with every control at its place in its start state, the
// live region, the help, the ended page and the failure line, so that the
// browser draws the start position before the program has arrived. The
// program then attaches to these elements (web/page/pagewindow.h).
#pragma once

#include <string>

std::string pageHtml();

// The page runs nothing but the site's own files and its first script,
// which the policy names by its digest (web/js/boot.js): no other script
// or style inside the page, no function built from text, nothing from
// elsewhere. The blob: pictures are the ones the page holds (PageWindow);
// the data: one is the empty icon it has until the game is ready.
// index.html carries this policy in a meta element for a server that
// sends none; the site's server (web/caddy/security.caddy) sends it with
// "frame-ancestors 'none'", which only a header can carry.
std::string pagePolicy();

// page.css: the faces, the design's colours and each control's face, and
// the page's own style (web/site/page.css).
std::string pageStyleSheet();

// page.js: the values the build decides, then the start script and the
// arrangement (web/js/).
std::string pageScript();

// The web app manifest: the game's name, Arabic and right to left, its
// colours and icons, played standalone.
std::string manifestJson();

// The service worker, which keeps every file the page needs at the
// screen's density under "flask-puzzle-IDENTITY" and serves them, offline
// too; a new build (a new identity) replaces the old copy.
std::string serviceWorkerScript(const std::string &identity);
