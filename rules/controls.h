// The operations the rules perform on the window's controls. The window
// implements them with widgets; tests implement them with a recorder.
#pragma once

#include "flaskamounts.h"

#include <string>

class Controls {
public:
    virtual ~Controls() = default;

    // The amount of flask i, as the decimal text of its amount label: the
    // only store of the position.
    virtual std::string amountText(FlaskIndex i) const = 0;
    virtual void setAmountText(FlaskIndex i, const std::string &text) = 0;

    // The move count, the text of a label the player never sees. Setting it
    // runs the referee before the setter returns.
    virtual std::string moveCountText() const = 0;
    virtual void setMoveCountText(const std::string &text) = 0;

    // The too-many-pours message and the success word.
    virtual void setTooManyPoursVisible(bool visible) = 0;
    virtual void setSuccessVisible(bool visible) = 0;

    // Presses the start-again button from code: startAgain runs at once,
    // before this returns.
    virtual void pressStartAgain() = 0;

    // The displayed picture of flask i takes entry n of that flask's picture
    // store. Raises RuleError when n lies outside the store.
    virtual void ShowFlaskAmount(FlaskIndex i, int n) = 0;

    // Ends the program at once; nothing is asked or saved.
    virtual void endProgram() = 0;
};
