// The browser edition's index.html, written at build time from the design
// data: the window with every control at its place in its start state, the
// live region, the help, the ended page and the failure line, so that the
// browser draws the start position before the program has arrived. The
// program then attaches to these elements (web/page/pagewindow.h).
#pragma once

#include <string>

std::string pageHtml();

// The web app manifest: the game's name, Arabic and right to left, its
// colours and icons, played standalone.
std::string manifestJson();

// The service worker, which keeps every file the page needs at the
// screen's density under "flask-puzzle-IDENTITY" and serves them, offline
// too; a new build (a new identity) replaces the old copy.
std::string serviceWorkerScript(const std::string &identity);
