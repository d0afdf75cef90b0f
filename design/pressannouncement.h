// What a screen reader tells the player after each press: the new amounts
// (or that nothing moved), and the success word or the too-many-pours
// message when one appears, in one utterance. This decides what to say;
// the window delivers it (window/screenreaderbridge.h).
#pragma once

#include "flaskamounts.h"

#include <array>
#include <string>
#include <vector>

class PressAnnouncement {
public:
    // The amount labels' texts, largest flask first.
    using Amounts = std::array<std::string, kFlaskCount>;

    // Around every handler. Handlers nest: the referee runs inside the write
    // of the move count, and at the move limit start-again runs inside the
    // referee. The outermost handler is a press. listening: a screen reader
    // is there to hear it; without one nothing is collected.
    void handlerStarted(bool listening, const Amounts &amounts);
    // What the press says, once its outermost handler ends; empty when the
    // handler is nested, nobody listens or there is nothing to say.
    std::string handlerFinished();

    // The amounts are final for a pour or a start-again: called before the
    // move count is written, so they are said before what the referee shows.
    void amountsSettled(const Amounts &amounts);
    // The success word appears.
    void successShown(const std::string &word);
    // The too-many-pours message appears. The puzzle starts again before
    // anything is drawn, so the position the 13th pour made is never seen:
    // the player hears the message and then the start amounts only.
    void restartMessageShown(const std::string &message);

private:
    int m_depth = 0;
    bool m_listening = false;
    Amounts m_last;
    // After a message the amounts are said even if they are as before.
    bool m_amountsAfterMessage = false;
    std::vector<std::string> m_said;
};
