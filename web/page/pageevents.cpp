// The browser edition's start and its events: the program attaches to the
// page that index.html already shows, waits for the pictures and faces,
// plays the presses made before it was ready, and from then on translates
// each page event into the game's vocabulary (design/game.h).
#include "pagescript.h"
#include "pagewindow.h"

#include <emscripten/bind.h>
#include <emscripten/emscripten.h>

#include <memory>

using emscripten::val;

namespace {

std::unique_ptr<PageWindow> page;

// What the page hands over with an event (library.js): numbers for the
// elements, the texts of the game's state in the inbox. Whatever the event
// changes goes back to the page in one call as it ends.
class EventScope {
public:
    EventScope() = default;
    EventScope(const EventScope &) = delete;
    EventScope &operator=(const EventScope &) = delete;
    ~EventScope() { page->applyChanges(); }
};

// The key's flags as the page packs them.
enum KeyFlag {
    kCtrl = 1,
    kAlt = 2,
    kMeta = 4,
    kShift = 8,
    kRepeat = 16,
    kHelpOpen = 32,
    kFocusInGame = 64,
};

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void page_clicked(int control)
{
    const EventScope scope;
    page->takeInbox();
    const ControlDesign *pressed = PageWindow::control(control);
    if (page->playing() && pressed)
        page->game().press(*pressed);
}

// A finger is a pointer without hover: what it does is the game's
// (Game::fingerDown, fingerUp); the page says where it rests and where it
// is lifted, and the control under it.
EMSCRIPTEN_KEEPALIVE void page_pointer_pressed(int touch, int under, double x, double y)
{
    const EventScope scope;
    page->hideAdvice();
    if (touch && page->playing())
        page->game().fingerDown(page->fingerTarget(x, y, PageWindow::control(under)));
}

EMSCRIPTEN_KEEPALIVE void page_pointer_released(int touch, int under, double x, double y)
{
    const EventScope scope;
    if (touch && page->playing()) {
        page->takeInbox();
        page->game().fingerUp(page->fingerTarget(x, y, PageWindow::control(under)));
    }
}

EMSCRIPTEN_KEEPALIVE void page_pointer_cancelled(int touch)
{
    const EventScope scope;
    if (touch)
        page->game().fingerCancelled();
}

// A move that changes no arrow changes nothing in the page: nothing goes
// back to it.
EMSCRIPTEN_KEEPALIVE void page_pointer_moved(int control)
{
    const EventScope scope;
    if (page->playing())
        page->game().pointerMoved(PageWindow::control(control));
}

// A key by the key table's names (pageKeyName); 1 where the page is to do
// nothing more with it (preventDefault).
EMSCRIPTEN_KEEPALIVE int page_key_pressed(int flags, int focused, int arrangement)
{
    const EventScope scope;
    if (!page->playing())
        return 0;
    const std::vector<std::string> names = page->takeInbox();
    const std::string key = names.empty() ? std::string() : names[0];
    const std::string code = names.size() < 2 ? std::string() : names[1];
    const std::string name = pageKeyName({key, code, (flags & kCtrl) != 0, (flags & kAlt) != 0,
                                          (flags & kMeta) != 0, (flags & kShift) != 0});
    if (name != "H")
        page->hideAdvice();
    const auto command = keyCommand(name, Edition::Page, (flags & kHelpOpen) != 0);
    if (!command)
        return 0;
    page->setFocus(focused, arrangement);
    const bool onButton = page->isButton(focused);
    switch (*command) {
    case KeyCommand::NextButton:
    case KeyCommand::PreviousButton:
        if (!page->inTabCycle(focused))
            return 0;
        break;
    case KeyCommand::FocusLeft:
    case KeyCommand::FocusRight:
    case KeyCommand::FocusUp:
    case KeyCommand::FocusDown:
        if (!onButton)
            return 0;
        break;
    case KeyCommand::PressFocused:
        if (!onButton)
            return 0;
        // Once however long the key is held, as on the desktop.
        if ((flags & kRepeat) != 0)
            return 1;
        break;
    case KeyCommand::Hint:
        // The single-letter hint key is the game's only while the focus is
        // in the game (on the page itself, the window or the buttons above
        // it); elsewhere (the help) it is the browser's or a screen
        // reader's.
        if ((flags & kFocusInGame) == 0)
            return 0;
        break;
    case KeyCommand::OpenHelp:
    case KeyCommand::CloseHelp:
    case KeyCommand::Exit:
        break;
    }
    page->game().perform(*command);
    return 1;
}

EMSCRIPTEN_KEEPALIVE int page_playing()
{
    return page->playing() ? 1 : 0;
}

// The help and hint buttons above the window do what F1 and H do.
EMSCRIPTEN_KEEPALIVE void page_tool_pressed(int hint)
{
    const EventScope scope;
    page->takeInbox();
    if (page->playing())
        page->game().perform(hint ? KeyCommand::Hint : KeyCommand::OpenHelp);
}

EMSCRIPTEN_KEEPALIVE void page_close_help()
{
    const EventScope scope;
    page->closeHelp();
}

EMSCRIPTEN_KEEPALIVE void page_help_closed(int restoreFocus)
{
    const EventScope scope;
    page->helpClosed(restoreFocus != 0);
}

EMSCRIPTEN_KEEPALIVE void page_play_again()
{
    const EventScope scope;
    page->playAgain();
}
}

namespace {

// The held pictures go into the picture stores; once they are decoded the
// game is ready.
void picturesHeld(const val &results)
{
    const EventScope scope;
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
// played as if it came now, through the page's own handling of a key, on
// the page as the presses before it have left it.
void loaded(const val &)
{
    const EventScope scope;
    val document = val::global("document");
    const val kept = val::take_ownership(js_take_early_presses());
    page->ready();
    const int count = kept["length"].as<int>();
    for (int k = 0; k < count && page->playing(); ++k) {
        if (kept[k].typeOf().as<std::string>() == "object") {
            page->applyChanges();
            js_play_key(kept[k].as_handle());
            continue;
        }
        const val button = document.call<val>("getElementById", kept[k]);
        if (const ControlDesign *control = page->controlOf(button))
            page->game().press(*control);
        else if (!button.isNull() && button["dataset"]["command"].as<bool>())
            page->game().perform(button["dataset"]["command"].as<std::string>() == "help"
                                     ? KeyCommand::OpenHelp
                                     : KeyCommand::Hint);
    }
}

void firstFrame(const val &)
{
    val::global("performance").call<void>("mark", std::string("game-first-frame"));
}

void attach()
{
    page->attach();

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
    emscripten::function("pageFirstFrame", &firstFrame);
}

int main()
{
    page = std::make_unique<PageWindow>();
    attach();
    return 0;
}
