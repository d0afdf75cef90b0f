// The puzzle's window as a page: every control of the design table as an
// element at its designed place, the control operations for the rules done
// on those elements, and the page's events routed to the same handlers as
// on the desktop. The rules, the design and the sentences are the desktop's
// own libraries; only the elements are the page's.
//
// The arrows follow the pointer as on the desktop. A move over a pour button
// shows its arrow; a move over the window's bare surface, or over the
// start-again or exit button with no mouse button held, hides every arrow;
// a move over any other shown control changes nothing. While a mouse button
// is held, the moves belong to the element it went down on, as a desktop
// toolkit's pointer grab gives them.
#pragma once

#include "controls.h"
#include "controltable.h"
#include "pressannouncement.h"

#include <emscripten/val.h>

#include <array>
#include <string>
#include <vector>

class Markup;

class PageWindow : public Controls {
public:
    // Builds the window, hidden, and starts loading its pictures and faces;
    // it shows once every one of them is decoded.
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

    // The page's events.
    void loaded();
    void fitToScreen();
    void clicked(const emscripten::val &event);
    void pointerPressed(const emscripten::val &event);
    void mousePressed(const emscripten::val &event);
    void pointerReleased();
    void pointerMoved(const emscripten::val &event);
    void keyPressed(const emscripten::val &event);
    void keyReleased(const emscripten::val &event);
    void closeHelp();
    void helpClosed();
    void hideAdvice();
    void playAgain();

private:
    using val = emscripten::val;

    void writeControls(Markup &page);
    void writeHelp(Markup &page);
    void resetToDesign();
    void centreTallLine(int control);
    val pictureFor(const ControlDesign &design) const;
    const ControlDesign *controlOf(const val &element) const;
    void run(void (*handler)(Controls &));
    void say(const std::string &words);
    PressAnnouncement::Amounts amounts() const;
    void showMessage(int control, bool visible, const std::string &text);
    void describeAmount(FlaskIndex i);
    void showHint(int k);
    void hideAllHints();
    void showHelp();
    void giveHint();
    void showAdvice(const std::string &words);
    void moveFocus(const val &from, int arrow);
    bool buttonHasFocus(const val &focused) const;

    val m_document;
    val m_stage = val::null();  // holds the window, scaled to a narrow screen
    val m_window = val::null(); // the client area
    val m_speech = val::null(); // the live region
    val m_advice = val::null();
    val m_help = val::null();
    val m_ended = val::null();
    // Every control's element, indexed like controlTable().
    std::vector<val> m_elements;
    std::array<int, kFlaskCount> m_amountLabels{};
    std::array<int, kFlaskCount> m_flasks{};
    std::array<std::vector<int>, kFlaskCount> m_stores;
    std::array<int, 6> m_hints{};
    int m_moveCount = -1;
    int m_tooManyPours = -1;
    int m_success = -1;
    int m_startAgain = -1;
    // The buttons in tab order.
    std::vector<int> m_tabOrder;
    // The element a held mouse button went down on.
    val m_pressed = val::null();
    val m_focusBeforeHelp = val::null();
    PressAnnouncement m_pressAnnouncement;
    std::string m_lastSaid;
    int m_adviceTimer = 0;
    bool m_playing = false;
};
