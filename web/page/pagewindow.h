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
#include <string>
#include <vector>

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
    // Fetches every picture of the picture stores and every arrow, in the
    // density the window is drawn in, and holds each file in the page as a
    // blob, as the desktop's picture stores hold their pixmaps: a promise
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
    // The element is one of the window's buttons.
    bool isButton(const emscripten::val &element) const;
    // The element is one the page's Tab goes round: the window's buttons,
    // then the help and hint buttons.
    bool inTabCycle(const emscripten::val &element) const;
    // The control a finger at this point of the viewport takes, among the
    // shown buttons where they are drawn now and underFinger, the control
    // under it (fingerTarget).
    const ControlDesign *fingerTarget(double x, double y, const ControlDesign *underFinger) const;
    void helpClosed();
    void hideAdvice();
    void playAgain();

private:
    using val = emscripten::val;

    void resetToDesign();
    void restoreFocus();
    void centreTallLine(int control);
    void describeAmount(FlaskIndex i);
    val &element(Role role, FlaskIndex flask = LargestFlask);
    const val &element(Role role, FlaskIndex flask = LargestFlask) const;

    val m_document;
    val m_stage = val::null();  // holds the window, arranged and scaled for the screen
    val m_window = val::null(); // the client area
    val m_speech = val::null(); // the live region
    val m_advice = val::null();
    val m_help = val::null();
    val m_ended = val::null();
    val m_tools = val::null();       // the help and hint buttons
    val m_application = val::null(); // the window and those buttons
    // Every control's element, indexed like controlTable().
    std::vector<val> m_elements;
    std::array<int, 6> m_hints{};
    std::array<std::vector<int>, kFlaskCount> m_stores;
    // The buttons in tab order.
    std::vector<int> m_tabOrder;
    std::vector<val> m_tabCycle;
    val m_focusBeforeHelp = val::null();
    std::string m_lastSaid;
    int m_adviceTimer = 0;
    int m_pictureScale = 1;
    bool m_playing = false;
    Game m_game{*this};
};
