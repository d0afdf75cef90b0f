// The browser edition's index.html, written at build time from the design
// data: the window with every control at its place in its start state, the
// live region, the help, the ended page and the failure line, so that the
// browser draws the start position before the program has arrived. The
// program then attaches to these elements (pagewindow.h).
#pragma once

#include <string>

std::string pageHtml();
