// What the game means beyond the rules; see game.h.
#include "game.h"

#include "actions.h"
#include "companiontext.h"
#include "hint.h"
#include "pictureid.h"

#include <cmath>
#include <optional>
#include <utility>

namespace {

// A label's text as whole litres or pours, or nothing where it is not one.
std::optional<int> wholeNumberIn(const std::string &text, int atMost)
{
    const std::optional<double> value = numberInText(text);
    if (!value || *value != std::floor(*value) || *value < 0)
        return std::nullopt;
    return *value > atMost ? atMost + 1 : int(*value);
}

// The operations after a fault: the handler that is still running stops at
// its next operation, and nothing more reaches the front end.
const RuleError kStopped("the game has stopped");

#if !defined(__cpp_exceptions)
// Built without exceptions (the browser edition), a fault ends the program
// where it is raised, once the game has reported it: nothing of the game
// runs after it, as nothing does once a thrown fault is caught.
Game *faultReporter = nullptr;

void reportFault(const RuleError &error)
{
    if (faultReporter)
        faultReporter->stop(error);
}
#endif

} // namespace

ArrowChange arrowChangeFor(const ControlDesign *owner)
{
    if (!owner)
        return {ArrowChange::HideAll};
    if (owner->role.role == Role::PourButton)
        return {ArrowChange::Show, owner->role.hint};
    return {};
}

ArrowChange arrowChangeForFinger(const ControlDesign *target)
{
    if (target && target->role.role == Role::PourButton)
        return {ArrowChange::ShowAlone, target->role.hint};
    return arrowChangeFor(target);
}

Game::Game(FrontEnd &front) : m_front(front)
{
#if !defined(__cpp_exceptions)
    faultReporter = this;
    onRuleError(&reportFault);
#endif
}

void Game::stop(const RuleError &error)
{
    if (!m_stopped) {
        m_stopped = true;
        m_front.reportFailure(error);
    }
}

void Game::press(const ControlDesign &button)
{
    switch (button.role.role) {
    case Role::PourButton:
        run(pourAction(button.role.flask, button.role.into).handler);
        break;
    case Role::StartAgain:
        run(startAgain);
        break;
    case Role::Exit:
        run(exitGame);
        break;
    default:
        break;
    }
}

void Game::moveCountChanged()
{
    run(referee);
}

// Every handler runs through here, the nested ones too. A fault is caught
// where it happens, so it never crosses the front end's own event code
// (a toolkit's signal, a page's event); the game stops there, and the
// handlers still running around it end at their next operation.
void Game::run(void (*handler)(Controls &))
{
    if (m_stopped)
        return;
    if (m_depth++ == 0 && m_hintArrow >= 0) {
        m_front.setArrowVisible(m_hintArrow, false);
        m_hintArrow = -1;
    }
    m_announcement.handlerStarted(m_front.screenReaderListening(), amounts());
    bool failed = false;
#if defined(__cpp_exceptions)
    try {
        handler(*this);
    } catch (const RuleError &error) {
        failed = true;
        stop(error);
    }
#else
    handler(*this);
#endif
    const std::string said = m_announcement.handlerFinished();
    --m_depth;
    if (!failed && !m_stopped && !said.empty())
        m_front.say(said);
}

void Game::pointerMoved(const ControlDesign *owner)
{
    if (!m_stopped)
        changeArrows(arrowChangeFor(owner));
}

void Game::fingerDown(const ControlDesign *target)
{
    if (m_stopped)
        return;
    changeArrows(arrowChangeForFinger(target));
    m_fingerOn = target && target->kind == ControlKind::PushButton ? target : nullptr;
}

void Game::fingerUp(const ControlDesign *target)
{
    const ControlDesign *restedOn = std::exchange(m_fingerOn, nullptr);
    if (restedOn && restedOn == target)
        press(*restedOn);
}

void Game::fingerCancelled()
{
    m_fingerOn = nullptr;
}

void Game::changeArrows(ArrowChange change)
{
    switch (change.kind) {
    case ArrowChange::Show:
        m_front.setArrowVisible(change.arrow, true);
        // The pointer now holds the arrow H showed: it stays as hover does.
        if (change.arrow == m_hintArrow)
            m_hintArrow = -1;
        break;
    case ArrowChange::ShowAlone:
        for (int k = 0; k < kHintCount; ++k)
            m_front.setArrowVisible(k, k == change.arrow);
        m_hintArrow = -1;
        break;
    case ArrowChange::HideAll:
        hideAllArrows();
        break;
    case ArrowChange::Nothing:
        break;
    }
}

void Game::giveHint()
{
    if (m_stopped)
        return;
    FlaskAmounts position;
    bool whole = true;
    for (FlaskIndex i : kAllFlasks) {
        const std::optional<int> litres = wholeNumberIn(m_front.amountText(i), kCapacity[i]);
        whole = whole && litres;
        position[i] = litres.value_or(0);
    }
    const std::optional<int> pourCount = wholeNumberIn(m_front.moveCountText(), kMoveLimit);
    const Hint hint = whole && pourCount ? hintFor(position, *pourCount) : Hint{};
    const std::string words = hintSentence(hint);
    hideAllArrows();
    if (hint.kind == HintKind::Pour) {
        m_hintArrow = pourButtonDesign(hint.source, hint.destination).role.hint;
        m_front.setArrowVisible(m_hintArrow, true);
    } else {
        m_front.showAdvice(words);
    }
    if (m_front.screenReaderListening())
        m_front.say(words);
}

void Game::perform(KeyCommand command)
{
    if (m_stopped)
        return;
    switch (command) {
    case KeyCommand::Hint:
        giveHint();
        break;
    case KeyCommand::OpenHelp:
        m_front.openHelp();
        break;
    case KeyCommand::CloseHelp:
        m_front.closeHelp();
        break;
    case KeyCommand::Exit:
        press(controlWithRole(Role::Exit));
        break;
    case KeyCommand::NextButton:
    case KeyCommand::PreviousButton:
    case KeyCommand::PressFocused:
    case KeyCommand::FocusLeft:
    case KeyCommand::FocusRight:
    case KeyCommand::FocusUp:
    case KeyCommand::FocusDown:
        m_front.focusCommand(command);
        break;
    }
}

void Game::hideAllArrows()
{
    for (int k = 0; k < kHintCount; ++k)
        m_front.setArrowVisible(k, false);
    m_hintArrow = -1;
}

PressAnnouncement::Amounts Game::amounts() const
{
    PressAnnouncement::Amounts texts;
    for (FlaskIndex i : kAllFlasks)
        texts[i] = m_front.amountText(i);
    return texts;
}

void Game::goOn() const
{
    if (m_stopped)
        raiseRuleError(kStopped);
}

std::string Game::amountText(FlaskIndex i) const
{
    goOn();
    return m_front.amountText(i);
}

void Game::setAmountText(FlaskIndex i, const std::string &text)
{
    goOn();
    m_front.setAmountText(i, text);
}

std::string Game::moveCountText() const
{
    goOn();
    return m_front.moveCountText();
}

// The amounts are final for a pour or a start-again before the count is
// written, which runs the referee: they are said before what it shows.
void Game::setMoveCountText(const std::string &text)
{
    goOn();
    m_announcement.amountsSettled(amounts());
    m_front.setMoveCountText(text);
}

// A message that appears is said, not only drawn.
void Game::showMessage(Role message, bool visible)
{
    goOn();
    if (visible && !m_front.messageVisible(message)) {
        const std::string text = controlWithRole(message).text;
        if (message == Role::Success)
            m_announcement.successShown(text);
        else
            m_announcement.restartMessageShown(text);
    }
    if (message == Role::Success)
        m_front.setSuccessVisible(visible);
    else
        m_front.setTooManyPoursVisible(visible);
}

void Game::setTooManyPoursVisible(bool visible)
{
    showMessage(Role::TooManyPours, visible);
}

void Game::setSuccessVisible(bool visible)
{
    showMessage(Role::Success, visible);
}

void Game::pressStartAgain()
{
    goOn();
    m_front.pressStartAgain();
}

void Game::ShowFlaskAmount(FlaskIndex i, int n)
{
    goOn();
    m_front.ShowFlaskAmount(i, n);
}

void Game::endProgram()
{
    goOn();
    m_front.endProgram();
}
