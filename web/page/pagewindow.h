// The puzzle's window over the page's elements, which index.html already
// holds in their start state (web/site/pagemarkup.h): the control operations for the
// rules, and what the game shows and says (FrontEnd), done on those
// elements. What a press, a hint, a pointer move, a finger or a key means
// is the game's (design/game.h); the page's events reach it through
// pageevents.cpp.
#pragma once

#include "controltable.h"
#include "game.h"

#include <emscripten/val.h>

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The page's parts beside the controls, numbered after them (library.js
// finds them in this order).
enum class PagePart {
    Speech,
    Advice,
    Help,
    Ended,
    Stage,
    Tools,
    Application,
    HelpButton,
    HintButton,
    PlayAgain
};

// The focused element, as the page names it: a control's number or a
// part's, or none of them.
constexpr int kNoElement = -1;

class PageWindow : public FrontEnd {
public:
    // Finds the page's elements; the game starts once ready() is called.
    PageWindow();

    // The control operations the rules perform.
    std::string amountText(FlaskIndex i) const override;
    void setAmountText(FlaskIndex i, const std::string &text) override;
    std::string moveCountText() const override;
    void setMoveCountText(const std::string &text) override;
    void setTooManyPoursVisible(bool visible) override;
    void setSuccessVisible(bool visible) override;
    void pressStartAgain() override;
    void ShowFlaskAmount(FlaskIndex i, int n) override;
    void endProgram() override;

    // What the game shows and says beyond the rules.
    bool messageVisible(Role message) const override;
    void setArrowVisible(int k, bool visible) override;
    void showAdvice(const std::string &words) override;
    bool screenReaderListening() const override { return true; }
    void say(const std::string &words) override;
    void openHelp() override;
    void closeHelp() override;
    void focusCommand(KeyCommand command) override;
    void reportFailure(const RuleError &error) override;

    Game &game() { return m_game; }
    // The page hands the program its events as numbers and texts (library.js,
    // js_attach); the inbox holds the texts of the game's state as the page
    // shows them, parted by \x1f, then those of a key.
    char *inbox() { return m_inbox.data(); }
    double *fingerRects() { return m_fingerRects.data(); }
    // Takes the state's texts from the inbox; the key's names, if any.
    std::vector<std::string> takeInbox();
    // Listens to the page's events.
    void attach();
    // What the event changed goes to the page in one call.
    void applyChanges();
    // The focused element (a number of the page's, kNoElement for none) and
    // the arrangement drawn now, for a key's handling.
    void setFocus(int focused, int arrangement);
    int focused() const { return m_focused; }
    bool helpOpen() const { return m_helpOpen; }
    // Fetches every picture of the picture stores and every arrow, in the
    // density the window is drawn in (the page has asked for them already
    // where that density is the one it guessed), and holds each file in the
    // page as a blob, as the desktop's picture stores hold their pixmaps: a promise
    // of their addresses in the order of heldDrawings, for picturesHeld.
    emscripten::val holdPictures();
    // The stores show the held pictures; a promise that they are decoded.
    emscripten::val picturesHeld(const emscripten::val &addresses);
    // Pictures and faces are in: the game takes presses from now on.
    void ready();
    bool playing() const { return m_playing; }
    // The control an element belongs to, or nullptr (the bare surface, or
    // anything outside the window).
    const ControlDesign *controlOf(const emscripten::val &element) const;
    // The control of a number the page names it by, or nullptr.
    static const ControlDesign *control(int number);
    // The element is one of the window's buttons.
    bool isButton(int element) const;
    // The element is one the page's Tab goes round: the window's buttons,
    // then the help and hint buttons.
    bool inTabCycle(int element) const;
    // The control a finger at this point of the viewport takes, among the
    // shown buttons where they were drawn (fingerRects) and underFinger, the
    // control under it (fingerTarget).
    const ControlDesign *fingerTarget(double x, double y, const ControlDesign *underFinger) const;
    // The help closed some other way (the browser's own Escape); the focus
    // goes back where it was if the browser has not put it somewhere.
    void helpClosed(bool restore);
    void hideAdvice();
    void playAgain();

private:
    using val = emscripten::val;

    // The page's changes, as records js_apply_changes reads: an operation
    // and its fields, parted by \x1f, each record ended by \x1e.
    void change(std::string_view operation, int element, std::string_view value = {},
                std::string_view more = {});
    void setHidden(int element, bool hidden);
    static int part(PagePart part);
    void resetToDesign();
    void restoreFocus();
    void centreTallLine(int control, emscripten::val &context);
    void describeAmount(FlaskIndex i);
    val &element(Role role, FlaskIndex flask = LargestFlask);

    val m_document;
    val m_stage = val::null();       // holds the window, arranged and scaled for the screen
    val m_application = val::null(); // the window and the help and hint buttons
    // Every control's element, indexed like controlTable().
    std::vector<val> m_elements;
    std::array<int, 6> m_hints{};
    std::array<std::vector<int>, kFlaskCount> m_stores;
    // The buttons in tab order.
    std::vector<int> m_tabOrder;
    std::vector<int> m_tabCycle;
    // What the page shows, as the program last wrote it or the page last
    // handed it: the game's state is read here within an event, and a
    // change that changes nothing is not handed to the page.
    std::vector<char> m_hidden;
    std::array<std::string, kFlaskCount> m_amounts;
    std::string m_moveCount;
    bool m_helpOpen = false;
    bool m_adviceShown = false;
    std::string m_changes;
    std::array<char, 1024> m_inbox{};
    std::array<double, 64> m_fingerRects{};
    int m_focused = kNoElement;
    int m_arrangement = 0;
    // The buttons' places (left, top, width, height in m_tabOrder's order)
    // by arrangement, read once each: a key never makes the page lay itself
    // out.
    std::map<int, std::vector<PixelRect>> m_places;
    std::string m_lastSaid;
    int m_pictureScale = 1;
    bool m_playing = false;
    Game m_game{*this};
};
