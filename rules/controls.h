// The operations the rules perform on the window's controls. The window
// implements them with widgets; tests implement them with a recorder.
#pragma once

#include "flaskamounts.h"

#include <string>

class Controls {
public:
    virtual ~Controls() = default;

    // Label1(i): the amount of flask i as decimal text.
    virtual std::string label1Caption(FlaskIndex i) const = 0;
    virtual void setLabel1Caption(FlaskIndex i, const std::string &text) = 0;

    // Label5: the move count. Setting it raises its Change, which runs the
    // referee (label5Change) before the setter returns.
    virtual std::string label5Caption() const = 0;
    virtual void setLabel5Caption(const std::string &text) = 0;

    // Label6: the too-many-pours message. Label7: the success word.
    virtual void setLabel6Visible(bool visible) = 0;
    virtual void setLabel7Visible(bool visible) = 0;

    // Sets Command7's Value to True: its Click (command7Click) runs at once,
    // before this returns.
    virtual void pressCommand7() = 0;

    // Image1(i) takes entry n of flask i's picture store. Raises RuleError
    // when n lies outside the store.
    virtual void ShowFlaskAmount(FlaskIndex i, int n) = 0;

    // Ends the program at once; nothing is asked or saved.
    virtual void endProgram() = 0;
};
