// A Controls implementation without a window: it keeps the label texts and
// flags, routes Label5's Change and Command7's press to the handlers as the
// window does, and records every operation in order.
#pragma once

#include "actions.h"
#include "controls.h"
#include "labeltext.h"

#include <array>
#include <string>
#include <vector>

class RecordingControls : public Controls {
public:
    std::array<std::string, 3> label1{"10", "0", "0"};
    std::string label5 = "0";
    bool label6Visible = false;
    bool label7Visible = false;
    std::array<int, 3> shownEntry{10, 0, 0};
    bool ended = false;
    // Set to false to keep caption reads out of the log, so that it lists only writes, presses and
    // the end of the program.
    bool recordReads = true;
    // Mutable because the const caption getters append to it too.
    mutable std::vector<std::string> log;

    // Fills captions and pictures directly, so the log starts empty. The move count stays "0"
    // whatever the amounts.
    explicit RecordingControls(const FlaskAmounts &amounts = kStartAmounts)
    {
        for (FlaskIndex i : kAllFlasks) {
            label1[i] = std::to_string(amounts[i]);
            shownEntry[i] = amounts[i];
        }
    }

    // Reads the captions, not shownEntry, and logs nothing. std::stoi throws if a caption does not
    // start with a number.
    FlaskAmounts amounts() const
    {
        FlaskAmounts a;
        for (FlaskIndex i : kAllFlasks)
            a[i] = std::stoi(label1[i]);
        return a;
    }

    std::string label1Caption(FlaskIndex i) const override
    {
        if (recordReads)
            log.push_back("read Label1(" + std::to_string(i) + ")");
        return label1[i];
    }
    void setLabel1Caption(FlaskIndex i, const std::string &text) override
    {
        log.push_back("set Label1(" + std::to_string(i) + ") " + text);
        label1[i] = text;
    }
    std::string label5Caption() const override
    {
        if (recordReads)
            log.push_back("read Label5");
        return label5;
    }
    // The text is stored before label5Change runs, so a handler that reads the caption back gets
    // the new value. Whatever the handler does is logged between the two brace lines; if it
    // throws, the closing one is missing.
    void setLabel5Caption(const std::string &text) override
    {
        log.push_back("set Label5 " + text);
        label5 = text;
        log.push_back("referee {");
        label5Change(*this);
        log.push_back("} referee");
    }
    void setLabel6Visible(bool visible) override
    {
        log.push_back(std::string(visible ? "show" : "hide") + " Label6");
        label6Visible = visible;
    }
    void setLabel7Visible(bool visible) override
    {
        log.push_back(std::string(visible ? "show" : "hide") + " Label7");
        label7Visible = visible;
    }
    void pressCommand7() override
    {
        log.push_back("press Command7 {");
        command7Click(*this);
        log.push_back("} Command7");
    }
    // The request is logged before the range check, so a refused amount such as -1 still leaves
    // its line, while shownEntry keeps the last accepted one. Both 0 and the full capacity are
    // accepted.
    void ShowFlaskAmount(FlaskIndex i, int n) override
    {
        log.push_back("picture Image1(" + std::to_string(i) + ") " + std::to_string(n));
        if (n < 0 || n > kCapacity[i])
            throw RuleError("no picture for this amount");
        shownEntry[i] = n;
    }
    // Unlike a real exit this returns, so code after the call still runs.
    void endProgram() override
    {
        log.push_back("end program");
        ended = true;
    }

    // Presses a pour button by its number 1..6, or 7 for start-again.
    void press(int command)
    {
        // Pour buttons count from 1 and kPourActions from 0, so command 3 runs kPourActions[2].
        // The number must be 1 to 7, as it is not checked. Start-again calls its handler directly,
        // without the brace lines of pressCommand7.
        if (command == 7)
            command7Click(*this);
        else
            kPourActions[command - 1].click(*this);
    }
};
