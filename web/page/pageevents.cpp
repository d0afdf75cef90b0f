// The browser edition's start and its events: the program attaches to the
// page that index.html already shows, waits for the pictures and faces,
// plays the presses made before it was ready, and from then on translates
// each page event into the game's vocabulary (design/game.h).
#include "pagescript.h"
#include "pagewindow.h"

#include <emscripten/bind.h>

#include <memory>

using emscripten::val;

namespace {

std::unique_ptr<PageWindow> page;

void listen(const val &target, const char *event, const char *handler)
{
    target.call<void>("addEventListener", std::string(event), val::module_property(handler));
}

// A keyboard event by the key table's names (pageKeyName).
std::string keyName(const val &event)
{
    std::string key = event["key"].as<std::string>();
    const std::string code = event["code"].as<std::string>();
    return pageKeyName({key, code, event["ctrlKey"].as<bool>(), event["altKey"].as<bool>(),
                        event["metaKey"].as<bool>(), event["shiftKey"].as<bool>()});
}

// The element a held mouse button went down on: while it is held, the
// moves belong to it, as a desktop toolkit's pointer grab gives them.
val pressedOn = val::null();

// A tap begun before the game was ready is the start script's to keep, as
// a click (web/js/start.js), or the click's to play once the game is ready
// (touchEnded).
bool tapBegunEarly = false;

// A finger is a pointer without hover: what it does is the game's
// (Game::fingerDown, fingerUp); the page says where it rests and where it
// is lifted.
bool isTouch(const val &event)
{
    return event["pointerType"].as<std::string>() == "touch";
}

// The control a finger at the event's point takes. The control under it is
// found at the point: a touch's later events go to the element it went
// down on, wherever the finger has moved since.
const ControlDesign *fingerOn(const val &event)
{
    const double x = event["clientX"].as<double>();
    const double y = event["clientY"].as<double>();
    const val under = val::global("document").call<val>("elementFromPoint", x, y);
    return page->fingerTarget(x, y, page->controlOf(under));
}

void pointerPressed(const val &event)
{
    pressedOn = event["target"];
    page->hideAdvice();
    if (isTouch(event))
        tapBegunEarly = !page->playing();
    if (isTouch(event) && page->playing())
        page->game().fingerDown(fingerOn(event));
}

void pointerReleased(const val &event)
{
    pressedOn = val::null();
    if (isTouch(event) && page->playing())
        page->game().fingerUp(fingerOn(event));
}

void pointerCancelled(const val &event)
{
    pressedOn = val::null();
    if (isTouch(event))
        page->game().fingerCancelled();
}

// A finger's press is done by the pointer events above: the click and the
// mouse events a browser makes of a tap would press again, but for a tap
// begun before the game was ready.
void touchEnded(const val &event)
{
    if (page->playing() && !tapBegunEarly && event["cancelable"].as<bool>())
        event.call<void>("preventDefault");
}

// A long press opens no menu over the game.
void menuRequested(const val &event)
{
    event.call<void>("preventDefault");
}

void pointerMoved(const val &event)
{
    if (!page->playing() || isTouch(event))
        return;
    const bool held = event["buttons"].as<int>() != 0;
    page->game().pointerMoved(
        page->controlOf(held && !pressedOn.isNull() ? pressedOn : event["target"]));
}

// A press anywhere but on a button leaves the focus where it is, as in a
// desktop window; the page would give it to nothing.
void mousePressed(const val &event)
{
    const ControlDesign *control = page->controlOf(event["target"]);
    if (!control || control->kind != ControlKind::PushButton)
        event.call<void>("preventDefault");
}

void clicked(const val &event)
{
    const ControlDesign *control = page->controlOf(event["target"]);
    if (page->playing() && control)
        page->game().press(*control);
}

// The help and hint buttons above the window do what F1 and H do.
KeyCommand toolCommand(const val &button)
{
    return button["dataset"]["command"].as<std::string>() == "help" ? KeyCommand::OpenHelp
                                                                    : KeyCommand::Hint;
}

void toolPressed(const val &event)
{
    if (page->playing())
        page->game().perform(toolCommand(event["currentTarget"]));
}

// The single-letter hint key is the game's only while the focus is in the
// game (on the page itself, the window or the buttons above it); elsewhere
// (the help) it is the browser's or a screen reader's.
bool focusInGame()
{
    const val document = val::global("document");
    const val focused = document["activeElement"];
    if (focused.isNull() || focused.strictlyEquals(document["body"]))
        return true;
    return document.call<val>("querySelector", std::string(".game"))
        .call<bool>("contains", focused);
}

void keyPressed(const val &event)
{
    if (!page->playing())
        return;
    const std::string name = keyName(event);
    if (name != "H")
        page->hideAdvice();
    const bool helpOpen = val::global("document")
                              .call<val>("querySelector", std::string("dialog.help"))["open"]
                              .as<bool>();
    const auto command = keyCommand(name, Edition::Page, helpOpen);
    if (!command)
        return;
    const val focused = val::global("document")["activeElement"];
    const bool onButton = page->isButton(focused);
    switch (*command) {
    case KeyCommand::NextButton:
    case KeyCommand::PreviousButton:
        if (!page->inTabCycle(focused))
            return;
        break;
    case KeyCommand::FocusLeft:
    case KeyCommand::FocusRight:
    case KeyCommand::FocusUp:
    case KeyCommand::FocusDown:
        if (!onButton)
            return;
        break;
    case KeyCommand::PressFocused:
        if (!onButton)
            return;
        // Once however long the key is held, as on the desktop.
        event.call<void>("preventDefault");
        if (event["repeat"].as<bool>())
            return;
        break;
    case KeyCommand::Hint:
        if (!focusInGame())
            return;
        break;
    case KeyCommand::OpenHelp:
    case KeyCommand::CloseHelp:
    case KeyCommand::Exit:
        break;
    }
    event.call<void>("preventDefault");
    page->game().perform(*command);
}

// A Space let go must not press the button again through the page's own
// button behaviour.
void keyReleased(const val &event)
{
    if (page->playing() && event["key"].as<std::string>() == " " &&
        page->isButton(val::global("document")["activeElement"]))
        event.call<void>("preventDefault");
}

// The held pictures go into the picture stores; once they are decoded the
// game is ready.
void picturesHeld(const val &results)
{
    page->picturesHeld(results[0])
        .call<void>("then", val::module_property("pageLoaded"),
                    val::module_property("pageStartFailed"));
}

// Something the game needs to start did not come right; a file of the
// site that did not says whose fault it is (web/js/start.js).
void startFailed(const val &reason)
{
    const bool named = reason.typeOf().as<std::string>() == "object" && !reason.isNull() &&
                       reason["cause"].typeOf().as<std::string>() == "string";
    js_game_failed(named ? reason["cause"].as<std::string>().c_str() : nullptr);
}

// Pictures and faces are in: the presses kept since the page opened are
// played, in order, and the game takes presses from now on. A kept key is
// played as if it came now.
void loaded(const val &)
{
    val document = val::global("document");
    const val kept = val::take_ownership(js_take_early_presses());
    page->ready();
    const int count = kept["length"].as<int>();
    for (int k = 0; k < count && page->playing(); ++k) {
        if (kept[k].typeOf().as<std::string>() == "object") {
            keyPressed(kept[k]);
            continue;
        }
        const val button = document.call<val>("getElementById", kept[k]);
        if (const ControlDesign *control = page->controlOf(button))
            page->game().press(*control);
        else if (!button.isNull() && button["dataset"]["command"].as<bool>())
            page->game().perform(toolCommand(button));
    }
}

// clang-format off
void closeHelp(const val &) { page->closeHelp(); }
void helpClosed(const val &) { page->helpClosed(); }
void hideAdvice() { page->hideAdvice(); }
void playAgain(const val &) { page->playAgain(); }
// clang-format on
void firstFrame(const val &)
{
    val::global("performance").call<void>("mark", std::string("game-first-frame"));
}

void attach()
{
    const val document = val::global("document");
    const auto find = [&](const char *selector) {
        return document.call<val>("querySelector", std::string(selector));
    };
    const val window = find((std::string("#") + kWindowDesignName).c_str());
    listen(find(".ended button"), "click", "pagePlayAgain");
    listen(find("dialog.help .close"), "click", "pageCloseHelp");
    listen(find("dialog.help"), "close", "pageHelpClosed");
    listen(window, "click", "pageClicked");
    listen(window, "pointerdown", "pagePointerPressed");
    listen(window, "mousedown", "pageMouseDown");
    listen(window, "pointermove", "pagePointerMoved");
    listen(window, "touchend", "pageTouchEnded");
    listen(window, "contextmenu", "pageMenuRequested");
    listen(find(".tools"), "contextmenu", "pageMenuRequested");
    listen(document, "pointerup", "pagePointerReleased");
    listen(document, "pointercancel", "pagePointerCancelled");
    listen(document, "keydown", "pageKeyPressed");
    listen(document, "keyup", "pageKeyReleased");
    listen(find("#help-button"), "click", "pageToolPressed");
    listen(find("#hint-button"), "click", "pageToolPressed");

    // The game takes presses once every picture is held by the page and
    // decoded, and every face is in (or cannot be had: the text is then
    // the browser's own faces'): playing then loads and decodes nothing. The
    // start script has the pictures the window starts with and the faces
    // (windowIn); a picture that does not arrive ends in the failure line.
    val waits = val::array();
    waits.call<void>("push", page->holdPictures());
    waits.call<void>("push", val::take_ownership(js_window_in()));
    val::global("Promise")
        .call<val>("all", waits)
        .call<void>("then", val::module_property("pagePicturesHeld"),
                    val::module_property("pageStartFailed"));
}

} // namespace

EMSCRIPTEN_BINDINGS(page_events)
{
    emscripten::function("pagePicturesHeld", &picturesHeld);
    emscripten::function("pageLoaded", &loaded);
    emscripten::function("pageStartFailed", &startFailed);
    emscripten::function("pagePointerCancelled", &pointerCancelled);
    emscripten::function("pageTouchEnded", &touchEnded);
    emscripten::function("pageMenuRequested", &menuRequested);
    emscripten::function("pageToolPressed", &toolPressed);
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
    attach();
    return 0;
}
