// A FrontEnd without a window or a page, driven through the real Game: the
// label texts and flags as RecordingControls keeps them, the arrows, what is
// said and shown, and the failure reported. As in both editions, the write
// of the move count raises its change (the referee, through the game) and
// start-again pressed from code is a press of the game.
#pragma once

#include "controltable.h"
#include "game.h"
#include "recordingcontrols.h"

#include <array>
#include <string>
#include <vector>

class RecordingFrontEnd : public FrontEnd {
public:
    RecordingControls controls;
    std::array<bool, 6> arrows{};
    bool listening = true;
    std::vector<std::string> said;
    std::vector<std::string> advice;
    std::vector<std::string> failures;
    std::vector<KeyCommand> focusCommands;
    int helpOpened = 0;
    int helpClosed = 0;
    Game game{*this};

    // Presses Command1..6 (the pours, in kPourActions order), Command7
    // (start-again) or Command8 (exit), as the player does.
    void pressButton(int command)
    {
        game.press(controlDesign("Command" + std::to_string(command)));
    }
    std::vector<int> shownArrows() const
    {
        std::vector<int> shown;
        for (int k = 0; k < int(arrows.size()); ++k)
            if (arrows[k])
                shown.push_back(k);
        return shown;
    }

    std::string amountText(FlaskIndex i) const override { return controls.amountText(i); }
    void setAmountText(FlaskIndex i, const std::string &text) override
    {
        controls.setAmountText(i, text);
    }
    std::string moveCountText() const override { return controls.moveCountText(); }
    void setMoveCountText(const std::string &text) override
    {
        controls.log.push_back("set Label5 " + text);
        controls.moveCount = text;
        game.moveCountChanged();
    }
    void setTooManyPoursVisible(bool visible) override { controls.setTooManyPoursVisible(visible); }
    void setSuccessVisible(bool visible) override { controls.setSuccessVisible(visible); }
    void pressStartAgain() override { game.press(controlWithRole(Role::StartAgain)); }
    void ShowFlaskAmount(FlaskIndex i, int n) override { controls.ShowFlaskAmount(i, n); }
    void endProgram() override { controls.endProgram(); }

    bool messageVisible(Role message) const override
    {
        return message == Role::Success ? controls.successShown : controls.tooManyPoursShown;
    }
    void setArrowVisible(int k, bool visible) override { arrows[k] = visible; }
    void showAdvice(const std::string &words) override { advice.push_back(words); }
    bool screenReaderListening() const override { return listening; }
    void say(const std::string &words) override { said.push_back(words); }
    void openHelp() override { ++helpOpened; }
    void closeHelp() override { ++helpClosed; }
    void focusCommand(KeyCommand command) override { focusCommands.push_back(command); }
    void reportFailure(const RuleError &error) override { failures.push_back(error.what()); }
};
