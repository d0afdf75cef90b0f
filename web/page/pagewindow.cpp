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

// A promise fulfilled once the picture element can be drawn (js_picture_in).
val pictureIn(const val &picture)
{
    return val::take_ownership(js_picture_in(picture.as_handle()));
}

} // namespace

PageWindow::PageWindow() : m_document(val::global("document"))
{
    const auto find = [this](const std::string &selector) {
        return m_document.call<val>("querySelector", selector);
    };
    m_stage = find(".stage");
    m_application = find(".game");
    const auto table = controlTable();
    m_elements.assign(table.size(), val::null());
    m_hidden.assign(table.size(), 0);
    for (int index = 0; index < int(table.size()); ++index) {
        const ControlDesign &design = table[index];
        m_elements[index] = m_document.call<val>("getElementById", design.designName());
        // index.html shows the window in its start state.
        m_hidden[index] = !design.visible;
        if (design.role.role == Role::Amount)
            m_amounts[design.role.flask] = design.text;
        if (design.role.role == Role::MoveCount)
            m_moveCount = design.text;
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
    // Tab runs round the help and hint buttons above the window and then
    // the window's buttons, in the page's order.
    m_tabCycle = {part(PagePart::HelpButton), part(PagePart::HintButton)};
    m_tabCycle.insert(m_tabCycle.end(), m_tabOrder.begin(), m_tabOrder.end());
}

int PageWindow::part(PagePart part)
{
    return int(controlTable().size()) + int(part);
}

void PageWindow::attach()
{
    std::string ids;
    for (const ControlDesign &design : controlTable())
        ids += (ids.empty() ? "" : "\n") + design.designName();
    std::array<int, kFlaskCount + 1> state{};
    for (FlaskIndex i : kAllFlasks)
        state[i] = indexOf(controlWithRole(Role::Amount, i));
    state[kFlaskCount] = indexOf(controlWithRole(Role::MoveCount));
    js_attach(ids.c_str(), state.data(), int(state.size()), m_tabOrder.data(),
              int(m_tabOrder.size()), m_inbox.data(), int(m_inbox.size()), m_fingerRects.data());
}

std::vector<std::string> PageWindow::takeInbox()
{
    std::vector<std::string> fields(1);
    for (const char *c = m_inbox.data(); *c; ++c) {
        if (*c == '\x1f')
            fields.emplace_back();
        else
            fields.back() += *c;
    }
    m_inbox[0] = 0;
    fields.resize(std::max<size_t>(fields.size(), kFlaskCount + 1));
    for (FlaskIndex i : kAllFlasks)
        m_amounts[i] = fields[i];
    m_moveCount = fields[kFlaskCount];
    return {fields.begin() + kFlaskCount + 1, fields.end()};
}

void PageWindow::change(std::string_view operation, int element, std::string_view value,
                        std::string_view more)
{
    m_changes += operation;
    m_changes += '\x1f';
    m_changes += std::to_string(element);
    m_changes += '\x1f';
    m_changes += value;
    m_changes += '\x1f';
    m_changes += more;
    m_changes += '\x1e';
}

void PageWindow::setHidden(int element, bool hidden)
{
    if (element < int(m_hidden.size())) {
        if (bool(m_hidden[element]) == hidden)
            return;
        m_hidden[element] = hidden;
    }
    change("hidden", element, hidden ? "1" : "0");
}

void PageWindow::applyChanges()
{
    if (m_changes.empty())
        return;
    js_apply_changes(m_changes.data(), int(m_changes.size()));
    m_changes.clear();
}

void PageWindow::setFocus(int focused, int arrangement)
{
    m_focused = focused;
    m_arrangement = arrangement;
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

// A store entry and an arrow have only their box in index.html: each gets
// its picture element now, with its source. A store entry shows its
// amount's picture through the window of one picture onto its flask's
// file, moved to that amount's place in it.
val PageWindow::picturesHeld(const val &addresses)
{
    const std::string density = " " + std::to_string(m_pictureScale) + "x";
    const auto put = [this](int control, const std::string &source) {
        val picture = m_document.call<val>("createElement", std::string("img"));
        picture.set("alt", std::string());
        picture.set("srcset", source);
        m_elements[control].call<void>("append", picture);
        return picture;
    };
    val decodes = val::array();
    for (FlaskIndex i : kAllFlasks) {
        const std::string sheet = addresses[int(i)].as<std::string>() + density;
        const int width = controlWithRole(Role::FlaskPicture, i).pixelRect().width;
        for (int n = 0; n < int(m_stores[i].size()); ++n) {
            val entry = put(m_stores[i][n], sheet);
            setStyle(entry, "objectPosition", std::to_string(-n * width) + "px 0");
            if (n == 0)
                decodes.call<void>("push", pictureIn(entry));
        }
    }
    for (int k = 0; k < int(m_hints.size()); ++k)
        decodes.call<void>(
            "push",
            pictureIn(put(m_hints[k], addresses[kFlaskCount + k].as<std::string>() + density)));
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

void PageWindow::ready()
{
    const auto table = controlTable();
    val context = val::null();
    for (int index = 0; index < int(table.size()); ++index)
        if (table[index].kind == ControlKind::Label)
            centreTallLine(index, context);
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
// faces are in by now, and the canvas measures the ink. The face's height
// comes first: it asks the canvas alone, while counting the lines lays the
// page out, which only a label whose face is taller than its box needs (on
// a slow phone, laying out the page once for each label held the game's
// start back by a long task). One canvas serves every label.
void PageWindow::centreTallLine(int control, val &context)
{
    const ControlDesign &design = controlTable()[control];
    if (context.isNull())
        context = m_document.call<val>("createElement", std::string("canvas"))
                      .call<val>("getContext", std::string("2d"));
    context.set("font", std::to_string(design.font.weight) + " " +
                            std::to_string(pixelSize(design.font)) + "px " +
                            fontFamilies(hasArabic(design.text)));
    // The face's height is the same for every text it sets: an empty one
    // has it without shaping the label's words.
    val face = context.call<val>("measureText", std::string());
    const double faceHeight =
        face["fontBoundingBoxAscent"].as<double>() + face["fontBoundingBoxDescent"].as<double>();
    const int height = design.pixelRect().height;
    if (faceHeight <= height)
        return;
    val label = m_elements[control];
    val text = label["firstChild"];
    const bool hidden = label["hidden"].as<bool>();
    label.set("hidden", false);
    val range = m_document.call<val>("createRange");
    range.call<void>("selectNodeContents", text);
    const bool oneLine = range.call<val>("getClientRects")["length"].as<int>() == 1;
    label.set("hidden", hidden);
    if (!oneLine)
        return;
    val ink = context.call<val>("measureText", std::string(design.text));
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
    val owner = element.call<val>("closest", std::string("[data-control]"));
    if (owner.isNull())
        return nullptr;
    const std::string text = owner["dataset"]["control"].as<std::string>();
    int index = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (error != std::errc() || end != text.data() + text.size())
        return nullptr;
    return control(index);
}

const ControlDesign *PageWindow::control(int number)
{
    if (number < 0 || number >= int(controlTable().size()))
        return nullptr;
    return &controlTable()[number];
}

const ControlDesign *PageWindow::fingerTarget(double x, double y,
                                              const ControlDesign *underFinger) const
{
    std::vector<ShownButton> shown;
    for (size_t k = 0; k < m_tabOrder.size(); ++k) {
        const int index = m_tabOrder[k];
        if (m_hidden[index])
            continue;
        const double *box = &m_fingerRects[4 * k];
        shown.push_back({&controlTable()[index], {box[0], box[1], box[2], box[3]}});
    }
    return ::fingerTarget(shown, x, y, underFinger);
}

bool PageWindow::inTabCycle(int element) const
{
    return std::find(m_tabCycle.begin(), m_tabCycle.end(), element) != m_tabCycle.end();
}

bool PageWindow::isButton(int element) const
{
    return std::find(m_tabOrder.begin(), m_tabOrder.end(), element) != m_tabOrder.end();
}

// The keys on the window's buttons, done as a desktop window does them:
// Tab runs round the window's buttons in their tab order, the arrow keys
// follow the screen, and Space and Enter press the focused button.
void PageWindow::focusCommand(KeyCommand command)
{
    if (!inTabCycle(m_focused))
        return;
    if (command == KeyCommand::PressFocused) {
        if (const ControlDesign *button = control(m_focused))
            m_game.press(*button);
        return;
    }
    if (command == KeyCommand::NextButton || command == KeyCommand::PreviousButton) {
        const auto at = std::find(m_tabCycle.begin(), m_tabCycle.end(), m_focused);
        const int count = int(m_tabCycle.size());
        const int step = command == KeyCommand::NextButton ? 1 : count - 1;
        change("focus", m_tabCycle[(int(at - m_tabCycle.begin()) + step) % count]);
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
    // The places the player sees: upright, sideways or designed, read from
    // the page once for each arrangement, before anything of this key is
    // written.
    std::vector<PixelRect> &places = m_places[m_arrangement];
    if (places.empty()) {
        std::vector<int> read(4 * m_tabOrder.size());
        js_read_places(m_tabOrder.data(), int(m_tabOrder.size()), read.data());
        for (size_t k = 0; k < m_tabOrder.size(); ++k)
            places.push_back({read[4 * k], read[4 * k + 1], read[4 * k + 2], read[4 * k + 3]});
    }
    std::vector<PixelRect> rects;
    std::vector<int> reachable;
    PixelRect start{};
    for (size_t k = 0; k < m_tabOrder.size(); ++k) {
        const int index = m_tabOrder[k];
        if (index == m_focused) {
            start = places[k];
            continue;
        }
        if (m_hidden[index])
            continue;
        reachable.push_back(index);
        rects.push_back(places[k]);
    }
    const int to = neighbourIndex(start, rects, arrow);
    if (to >= 0)
        change("focus", reachable[to]);
}

// A live region speaks when its text changes: the same words twice differ
// by a trailing no-break space.
void PageWindow::say(const std::string &words)
{
    const std::string text = words == m_lastSaid ? words + "\u00a0" : words;
    change("words", part(PagePart::Speech), text);
    m_lastSaid = text;
}

// The game cannot go on: the page says so in its one line, which a screen
// reader reads out, and nothing of the game is left to press.
void PageWindow::reportFailure(const RuleError &)
{
    m_playing = false;
    m_changes.clear();
    js_game_failed("fault");
}

std::string PageWindow::amountText(FlaskIndex i) const
{
    return m_amounts[i];
}

void PageWindow::setAmountText(FlaskIndex i, const std::string &text)
{
    m_amounts[i] = text;
    change("text", indexOf(controlWithRole(Role::Amount, i)), text);
    describeAmount(i);
}

void PageWindow::describeAmount(FlaskIndex i)
{
    change("spoken", indexOf(controlWithRole(Role::Amount, i)), amountLabelName(i, m_amounts[i]));
}

std::string PageWindow::moveCountText() const
{
    return m_moveCount;
}

// The page has no change event of a label: the write raises it.
void PageWindow::setMoveCountText(const std::string &text)
{
    m_moveCount = text;
    change("text", indexOf(controlWithRole(Role::MoveCount)), text);
    m_game.moveCountChanged();
}

bool PageWindow::messageVisible(Role message) const
{
    return !m_hidden[indexOf(controlWithRole(message))];
}

void PageWindow::setTooManyPoursVisible(bool visible)
{
    setHidden(indexOf(controlWithRole(Role::TooManyPours)), !visible);
}

void PageWindow::setSuccessVisible(bool visible)
{
    setHidden(indexOf(controlWithRole(Role::Success)), !visible);
}

void PageWindow::pressStartAgain()
{
    m_game.press(controlWithRole(Role::StartAgain));
}

void PageWindow::ShowFlaskAmount(FlaskIndex i, int n)
{
    if (n < 0 || n > kCapacity[i])
        raiseRuleError(RuleError("no picture for " + std::to_string(n) + " litres in flask " +
                                 std::to_string(i)));
    change("picture", indexOf(controlWithRole(Role::FlaskPicture, i)),
           std::to_string(m_stores[i][n]), flaskContentText(i, n));
}

// The game ends in the page, which says so and offers a new game: a page
// may not close a tab it did not open.
void PageWindow::endProgram()
{
    m_playing = false;
    if (m_helpOpen) {
        m_helpOpen = false;
        change("closeHelp", part(PagePart::Help));
        change("restoreFocus", part(PagePart::Help), "0");
    }
    hideAdvice();
    for (PagePart shown : {PagePart::Application, PagePart::Stage, PagePart::Tools})
        setHidden(part(shown), true);
    setHidden(part(PagePart::Ended), false);
    change("focus", part(PagePart::PlayAgain));
}

// Every control as the design draws it at the start.
void PageWindow::resetToDesign()
{
    const auto table = controlTable();
    for (int index = 0; index < int(table.size()); ++index) {
        const ControlDesign &design = table[index];
        setHidden(index, !design.visible);
        if (design.text)
            change("text", index, design.text);
        if (design.role.role == Role::Amount)
            m_amounts[design.role.flask] = design.text;
        if (design.role.role == Role::MoveCount)
            m_moveCount = design.text;
    }
    for (FlaskIndex i : kAllFlasks) {
        ShowFlaskAmount(i, kStartAmounts[i]);
        describeAmount(i);
    }
    change("words", part(PagePart::Speech));
    m_lastSaid.clear();
}

void PageWindow::playAgain()
{
    resetToDesign();
    setHidden(part(PagePart::Ended), true);
    for (PagePart shown : {PagePart::Application, PagePart::Stage, PagePart::Tools})
        setHidden(part(shown), false);
    m_playing = true;
    change("focus", m_tabOrder.front());
}

void PageWindow::setArrowVisible(int k, bool visible)
{
    setHidden(m_hints[k], !visible);
}

void PageWindow::openHelp()
{
    if (m_helpOpen)
        return;
    m_helpOpen = true;
    // What was last said is said: when the help closes and the page behind
    // it comes back, a screen reader would say it again.
    change("words", part(PagePart::Speech));
    m_lastSaid.clear();
    // (On the title, Orca would stay silent: it takes the move out of the
    // game's application for a move of its own reading position; the page
    // focuses the help itself.)
    change("openHelp", part(PagePart::Help));
}

// The focus goes back where it was once, as the help closes: not again
// with the dialog's close event, which comes later, when the player may
// already have moved it on.
void PageWindow::closeHelp()
{
    if (!m_helpOpen)
        return;
    m_helpOpen = false;
    change("closeHelp", part(PagePart::Help));
    change("restoreFocus", part(PagePart::Help), m_playing ? "1" : "0");
}

void PageWindow::helpClosed(bool restore)
{
    m_helpOpen = false;
    change("restoreFocus", part(PagePart::Help), restore && m_playing ? "1" : "0");
}

// The words of a hint that has no arrow, above the start-again button, for
// as long as a desktop tooltip would stay.
void PageWindow::showAdvice(const std::string &words)
{
    change("words", part(PagePart::Advice), words);
    change("advice", part(PagePart::Advice),
           std::to_string(kAdviceMilliseconds + kAdviceMillisecondsPerByte * int(words.size())));
    m_adviceShown = true;
}

void PageWindow::hideAdvice()
{
    if (!m_adviceShown)
        return;
    m_adviceShown = false;
    change("hidden", part(PagePart::Advice), "1");
}
