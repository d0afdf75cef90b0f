// The browser edition: the page's events reach the one window through these
// functions, which the window hands to the page as its event listeners.
#include "pagewindow.h"

#include <emscripten/bind.h>

#include <memory>

namespace {

// Null until main() fills it, and every handler below but firstFrame() dereferences it unchecked,
// so none of those may run earlier. At namespace scope it outlives main()'s return, after which
// the events arrive.
std::unique_ptr<PageWindow> page;

using emscripten::val;

// clang-format off
void loaded(val) { page->loaded(); }
void fitToScreen(val) { page->fitToScreen(); }
void clicked(val event) { page->clicked(event); }
void pointerPressed(val event) { page->pointerPressed(event); }
void mousePressed(val event) { page->mousePressed(event); }
void pointerReleased(val) { page->pointerReleased(); }
void pointerMoved(val event) { page->pointerMoved(event); }
void keyPressed(val event) { page->keyPressed(event); }
void keyReleased(val event) { page->keyReleased(event); }
void closeHelp(val) { page->closeHelp(); }
void helpClosed(val) { page->helpClosed(); }
// Takes no event, unlike its neighbours: embind matches the argument count, so the caller passes
// nothing.
void hideAdvice() { page->hideAdvice(); }
void playAgain(val) { page->playAgain(); }
// clang-format on
void firstFrame(val)
{
    // Needs no window, only the browser's performance timeline. The std::string becomes a
    // JavaScript string; embind refuses a bare char pointer.
    val::global("performance").call<void>("mark", std::string("game-first-frame"));
}

} // namespace

// Registered by a static initialiser, so the names are on the module before main() builds the
// window. JavaScript finds each by its string, which no compiler checks: rename both sides
// together.
EMSCRIPTEN_BINDINGS(page_events)
{
    emscripten::function("pageLoaded", &loaded);
    emscripten::function("pageFitToScreen", &fitToScreen);
    emscripten::function("pageClicked", &clicked);
    emscripten::function("pagePointerPressed", &pointerPressed);
    emscripten::function("pageMouseDown", &mousePressed);
    emscripten::function("pagePointerReleased", &pointerReleased);
    emscripten::function("pagePointerMoved", &pointerMoved);
    emscripten::function("pageKeyPressed", &keyPressed);
    emscripten::function("pageKeyReleased", &keyReleased);
    emscripten::function("pageCloseHelp", &closeHelp);
    emscripten::function("pageHelpClosed", &helpClosed);
    emscripten::function("pageHideAdvice", &hideAdvice);
    emscripten::function("pagePlayAgain", &playAgain);
    emscripten::function("pageFirstFrame", &firstFrame);
}

int main()
{
    page = std::make_unique<PageWindow>();
    return 0;
}
