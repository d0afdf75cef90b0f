// The rules of what a press says; see pressannouncement.h.
#include "pressannouncement.h"

#include "spokentext.h"

void PressAnnouncement::handlerStarted(bool listening, const Amounts &amounts)
{
    // The depth is counted before anything else, so a nested handler leaves the outer press's
    // parts and baseline alone.
    if (m_depth++ > 0)
        return;
    m_listening = listening;
    m_said.clear();
    m_amountsAfterMessage = false;
    m_last = amounts;
}

std::string PressAnnouncement::handlerFinished()
{
    // The decrement comes first, so the count stays balanced even when nobody listens.
    if (--m_depth > 0 || !m_listening)
        return {};
    std::string utterance;
    for (const std::string &part : m_said)
        utterance += (utterance.empty() ? "" : ". ") + part;
    m_said.clear();
    return utterance;
}

void PressAnnouncement::amountsSettled(const Amounts &amounts)
{
    if (!m_listening)
        return;
    // Equal amounts count as no movement only if no message preceded them: after a restart
    // message, amounts matching m_last are still spoken in full.
    m_said.push_back(amounts == m_last && !m_amountsAfterMessage ? nothingMovedText()
                                                                 : amountsText(amounts));
    m_last = amounts;
    m_amountsAfterMessage = false;
}

void PressAnnouncement::successShown(const std::string &word)
{
    if (!m_listening)
        return;
    m_said.push_back(word);
    m_amountsAfterMessage = true;
}

void PressAnnouncement::restartMessageShown(const std::string &message)
{
    if (!m_listening)
        return;
    // Replaces the parts gathered so far, which drops the amounts of the pour just made.
    m_said.assign({message});
    m_amountsAfterMessage = true;
}
