// A Controls implementation without a window: it keeps the label texts and
// flags, runs the referee inside the write of the move count and start-again
// inside its press, as the window does, and records every operation in
// order. The log names each control by its design name, the name the
// window's control table gives the control of that role.
#pragma once

#include "actions.h"
#include "controls.h"
#include "labeltext.h"

#include <array>
#include <string>
#include <vector>

class RecordingControls : public Controls {
public:
    std::array<std::string, 3> amountTexts{"10", "0", "0"};
    std::string moveCount = "0";
    bool tooManyPoursShown = false;
    bool successShown = false;
    std::array<int, 3> shownEntry{10, 0, 0};
    bool ended = false;
    bool recordReads = true;
    mutable std::vector<std::string> log;

    explicit RecordingControls(const FlaskAmounts &amounts = kStartAmounts)
    {
        for (FlaskIndex i : kAllFlasks) {
            amountTexts[i] = std::to_string(amounts[i]);
            shownEntry[i] = amounts[i];
        }
    }

    FlaskAmounts amounts() const
    {
        FlaskAmounts a;
        for (FlaskIndex i : kAllFlasks)
            a[i] = std::stoi(amountTexts[i]);
        return a;
    }

    std::string amountText(FlaskIndex i) const override
    {
        if (recordReads)
            log.push_back("read Label1(" + std::to_string(i) + ")");
        return amountTexts[i];
    }
    void setAmountText(FlaskIndex i, const std::string &text) override
    {
        log.push_back("set Label1(" + std::to_string(i) + ") " + text);
        amountTexts[i] = text;
    }
    std::string moveCountText() const override
    {
        if (recordReads)
            log.push_back("read Label5");
        return moveCount;
    }
    void setMoveCountText(const std::string &text) override
    {
        log.push_back("set Label5 " + text);
        moveCount = text;
        log.push_back("referee {");
        referee(*this);
        log.push_back("} referee");
    }
    void setTooManyPoursVisible(bool visible) override
    {
        log.push_back(std::string(visible ? "show" : "hide") + " Label6");
        tooManyPoursShown = visible;
    }
    void setSuccessVisible(bool visible) override
    {
        log.push_back(std::string(visible ? "show" : "hide") + " Label7");
        successShown = visible;
    }
    void pressStartAgain() override
    {
        log.push_back("press Command7 {");
        startAgain(*this);
        log.push_back("} Command7");
    }
    void ShowFlaskAmount(FlaskIndex i, int n) override
    {
        log.push_back("picture Image1(" + std::to_string(i) + ") " + std::to_string(n));
        if (n < 0 || n > kCapacity[i])
            throw RuleError("no picture for this amount");
        shownEntry[i] = n;
    }
    void endProgram() override
    {
        log.push_back("end program");
        ended = true;
    }

    // Presses a pour button by its design number 1..6 (the order of
    // kPourActions), or 7 for start-again.
    void press(int command)
    {
        if (command == 7)
            startAgain(*this);
        else
            kPourActions[command - 1].handler(*this);
    }
};
