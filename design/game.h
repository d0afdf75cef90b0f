// What the game means beyond the rules, once for every edition: a press runs
// its handler with what a screen reader hears and what a fault does, the
// hint reads the labels and shows an arrow or words, the pointer rule and
// the finger's rule show and hide the arrows, a finger lifted where it came
// to rest presses a button, and a key does what the key table says. A front
// end translates its events into these calls and implements FrontEnd over
// its widgets or elements; it never decides any of this itself.
#pragma once

#include "controls.h"
#include "controltable.h"
#include "keytable.h"
#include "labeltext.h"
#include "pressannouncement.h"

#include <string>

// The control operations of the rules, and what a front end shows, says
// and does for the game beyond them.
class FrontEnd : public Controls {
public:
    // Whether the success word (Role::Success) or the too-many-pours message
    // (Role::TooManyPours) is shown.
    virtual bool messageVisible(Role message) const = 0;
    // The arrow of pour hint k (0..5).
    virtual void setArrowVisible(int k, bool visible) = 0;
    // A hint that has no arrow, in words beside the start-again button.
    virtual void showAdvice(const std::string &words) = 0;
    // Whether a screen reader hears what say() says; without one the game
    // need not gather the words.
    virtual bool screenReaderListening() const = 0;
    virtual void say(const std::string &words) = 0;
    virtual void openHelp() = 0;
    virtual void closeHelp() = 0;
    // The keys that move the focus among the buttons or press the focused
    // one, where the front end's toolkit does not already do it.
    virtual void focusCommand(KeyCommand command) = 0;
    // A handler failed: the label texts are no position of the game. The
    // front end tells the player and stops the game; nothing of it runs
    // after this.
    virtual void reportFailure(const RuleError &error) = 0;
};

// What a pointer move or a finger does to the arrows.
struct ArrowChange {
    enum Kind {
        Nothing,
        Show,      // the arrow, the others as they are
        ShowAlone, // the arrow, and every other one hidden
        HideAll,
    };
    Kind kind = Nothing;
    int arrow = -1; // for Show and ShowAlone

    bool operator==(const ArrowChange &) const = default;
};

// The pointer rule. owner is the control that gets the move: the shown
// control under the pointer or, while a mouse button is held, the control
// the button went down on, as a desktop toolkit's pointer grab gives it;
// nullptr for the window's bare surface. A pour button shows its arrow, the
// bare surface hides every arrow, and any other control changes nothing,
// so an arrow stays while the pointer crosses a flask, a label or the
// buttons below.
ArrowChange arrowChangeFor(const ControlDesign *owner);

// The finger's rule. target is the control a finger comes to rest on
// (fingerTarget, fingertarget.h), nullptr for the bare surface. A finger
// has no hover: it jumps from one place to the next and never crosses the
// surface between, which is what hides a pointer's arrows. So a pour
// button shows its arrow alone; the bare surface hides every arrow, and
// any other control changes nothing, as under the pointer.
ArrowChange arrowChangeForFinger(const ControlDesign *target);

class Game : private Controls {
public:
    explicit Game(FrontEnd &front);

    // A button of the window was pressed, by the player or from code; the
    // game runs its handler. Other controls are no buttons: nothing runs.
    void press(const ControlDesign &button);
    // The move count's text changed: the referee runs, inside the write.
    void moveCountChanged();
    // The pointer moved; see arrowChangeFor.
    void pointerMoved(const ControlDesign *owner);
    // A finger came to rest on target (nullptr: the bare surface); see
    // arrowChangeForFinger.
    void fingerDown(const ControlDesign *target);
    // The finger was lifted over target. Lifted on the button it came to
    // rest on, it presses that button, once, as a click does; slid off
    // first, it presses nothing.
    void fingerUp(const ControlDesign *target);
    // The touch was taken from the game (the browser took it for a scroll
    // or a zoom): the finger presses nothing.
    void fingerCancelled();
    // The arrow of the first pour of a shortest way to the goal, or the
    // hint in words where there is no pour to show; a screen reader hears
    // the words either way. The arrow goes with the next press.
    void giveHint();
    // Does what the key table says the command does.
    void perform(KeyCommand command);

    // A handler failed and the game has stopped for good.
    bool stopped() const { return m_stopped; }
    // A fault: the front end reports it, once, and the game stops.
    void stop(const RuleError &error);

private:
    void run(void (*handler)(Controls &));
    PressAnnouncement::Amounts amounts() const;
    void changeArrows(ArrowChange change);
    void hideAllArrows();

    // The rules work on the front end through the game, which hears what
    // a press says on the way and stops every operation after a fault.
    std::string amountText(FlaskIndex i) const override;
    void setAmountText(FlaskIndex i, const std::string &text) override;
    std::string moveCountText() const override;
    void setMoveCountText(const std::string &text) override;
    void setTooManyPoursVisible(bool visible) override;
    void setSuccessVisible(bool visible) override;
    void pressStartAgain() override;
    void ShowFlaskAmount(FlaskIndex i, int n) override;
    void endProgram() override;
    void goOn() const;
    void showMessage(Role message, bool visible);

    FrontEnd &m_front;
    PressAnnouncement m_announcement;
    int m_depth = 0;
    bool m_stopped = false;
    // The arrow H showed, until the next press or the pointer takes it.
    int m_hintArrow = -1;
    // The button a finger rests on, which it presses when lifted there.
    const ControlDesign *m_fingerOn = nullptr;
};
