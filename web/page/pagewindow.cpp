// The puzzle window over the page's elements. Handlers run synchronously, as
// on the desktop: writing the move count runs the referee inside the write,
// and pressing start-again from code runs it inside the press.
#include "pagewindow.h"

#include "arrownavigation.h"
#include "decimaltext.h"
#include "fingertarget.h"
#include "pagefaces.h"
#include "pagescript.h"
#include "pictureid.h"
#include "sitefiles.h"
#include "spokentext.h"

#include <algorithm>
#include <charconv>
#include <cmath>

using emscripten::val;

namespace {

// How long the words of a hint stay, as a desktop tooltip stays: ten
// seconds and a little more for a longer text.
constexpr int kAdviceMilliseconds = 10000;
constexpr int kAdviceMillisecondsPerByte = 20;

int indexOf(const ControlDesign &design)
{
    return int(&design - controlTable().data());
}

std::string px(double pixels)
{
    return writeDecimal(pixels) + "px";
}

void setStyle(val &element, const char *property, const std::string &value)
{
    element["style"].set(property, value);
}

} // namespace

PageWindow::PageWindow() : m_document(val::global("document"))
{
    const auto find = [this](const std::string &selector) {
        return m_document.call<val>("querySelector", selector);
    };
    m_stage = find(".stage");
    m_window = find(std::string("#") + kWindowDesignName);
    m_advice = find(".advice");
    m_speech = find("[role=status]");
    m_help = find("dialog.help");
    m_ended = find(".ended");
    m_tools = find(".tools");
    m_application = find(".game");
    const auto table = controlTable();
    m_elements.assign(table.size(), val::null());
    for (int index = 0; index < int(table.size()); ++index) {
        const ControlDesign &design = table[index];
        m_elements[index] = m_document.call<val>("getElementById", design.designName());
        if (design.kind == ControlKind::PushButton)
            m_tabOrder.push_back(index);
        if (design.role.role == Role::Hint)
            m_hints[design.index] = index;
        if (design.role.role == Role::StoreEntry) {
            auto &store = m_stores[design.role.flask];
            store.resize(std::max<size_t>(store.size(), design.index + 1));
            store[design.index] = index;
        }
    }
    std::sort(m_tabOrder.begin(), m_tabOrder.end(),
              [&](int a, int b) { return table[a].tabIndex < table[b].tabIndex; });
    // Tab runs round the window's buttons and then the help and hint
    // buttons above it.
    for (int index : m_tabOrder)
        m_tabCycle.push_back(m_elements[index]);
    for (const char *tool : {"#help-button", "#hint-button"})
        m_tabCycle.push_back(find(tool));
}

val PageWindow::holdPictures()
{
    m_pictureScale = js_picture_scale();
    val holds = val::array();
    for (const std::string &drawing : heldDrawings(m_pictureScale))
        holds.call<void>("push",
                         val::take_ownership(js_hold_picture(pictureAddress(drawing).c_str())));
    return val::global("Promise").call<val>("all", holds);
}

// A store entry shows its amount's picture through the window of one
// picture onto its flask's file, moved to that amount's place in it.
val PageWindow::picturesHeld(const val &addresses)
{
    const std::string density = " " + std::to_string(m_pictureScale) + "x";
    val decodes = val::array();
    for (FlaskIndex i : kAllFlasks) {
        const std::string sheet = addresses[int(i)].as<std::string>() + density;
        const int width = controlWithRole(Role::FlaskPicture, i).pixelRect().width;
        for (int n = 0; n < int(m_stores[i].size()); ++n) {
            val &entry = m_elements[m_stores[i][n]];
            entry.set("srcset", sheet);
            setStyle(entry, "objectPosition", std::to_string(-n * width) + "px 0");
        }
        decodes.call<void>("push", m_elements[m_stores[i].front()].call<val>("decode"));
    }
    for (int k = 0; k < int(m_hints.size()); ++k) {
        val &arrow = m_elements[m_hints[k]];
        arrow.set("srcset", addresses[kFlaskCount + k].as<std::string>() + density);
        decodes.call<void>("push", arrow.call<val>("decode"));
    }
    // The first frame's flasks were the screen's density's; a large
    // screen draws them from here on in the density the window takes.
    if (m_pictureScale == 2 && val::global("devicePixelRatio").as<double>() <= 1)
        for (FlaskIndex i : kAllFlasks)
            ShowFlaskAmount(i, kStartAmounts[i]);
    return val::global("Promise").call<val>("all", decodes);
}

val &PageWindow::element(Role role, FlaskIndex flask)
{
    return m_elements[indexOf(controlWithRole(role, flask))];
}

const val &PageWindow::element(Role role, FlaskIndex flask) const
{
    return m_elements[indexOf(controlWithRole(role, flask))];
}

void PageWindow::ready()
{
    const auto table = controlTable();
    for (int index = 0; index < int(table.size()); ++index)
        if (table[index].kind == ControlKind::Label)
            centreTallLine(index);
    m_playing = true;
    js_game_started();
    m_application.call<void>("removeAttribute", std::string("aria-busy"));
    m_stage.call<val>("querySelector", std::string(".loading-note")).set("hidden", true);
    // The frame that first shows the flasks, for the benchmark (bench/web):
    // marked just before it is painted.
    val::global("requestAnimationFrame")(val::module_property("pageFirstFrame"));
}

// A single line taller than its box (the large success word) is centred on
// its ink, so that neither the top nor the bottom of a letter is cut. The
// faces are in by now, and the canvas measures the ink.
void PageWindow::centreTallLine(int control)
{
    const ControlDesign &design = controlTable()[control];
    val label = m_elements[control];
    val text = label["firstChild"];
    const bool hidden = label["hidden"].as<bool>();
    label.set("hidden", false);
    val range = m_document.call<val>("createRange");
    range.call<void>("selectNodeContents", text);
    const bool oneLine = range.call<val>("getClientRects")["length"].as<int>() == 1;
    label.set("hidden", hidden);
    val canvas = m_document.call<val>("createElement", std::string("canvas"));
    val context = canvas.call<val>("getContext", std::string("2d"));
    context.set("font", std::to_string(design.font.weight) + " " +
                            std::to_string(pixelSize(design.font)) + "px " +
                            fontFamilies(hasArabic(design.text)));
    val ink = context.call<val>("measureText", std::string(design.text));
    const double faceHeight =
        ink["fontBoundingBoxAscent"].as<double>() + ink["fontBoundingBoxDescent"].as<double>();
    const int height = design.pixelRect().height;
    if (!oneLine || faceHeight <= height)
        return;
    // In a line box as tall as the box, the baseline lies half the face's
    // ascent less its descent below the middle; the ink's middle must lie
    // on the box's middle.
    const double shift =
        (ink["actualBoundingBoxAscent"].as<double>() -
         ink["actualBoundingBoxDescent"].as<double>() - ink["fontBoundingBoxAscent"].as<double>() +
         ink["fontBoundingBoxDescent"].as<double>()) /
        2;
    setStyle(text, "lineHeight", px(height));
    setStyle(text, "transform", "translateY(" + px(shift) + ")");
}

const ControlDesign *PageWindow::controlOf(const val &element) const
{
    if (element.isNull() || element.isUndefined() || !element["closest"].as<bool>())
        return nullptr;
    val control = element.call<val>("closest", std::string("[data-control]"));
    if (control.isNull())
        return nullptr;
    const std::string text = control["dataset"]["control"].as<std::string>();
    int index = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (error != std::errc() || end != text.data() + text.size() || index < 0 ||
        index >= int(controlTable().size()))
        return nullptr;
    return &controlTable()[index];
}

const ControlDesign *PageWindow::fingerTarget(double x, double y,
                                              const ControlDesign *underFinger) const
{
    std::vector<ShownButton> shown;
    for (int index : m_tabOrder) {
        const val &button = m_elements[index];
        if (button["hidden"].as<bool>())
            continue;
        const val box = button.call<val>("getBoundingClientRect");
        shown.push_back({&controlTable()[index],
                         {box["left"].as<double>(), box["top"].as<double>(),
                          box["width"].as<double>(), box["height"].as<double>()}});
    }
    return ::fingerTarget(shown, x, y, underFinger);
}

bool PageWindow::inTabCycle(const val &focused) const
{
    return std::any_of(m_tabCycle.begin(), m_tabCycle.end(),
                       [&](const val &button) { return button.strictlyEquals(focused); });
}

bool PageWindow::isButton(const val &focused) const
{
    for (int index : m_tabOrder)
        if (m_elements[index].strictlyEquals(focused))
            return true;
    return false;
}

namespace {

// Where a button lies in the arrangement drawn now, in the window's pixels
// before its scale: the places the player sees, upright, sideways or
// designed, not the designed window's.
PixelRect placeOf(const val &button)
{
    return {button["offsetLeft"].as<int>(), button["offsetTop"].as<int>(),
            button["offsetWidth"].as<int>(), button["offsetHeight"].as<int>()};
}

} // namespace

// The keys on the window's buttons, done as a desktop window does them:
// Tab runs round the window's buttons in their tab order, the arrow keys
// follow the screen, and Space and Enter press the focused button.
void PageWindow::focusCommand(KeyCommand command)
{
    const val focused = m_document["activeElement"];
    if (!inTabCycle(focused))
        return;
    if (command == KeyCommand::PressFocused) {
        if (const ControlDesign *button = controlOf(focused))
            m_game.press(*button);
        return;
    }
    if (command == KeyCommand::NextButton || command == KeyCommand::PreviousButton) {
        const auto at = std::find_if(m_tabCycle.begin(), m_tabCycle.end(), [&](const val &button) {
            return button.strictlyEquals(focused);
        });
        const int count = int(m_tabCycle.size());
        const int step = command == KeyCommand::NextButton ? 1 : count - 1;
        m_tabCycle[(int(at - m_tabCycle.begin()) + step) % count].call<void>("focus");
        return;
    }
    ArrowKey arrow = ArrowKey::Left;
    switch (command) {
    case KeyCommand::FocusLeft:
        arrow = ArrowKey::Left;
        break;
    case KeyCommand::FocusRight:
        arrow = ArrowKey::Right;
        break;
    case KeyCommand::FocusUp:
        arrow = ArrowKey::Up;
        break;
    case KeyCommand::FocusDown:
        arrow = ArrowKey::Down;
        break;
    default:
        return;
    }
    std::vector<PixelRect> rects;
    std::vector<int> reachable;
    PixelRect start{};
    for (int index : m_tabOrder) {
        const val &button = m_elements[index];
        if (button.strictlyEquals(focused)) {
            start = placeOf(button);
            continue;
        }
        if (button["hidden"].as<bool>())
            continue;
        reachable.push_back(index);
        rects.push_back(placeOf(button));
    }
    const int to = neighbourIndex(start, rects, arrow);
    if (to >= 0)
        m_elements[reachable[to]].call<void>("focus");
}

// A live region speaks when its text changes: the same words twice differ
// by a trailing no-break space.
void PageWindow::say(const std::string &words)
{
    const std::string text = words == m_lastSaid ? words + "\u00a0" : words;
    m_speech.set("textContent", text);
    m_lastSaid = text;
}

// The game cannot go on: the page says so in its one line, which a screen
// reader reads out, and nothing of the game is left to press.
void PageWindow::reportFailure(const RuleError &)
{
    m_playing = false;
    js_game_failed("fault");
}

std::string PageWindow::amountText(FlaskIndex i) const
{
    return element(Role::Amount, i)["firstChild"]["textContent"].as<std::string>();
}

void PageWindow::setAmountText(FlaskIndex i, const std::string &text)
{
    element(Role::Amount, i)["firstChild"].set("textContent", text);
    describeAmount(i);
}

void PageWindow::describeAmount(FlaskIndex i)
{
    element(Role::Amount, i)["lastChild"].set("textContent", amountLabelName(i, amountText(i)));
}

std::string PageWindow::moveCountText() const
{
    return element(Role::MoveCount)["firstChild"]["textContent"].as<std::string>();
}

// The page has no change event of a label: the write raises it.
void PageWindow::setMoveCountText(const std::string &text)
{
    element(Role::MoveCount)["firstChild"].set("textContent", text);
    m_game.moveCountChanged();
}

bool PageWindow::messageVisible(Role message) const
{
    return !element(message)["hidden"].as<bool>();
}

void PageWindow::setTooManyPoursVisible(bool visible)
{
    element(Role::TooManyPours).set("hidden", !visible);
}

void PageWindow::setSuccessVisible(bool visible)
{
    element(Role::Success).set("hidden", !visible);
}

void PageWindow::pressStartAgain()
{
    m_game.press(controlWithRole(Role::StartAgain));
}

void PageWindow::ShowFlaskAmount(FlaskIndex i, int n)
{
    if (n < 0 || n > kCapacity[i])
        throw RuleError("no picture for " + std::to_string(n) + " litres in flask " +
                        std::to_string(i));
    val &picture = element(Role::FlaskPicture, i);
    const val &entry = m_elements[m_stores[i][n]];
    picture.set("srcset", entry["srcset"]);
    picture["style"].set("objectPosition", entry["style"]["objectPosition"]);
    picture.set("alt", flaskContentText(i, n));
}

// The game ends in the page, which says so and offers a new game: a page
// may not close a tab it did not open.
void PageWindow::endProgram()
{
    m_playing = false;
    if (m_help["open"].as<bool>())
        m_help.call<void>("close");
    hideAdvice();
    for (val *part : {&m_application, &m_stage, &m_tools})
        part->set("hidden", true);
    m_ended.set("hidden", false);
    m_ended["lastChild"].call<void>("focus");
}

// Every control as the design draws it at the start.
void PageWindow::resetToDesign()
{
    const auto table = controlTable();
    for (int index = 0; index < int(table.size()); ++index) {
        const ControlDesign &design = table[index];
        val &control = m_elements[index];
        control.set("hidden", !design.visible);
        if (design.text)
            control["firstChild"].set("textContent", std::string(design.text));
    }
    for (FlaskIndex i : kAllFlasks) {
        ShowFlaskAmount(i, kStartAmounts[i]);
        describeAmount(i);
    }
    m_speech.set("textContent", std::string());
    m_lastSaid.clear();
}

void PageWindow::playAgain()
{
    resetToDesign();
    m_ended.set("hidden", true);
    for (val *part : {&m_application, &m_stage, &m_tools})
        part->set("hidden", false);
    m_playing = true;
    m_elements[m_tabOrder.front()].call<void>("focus");
}

void PageWindow::setArrowVisible(int k, bool visible)
{
    m_elements[m_hints[k]].set("hidden", !visible);
}

void PageWindow::openHelp()
{
    if (m_help["open"].as<bool>())
        return;
    m_focusBeforeHelp = m_document["activeElement"];
    // What was last said is said: when the help closes and the page behind
    // it comes back, a screen reader would say it again.
    m_speech.set("textContent", std::string());
    m_lastSaid.clear();
    m_help.call<void>("showModal");
    // The focus goes to the help itself, not to its first button, the close
    // button at its end: a screen reader reads the help from its title on.
    // (On the title, Orca would stay silent: it takes the move out of the
    // game's application for a move of its own reading position.)
    m_help.call<void>("focus");
    m_help.set("scrollTop", 0);
}

// The focus goes back where it was once, as the help closes: not again
// with the dialog's close event, which comes later, when the player may
// already have moved it on.
void PageWindow::closeHelp()
{
    if (!m_help["open"].as<bool>())
        return;
    m_help.call<void>("close");
    restoreFocus();
}

// The help closed some other way (the browser's own Escape): the focus goes
// back unless the browser has already put it somewhere.
void PageWindow::helpClosed()
{
    const val focused = m_document["activeElement"];
    if (focused.isNull() || focused.strictlyEquals(m_document["body"]) ||
        m_help.call<bool>("contains", focused))
        restoreFocus();
    m_focusBeforeHelp = val::null();
}

void PageWindow::restoreFocus()
{
    if (m_playing && !m_focusBeforeHelp.isNull())
        m_focusBeforeHelp.call<void>("focus");
    m_focusBeforeHelp = val::null();
}

// The words of a hint that has no arrow, above the start-again button, for
// as long as a desktop tooltip would stay.
void PageWindow::showAdvice(const std::string &words)
{
    m_advice.set("textContent", words);
    m_advice.set("hidden", false);
    val::global("clearTimeout")(m_adviceTimer);
    m_adviceTimer = val::global("setTimeout")(val::module_property("pageHideAdvice"),
                                              kAdviceMilliseconds +
                                                  kAdviceMillisecondsPerByte * int(words.size()))
                        .as<int>();
}

void PageWindow::hideAdvice()
{
    m_advice.set("hidden", true);
}
