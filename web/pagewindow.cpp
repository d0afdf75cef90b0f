// The puzzle window over the page's elements. Handlers run synchronously, as
// on the desktop: writing the move count runs the referee inside the write,
// and pressing start-again from code runs it inside the press.
#include "pagewindow.h"

#include "actions.h"
#include "arrownavigation.h"
#include "companiontext.h"
#include "hint.h"
#include "labeltext.h"
#include "markup.h"
#include "pagewords.h"
#include "picturefiles.h"
#include "spokentext.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>

using emscripten::val;

namespace {

// How long the words of a hint stay, as a desktop tooltip stays: ten
// seconds and a little more for a longer text.
constexpr int kAdviceMilliseconds = 10000;
constexpr int kAdviceMillisecondsPerByte = 20;

std::string px(int pixels)
{
    return std::to_string(pixels) + "px";
}

std::string cssColour(Rgb colour)
{
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%06x", unsigned(colour & 0xffffffu));
    return hex;
}

// A text with Arabic: the style sheet gives the Arabic face everything but
// Latin letters, digits and ASCII signs, which fall to the Latin face, as on
// the desktop. A text with none is set in the Latin face alone.
std::string fontFamilies(bool arabic = true)
{
    const std::string latin = std::string("\"") + kLatinFace + "\"";
    return arabic ? std::string("\"") + kArabicFace + "\", " + latin : latin;
}

std::optional<int> wholeNumber(const std::string &s)
{
    int value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

bool hasArabic(const char *utf8)
{
    // Arabic letters are two bytes in UTF-8, led by 0xd8 to 0xdb.
    for (const char *c = utf8; *c; ++c)
        if ((static_cast<unsigned char>(*c) & 0xfc) == 0xd8)
            return true;
    return false;
}

void setStyle(val &element, const char *property, const std::string &value)
{
    element["style"].set(property, value);
}

void listen(val &element, const char *event, const char *handler)
{
    element.call<void>("addEventListener", std::string(event), val::module_property(handler));
}

} // namespace

PageWindow::PageWindow() : m_document(val::global("document"))
{
    m_document.set("title", std::string(kWindowTitle));
    Markup page;
    page.open("div").attribute("class", "stage");
    page.open("div")
        .attribute("id", kWindowDesignName)
        .attribute("class", "window loading")
        .attribute("role", "group")
        .attribute("aria-label", kWindowTitle)
        .attribute("aria-description", howToPlayText())
        .attribute("style", "width:" + px(kClientWidth) + ";height:" + px(kClientHeight) +
                                ";background-color:" + cssColour(kWindowColour) +
                                ";font-family:" + fontFamilies());
    page.open("img")
        .attribute("class", "background")
        .attribute("alt", "")
        .attribute("srcset", pictureSources(PictureId::background()));
    writeControls(page);
    const PixelRect startAgain = controlTable()[m_startAgain].pixelRect();
    page.open("div")
        .attribute("class", "advice")
        .flag("hidden", true)
        .attribute("style", "right:" + px(kClientWidth - startAgain.x - startAgain.width) +
                                ";bottom:" + px(kClientHeight - startAgain.y + 8))
        .close("div");
    page.close("div").close("div");
    // What a screen reader says after each press, as the desktop says it.
    page.open("div")
        .attribute("class", "spoken")
        .attribute("role", "status")
        .attribute("aria-live", "polite")
        .close("div");
    writeHelp(page);
    page.open("div").attribute("class", "ended").flag("hidden", true);
    page.open("p").text(kGameEndedText).close("p");
    page.open("button").attribute("type", "button").text(kPlayAgainText).close("button");
    page.close("div");
    val body = m_document["body"];
    body.call<void>("insertAdjacentHTML", std::string("beforeend"), page.html());

    const auto find = [this](const std::string &selector) {
        return m_document.call<val>("querySelector", selector);
    };
    m_stage = find(".stage");
    m_window = find(std::string("#") + kWindowDesignName);
    m_advice = find(".advice");
    m_speech = find("[role=status]");
    m_help = find("dialog.help");
    m_ended = find(".ended");
    const auto table = controlTable();
    m_elements.assign(table.size(), val::null());
    for (int index = 0; index < int(table.size()); ++index)
        m_elements[index] =
            m_document.call<val>("getElementById", table[index].designName());

    val again = m_ended["lastChild"];
    listen(again, "click", "pagePlayAgain");
    val closeHelp = find("dialog.help .close");
    listen(closeHelp, "click", "pageCloseHelp");
    listen(m_help, "close", "pageHelpClosed");
    listen(m_window, "click", "pageClicked");
    listen(m_window, "pointerdown", "pagePointerPressed");
    listen(m_window, "mousedown", "pageMouseDown");
    listen(m_window, "pointermove", "pagePointerMoved");
    listen(m_document, "pointerup", "pagePointerReleased");
    listen(m_document, "pointercancel", "pagePointerReleased");
    listen(m_document, "keydown", "pageKeyPressed");
    listen(m_document, "keyup", "pageKeyReleased");
    val window = val::global("window");
    listen(window, "resize", "pageFitToScreen");
    fitToScreen();

    // The window shows once every picture is decoded and every face is in:
    // playing then loads and decodes nothing.
    val waits = val::array();
    waits.call<void>("push", find(".background").call<val>("decode"));
    for (int index = 0; index < int(table.size()); ++index)
        if (table[index].kind == ControlKind::ImageBox)
            waits.call<void>("push", m_elements[index].call<val>("decode"));
    val faces = m_document["fonts"];
    for (const char *font : {"400 12px", "700 19px"})
        waits.call<void>("push", faces.call<val>("load", std::string(font) + " \"" + kArabicFace + "\"",
                                                 std::string("ا")));
    for (const char *font : {"400 32px", "700 19px"})
        waits.call<void>("push", faces.call<val>("load", std::string(font) + " \"" + kLatinFace + "\"",
                                                 std::string("0")));
    val::global("Promise")
        .call<val>("all", waits)
        .call<void>("then", val::module_property("pageLoaded"), val::global("gameFailed"));
}

// Every control at its designed place and in its design state. Later
// elements lie on top, so the controls are written from the bottom of the
// stacking order upward.
void PageWindow::writeControls(Markup &page)
{
    const auto table = controlTable();
    std::array<std::string, 6> hintNames;
    for (const ControlDesign &design : table)
        if (design.role.role == Role::PourButton)
            hintNames[design.role.hint] = hintName(design.role.flask, design.role.into);
    for (int index = int(table.size()) - 1; index >= 0; --index) {
        const ControlDesign &design = table[index];
        const RoleDesign &role = design.role;
        const PixelRect r = design.pixelRect();
        std::string style = "left:" + px(r.x) + ";top:" + px(r.y);
        if (design.kind != ControlKind::ImageBox || design.stretch)
            style += ";width:" + px(r.width) + ";height:" + px(r.height);
        switch (design.kind) {
        case ControlKind::PushButton:
            page.open("button")
                .attribute("type", "button")
                .attribute("class", "button")
                .attribute("tabindex", std::to_string(design.tabIndex + 1));
            break;
        case ControlKind::Label:
            page.open("div").attribute("class", hasArabic(design.text) ? "label" : "label latin");
            break;
        case ControlKind::ImageBox:
            page.open("img")
                .attribute("class", design.stretch ? "picture stretched" : "picture")
                .attribute("alt", role.role == Role::Hint ? hintNames[design.index] : "");
            break;
        }
        page.attribute("id", design.designName())
            .attribute("data-control", std::to_string(index))
            .flag("hidden", !design.visible);
        if (design.text) {
            style += ";font-size:" + px(pixelSize(design.font)) +
                     ";font-weight:" + std::to_string(design.font.weight) + ";text-align:" +
                     (design.align == TextAlign::Right ? "right" : "center");
            if (design.textColour)
                style += ";color:" + cssColour(design.textColour);
            if (!hasArabic(design.text))
                style += ";font-family:" + fontFamilies(false);
        }
        page.attribute("style", style);
        switch (role.role) {
        case Role::PourButton:
            page.attribute("aria-label", pourName(role.flask, role.into))
                .attribute("aria-description", pourDescription(role.flask, role.into));
            break;
        case Role::StartAgain:
            m_startAgain = index;
            page.attribute("aria-description", startAgainDescription());
            break;
        case Role::Exit:
            page.attribute("aria-description", exitDescription());
            break;
        case Role::Amount:
            m_amountLabels[role.flask] = index;
            break;
        case Role::MoveCount:
            m_moveCount = index;
            break;
        case Role::TooManyPours:
            m_tooManyPours = index;
            page.attribute("aria-description", tooManyPoursDescription());
            break;
        case Role::Success:
            m_success = index;
            page.attribute("aria-description", successDescription());
            break;
        case Role::Instructions:
        case Role::Credit:
        case Role::Contact:
            break;
        case Role::FlaskPicture:
            m_flasks[role.flask] = index;
            page.attribute("srcset", pictureSources(PictureId::flask(role.flask, kStartAmounts[role.flask])))
                .attribute("alt", flaskContentText(role.flask, kStartAmounts[role.flask]))
                .attribute("aria-description", flaskPictureDescription(role.flask));
            break;
        case Role::StoreEntry: {
            auto &store = m_stores[role.flask];
            if (store.size() <= size_t(design.index))
                store.resize(design.index + 1);
            store[design.index] = index;
            page.attribute("srcset", pictureSources(PictureId::flask(role.flask, design.index)));
            break;
        }
        case Role::Hint:
            m_hints[design.index] = index;
            page.attribute("srcset", pictureSources(PictureId::hint(design.index)));
            break;
        }
        if (!design.text)
            continue; // an image: no end tag
        // The text sits in a span of its own; a narrowed Arabic text is laid
        // out wider and then squeezed into the box, as the desktop condenses
        // its Arabic face.
        page.open("span").attribute("class", "text");
        if (design.font.condensedPercent != 100 && hasArabic(design.text))
            page.attribute("style",
                           "width:" + std::to_string(10000 / design.font.condensedPercent) +
                               "%;transform:scaleX(" +
                               std::to_string(design.font.condensedPercent / 100.0) + ")");
        // An amount's digits are seen; the flask's content in words is heard.
        if (role.role == Role::Amount)
            page.attribute("aria-hidden", "true");
        page.text(design.text).close("span");
        if (role.role == Role::Amount)
            page.open("span")
                .attribute("class", "spoken")
                .text(flaskContentText(role.flask, kStartAmounts[role.flask]))
                .close("span");
        page.close(design.kind == ControlKind::PushButton ? "button" : "div");
    }
    for (int index = 0; index < int(table.size()); ++index)
        if (table[index].kind == ControlKind::PushButton)
            m_tabOrder.push_back(index);
    std::sort(m_tabOrder.begin(), m_tabOrder.end(),
              [&](int a, int b) { return table[a].tabIndex < table[b].tabIndex; });
}

// The help, from the same words as the desktop's help window.
void PageWindow::writeHelp(Markup &page)
{
    const HelpText &help = helpText();
    const auto paragraph = [&page](const std::vector<std::string> &sentences) {
        std::string joined;
        for (const std::string &sentence : sentences)
            joined += (joined.empty() ? "" : " ") + sentence;
        page.open("p").attribute("dir", "auto").text(joined).close("p");
    };
    page.open("dialog").attribute("class", "help").attribute("aria-labelledby", "help-title");
    page.open("h1").attribute("id", "help-title").text(help.title).close("h1");
    for (const HelpSection &section : help.sections) {
        page.open("h2").text(section.heading).close("h2");
        paragraph(section.sentences);
    }
    page.open("h2").text(help.keysHeading).close("h2");
    page.open("table").open("tr");
    page.open("th").text(help.keyColumn).close("th");
    page.open("th").text(help.actionColumn).close("th");
    page.close("tr");
    for (const KeyHelp &key : help.keys) {
        page.open("tr").open("td").open("kbd").attribute("dir", "ltr").text(key.key).close("kbd");
        page.close("td").open("td").text(key.action).close("td").close("tr");
    }
    page.close("table");
    page.open("h2").text(help.about.heading).close("h2");
    paragraph(help.about.sentences);
    page.open("button")
        .attribute("type", "button")
        .attribute("class", "close")
        .text(help.closeButton)
        .close("button");
    page.close("dialog");
}

// Every control as the design draws it at the start.
void PageWindow::resetToDesign()
{
    const auto table = controlTable();
    for (int index = 0; index < int(table.size()); ++index) {
        const ControlDesign &design = table[index];
        val &element = m_elements[index];
        element.set("hidden", !design.visible);
        if (design.text)
            element["firstChild"].set("textContent", std::string(design.text));
    }
    for (FlaskIndex i : kAllFlasks) {
        ShowFlaskAmount(i, kStartAmounts[i]);
        describeAmount(i);
    }
    m_pressAnnouncement = PressAnnouncement();
    m_speech.set("textContent", std::string());
    m_lastSaid.clear();
    m_pressed = val::null();
}

void PageWindow::loaded()
{
    const auto table = controlTable();
    for (int index = 0; index < int(table.size()); ++index)
        if (table[index].kind == ControlKind::Label)
            centreTallLine(index);
    m_window.call<void>("setAttribute", std::string("class"), std::string("window"));
    m_playing = true;
    m_elements[m_tabOrder.front()].call<void>("focus");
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
    setStyle(text, "transform", "translateY(" + std::to_string(shift) + "px)");
}

// A screen narrower than the window gets the whole window scaled down, as
// one picture.
void PageWindow::fitToScreen()
{
    const double available = val::global("window")["innerWidth"].as<double>();
    const double scale = std::min(1.0, available / kClientWidth);
    setStyle(m_stage, "width", std::to_string(kClientWidth * scale) + "px");
    setStyle(m_stage, "height", std::to_string(kClientHeight * scale) + "px");
    setStyle(m_window, "transform", scale < 1 ? "scale(" + std::to_string(scale) + ")" : "none");
}

const ControlDesign *PageWindow::controlOf(const val &element) const
{
    if (element.isNull() || element.isUndefined() || !element["closest"].as<bool>())
        return nullptr;
    val control = element.call<val>("closest", std::string("[data-control]"));
    if (control.isNull())
        return nullptr;
    const auto index = wholeNumber(control["dataset"]["control"].as<std::string>());
    return index ? &controlTable()[*index] : nullptr;
}

void PageWindow::clicked(const val &event)
{
    const ControlDesign *design = controlOf(event["target"]);
    if (!m_playing || !design)
        return;
    switch (design->role.role) {
    case Role::PourButton:
        run(pourAction(design->role.flask, design->role.into).handler);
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

void PageWindow::pointerPressed(const val &event)
{
    m_pressed = event["target"];
    hideAdvice();
}

// A press anywhere but on a button leaves the focus where it is, as in a
// desktop window; the page would give it to nothing.
void PageWindow::mousePressed(const val &event)
{
    const ControlDesign *design = controlOf(event["target"]);
    if (!design || design->kind != ControlKind::PushButton)
        event.call<void>("preventDefault");
}

void PageWindow::pointerReleased()
{
    m_pressed = val::null();
}

// The rule is in the header.
void PageWindow::pointerMoved(const val &event)
{
    if (!m_playing)
        return;
    const bool held = event["buttons"].as<int>() != 0;
    const val owner = held && !m_pressed.isNull() ? m_pressed : event["target"];
    const ControlDesign *design = controlOf(owner);
    if (!design) {
        hideAllHints();
        return;
    }
    switch (design->role.role) {
    case Role::PourButton:
        showHint(design->role.hint);
        break;
    case Role::StartAgain:
    case Role::Exit:
        if (!held)
            hideAllHints();
        break;
    default:
        break;
    }
}

bool PageWindow::buttonHasFocus(const val &focused) const
{
    for (int index : m_tabOrder)
        if (m_elements[index].strictlyEquals(focused))
            return true;
    return false;
}

void PageWindow::keyPressed(const val &event)
{
    if (!m_playing)
        return;
    const std::string key = event["key"].as<std::string>();
    const std::string code = event["code"].as<std::string>();
    const bool ctrl = event["ctrlKey"].as<bool>();
    const bool alt = event["altKey"].as<bool>();
    const bool meta = event["metaKey"].as<bool>();
    const bool shift = event["shiftKey"].as<bool>();
    const bool plain = !ctrl && !alt && !meta;
    const bool helpOpen = m_help["open"].as<bool>();
    if (key != "h" && key != "H")
        hideAdvice();
    // The desktop's key for leaving a game does what the exit button does,
    // also from the help.
    if (ctrl && !alt && !meta && !shift && code == "KeyQ") {
        event.call<void>("preventDefault");
        run(exitGame);
        return;
    }
    if (key == "F1") {
        event.call<void>("preventDefault");
        showHelp();
        return;
    }
    if (helpOpen)
        return; // the help takes Escape, Tab and its button itself
    // H by its place on the keyboard, whatever the layout types there.
    if (plain && !shift && (code == "KeyH" || key == "h" || key == "H" || key == "ا")) {
        event.call<void>("preventDefault");
        giveHint();
        return;
    }
    const val focused = m_document["activeElement"];
    if (!buttonHasFocus(focused))
        return;
    const std::array<const char *, 4> arrows{"ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown"};
    if (const auto arrow = std::find(arrows.begin(), arrows.end(), key);
        arrow != arrows.end() && !ctrl && !alt && !meta && !shift) {
        event.call<void>("preventDefault");
        moveFocus(focused, int(arrow - arrows.begin()));
        return;
    }
    // Space and Enter press the button when the key goes down, once however
    // long it is held, as on the desktop.
    if (plain && (key == " " || key == "Enter")) {
        event.call<void>("preventDefault");
        if (!event["repeat"].as<bool>())
            clicked(event);
        return;
    }
    // The tab order runs round the window's buttons, as in a desktop window.
    if (key == "Tab" && !ctrl && !alt && !meta) {
        const int first = m_tabOrder.front(), last = m_tabOrder.back();
        const int from = shift ? first : last;
        if (focused.strictlyEquals(m_elements[from])) {
            event.call<void>("preventDefault");
            m_elements[shift ? last : first].call<void>("focus");
        }
    }
}

// A Space let go must not press the button again through the page's own
// button behaviour.
void PageWindow::keyReleased(const val &event)
{
    if (m_playing && event["key"].as<std::string>() == " " &&
        buttonHasFocus(m_document["activeElement"]))
        event.call<void>("preventDefault");
}

void PageWindow::moveFocus(const val &from, int arrow)
{
    const auto table = controlTable();
    std::vector<PixelRect> rects;
    std::vector<int> reachable;
    PixelRect start{};
    for (int index : m_tabOrder) {
        if (m_elements[index].strictlyEquals(from)) {
            start = table[index].pixelRect();
            continue;
        }
        if (m_elements[index]["hidden"].as<bool>())
            continue;
        reachable.push_back(index);
        rects.push_back(table[index].pixelRect());
    }
    const int to = neighbourIndex(start, rects, ArrowKey(arrow));
    if (to >= 0)
        m_elements[reachable[to]].call<void>("focus");
}

void PageWindow::run(void (*handler)(Controls &))
{
    // The page cannot tell whether a screen reader listens: the live region
    // always gets the words, and only a screen reader reads it.
    m_pressAnnouncement.handlerStarted(true, amounts());
    handler(*this);
    if (const std::string said = m_pressAnnouncement.handlerFinished(); !said.empty())
        say(said);
}

// A live region speaks when its text changes: the same words twice differ
// by a trailing no-break space.
void PageWindow::say(const std::string &words)
{
    const std::string text = words == m_lastSaid ? words + "\u00a0" : words;
    m_speech.set("textContent", text);
    m_lastSaid = text;
}

PressAnnouncement::Amounts PageWindow::amounts() const
{
    PressAnnouncement::Amounts texts;
    for (FlaskIndex i : kAllFlasks)
        texts[i] = amountText(i);
    return texts;
}

std::string PageWindow::amountText(FlaskIndex i) const
{
    return m_elements[m_amountLabels[i]]["firstChild"]["textContent"].as<std::string>();
}

void PageWindow::setAmountText(FlaskIndex i, const std::string &text)
{
    m_elements[m_amountLabels[i]]["firstChild"].set("textContent", text);
    describeAmount(i);
}

void PageWindow::describeAmount(FlaskIndex i)
{
    const std::string shown = amountText(i);
    const auto litres = wholeNumber(shown);
    m_elements[m_amountLabels[i]]["lastChild"].set("textContent",
                                                   litres ? flaskContentText(i, *litres) : shown);
}

std::string PageWindow::moveCountText() const
{
    return m_elements[m_moveCount]["firstChild"]["textContent"].as<std::string>();
}

void PageWindow::setMoveCountText(const std::string &text)
{
    m_pressAnnouncement.amountsSettled(amounts());
    m_elements[m_moveCount]["firstChild"].set("textContent", text);
    run(referee);
}

// A message that appears is said, not only drawn.
void PageWindow::showMessage(int control, bool visible, const std::string &text)
{
    val &message = m_elements[control];
    if (visible && message["hidden"].as<bool>()) {
        if (control == m_success)
            m_pressAnnouncement.successShown(text);
        else
            m_pressAnnouncement.restartMessageShown(text);
    }
    message.set("hidden", !visible);
}

void PageWindow::setTooManyPoursVisible(bool visible)
{
    showMessage(m_tooManyPours, visible, controlTable()[m_tooManyPours].text);
}

void PageWindow::setSuccessVisible(bool visible)
{
    showMessage(m_success, visible, controlTable()[m_success].text);
}

void PageWindow::pressStartAgain()
{
    run(startAgain);
}

void PageWindow::ShowFlaskAmount(FlaskIndex i, int n)
{
    if (n < 0 || n > kCapacity[i])
        throw RuleError("no picture for " + std::to_string(n) + " litres in flask " +
                        std::to_string(i));
    val &picture = m_elements[m_flasks[i]];
    picture.set("srcset", m_elements[m_stores[i][n]]["srcset"]);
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
    m_stage.set("hidden", true);
    m_ended.set("hidden", false);
    m_ended["lastChild"].call<void>("focus");
}

void PageWindow::playAgain()
{
    resetToDesign();
    m_ended.set("hidden", true);
    m_stage.set("hidden", false);
    m_playing = true;
    m_elements[m_tabOrder.front()].call<void>("focus");
}

void PageWindow::showHint(int k)
{
    m_elements[m_hints[k]].set("hidden", false);
}

void PageWindow::hideAllHints()
{
    for (int index : m_hints)
        m_elements[index].set("hidden", true);
}

void PageWindow::showHelp()
{
    if (m_help["open"].as<bool>())
        return;
    m_focusBeforeHelp = m_document["activeElement"];
    m_help.call<void>("showModal");
    m_help.set("scrollTop", 0);
}

void PageWindow::closeHelp()
{
    m_help.call<void>("close");
}

void PageWindow::helpClosed()
{
    if (m_playing && !m_focusBeforeHelp.isNull())
        m_focusBeforeHelp.call<void>("focus");
}

// The arrow of the first pour of a shortest way to 5 and 5, as hovering its
// button shows it, and the same advice in words for a screen reader. Where
// no pour is to be shown, the words appear above the start-again button.
void PageWindow::giveHint()
{
    FlaskAmounts amounts;
    bool whole = true;
    for (FlaskIndex i : kAllFlasks) {
        const auto litres = wholeNumber(amountText(i));
        amounts[i] = litres.value_or(0);
        whole = whole && litres;
    }
    const auto pourCount = wholeNumber(moveCountText());
    const Hint hint = whole && pourCount ? hintFor(amounts, *pourCount) : Hint{};
    const std::string words = hintSentence(hint);
    hideAllHints();
    if (hint.kind == HintKind::Pour)
        showHint(pourButtonDesign(hint.source, hint.destination).role.hint);
    else
        showAdvice(words);
    say(words);
}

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
