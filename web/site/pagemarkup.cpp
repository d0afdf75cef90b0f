// The page as it stands before the program runs; see pagemarkup.h.
#include "pagemarkup.h"

#include "companiontext.h"
#include "controltable.h"
#include "editionwords.h"
#include "markup.h"
#include "pagedata.h"
#include "pagefaces.h"
#include "pagelayout.h"
#include "pagescripts.h"
#include "pagestyle.h"
#include "pictureid.h"
#include "servednames.h"
#include "sitefiles.h"
#include "spokentext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// A digest written in hexadecimal (as CMake gives it) in Base64, as a
// policy names it.
std::string base64OfHex(std::string_view hex)
{
    constexpr std::string_view kDigits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<std::uint8_t> bytes(hex.size() / 2);
    for (std::size_t k = 0; k < bytes.size(); ++k)
        std::from_chars(hex.data() + 2 * k, hex.data() + 2 * k + 2, bytes[k], 16);
    std::string text;
    for (std::size_t k = 0; k < bytes.size(); k += 3) {
        const std::size_t left = bytes.size() - k;
        const unsigned group = unsigned(bytes[k]) << 16 |
                               (left > 1 ? unsigned(bytes[k + 1]) << 8 : 0) |
                               (left > 2 ? unsigned(bytes[k + 2]) : 0);
        text += kDigits[group >> 18 & 63];
        text += kDigits[group >> 12 & 63];
        text += left > 1 ? kDigits[group >> 6 & 63] : '=';
        text += left > 2 ? kDigits[group & 63] : '=';
    }
    return text;
}

// The page around the window: a dark blue a little lighter than the
// window's own, which the manifest gives as an installed page's background
// too, so that its splash and its page are one colour.
constexpr Rgb kPageColour = rgb(0x14, 0x14, 0x2a);

std::string cssColour(Rgb colour)
{
    std::array<char, 8> hex{};
    std::snprintf(hex.data(), hex.size(), "#%06x", unsigned(colour & 0xffffffu));
    return hex.data();
}

// The srcset of a picture with its double drawing for a dense screen.
std::string pictureSources(PictureId id)
{
    return served(pictureAddress(id.file(1))) + " 1x, " + served(pictureAddress(id.file(2))) +
           " 2x";
}

// The faces' rules, from the site's list of its faces.
std::string faceRules()
{
    std::string css;
    for (const SiteFace &face : kSiteFaces)
        css += std::string("@font-face{font-family:\"") + face.family + "\";src:url(\"" +
               served(face.file) +
               "\") format(\"woff2\");font-weight:" + std::to_string(face.weight) +
               ";font-display:block;unicode-range:" + face.unicodeRange + "}\n";
    return css;
}

// What the design gives each control beyond its place: its face, weight
// and colour, and a narrowed Arabic text laid out wider and then squeezed
// into its box, as the desktop condenses its Arabic face. A control is
// found by its number in the control table (data-control), as the
// arrangements' places find it: its id, the design name, holds brackets
// ("Label1(0)"), which a selector would have to escape.
std::string controlStyle()
{
    std::string css = std::string("#") + kWindowDesignName +
                      "{background-color:" + cssColour(kWindowColour) +
                      ";font-family:" + fontFamilies() + "}\n";
    const auto table = controlTable();
    for (int index = 0; index < int(table.size()); ++index) {
        const ControlDesign &design = table[index];
        if (!design.text)
            continue;
        const std::string control = "[data-control=\"" + std::to_string(index) + "\"]";
        css += control + "{font-weight:" + std::to_string(design.font.weight);
        if (design.textColour)
            css += ";color:" + cssColour(design.textColour);
        if (!hasArabic(design.text))
            css += ";font-family:" + fontFamilies(false);
        css += "}\n";
        if (design.font.condensedPercent != 100 && hasArabic(design.text))
            css += control +
                   ">.text{width:" + std::to_string(10000 / design.font.condensedPercent) +
                   "%;transform:scaleX(" + std::to_string(design.font.condensedPercent / 100.0) +
                   ")}\n";
    }
    return css;
}

void writeHead(Markup &page)
{
    page.open("head");
    page.open("meta").attribute("charset", "utf-8");
    // First, so that it holds for everything after it.
    page.open("meta")
        .attribute("http-equiv", "Content-Security-Policy")
        .attribute("content", pagePolicy());
    // The first script comes before the style sheet and the page's script,
    // so that it sees how each of them loads (web/js/boot.js).
    page.open("script").raw(kBootScript).close("script");
    page.open("meta")
        .attribute("name", "viewport")
        .attribute("content", "width=device-width, initial-scale=1");
    page.open("title").text(kWindowTitle).close("title");
    page.open("meta").attribute("name", "description").attribute("content", kGameDescription);
    // No icon until the game is ready (puzzlePage.started()); without this a
    // browser would ask for /favicon.ico meanwhile.
    page.open("link").attribute("rel", "icon").attribute("href", "data:,");
    page.open("meta")
        .attribute("name", "theme-color")
        .attribute("content", cssColour(kWindowColour));
    // The first frame needs all of the style: a page without it would show
    // the half window it means never to show. The style sheet and the
    // script are checked against their digests like every other file.
    page.open("link")
        .attribute("rel", "stylesheet")
        .attribute("href", served(kPageStyleFile))
        .attribute("integrity", servedNames().integrity(kPageStyleFile));
    // The faces start loading at once: the first frame waits for them.
    for (const SiteFace &face : kSiteFaces)
        page.open("link")
            .attribute("rel", "preload")
            .attribute("href", served(face.file))
            .attribute("as", "font")
            .attribute("type", "font/woff2")
            .attribute("crossorigin", "");
    // The first frame's pictures start loading at once too: while the
    // script below holds the parser in the head, the browser would ask for
    // the window's pictures only once the script has come, a round trip
    // later on a phone's network. The sources are the window's own, so the
    // window takes these loads.
    std::vector<std::string> firstPictures{served(pictureAddress(backgroundDrawing()))};
    for (FlaskIndex flask : kAllFlasks)
        firstPictures.push_back(pictureSources(PictureId::flask(flask, kStartAmounts[flask])));
    for (const std::string &sources : firstPictures)
        page.open("link")
            .attribute("rel", "preload")
            .attribute("as", "image")
            .attribute("imagesrcset", sources)
            .attribute("fetchpriority", "high");
    // The page's own script (web/js/), which sets the arrangement before
    // the body is parsed. It comes last in the head: a browser asks for
    // nothing after it until it has run.
    page.open("script")
        .attribute("src", served(kPageScriptFile))
        .attribute("integrity", servedNames().integrity(kPageScriptFile))
        .attribute("fetchpriority", "high")
        .close("script");
    page.close("head");
}

void writeControl(Markup &page, int index, const std::array<std::string, 6> &hintNames,
                  int firstTabIndex)
{
    const ControlDesign &design = controlTable()[index];
    const RoleDesign &role = design.role;
    // Places and sizes are the arrangement's (pagelayout.h), the faces and
    // colours the style sheet's (controlStyle).
    switch (design.kind) {
    case ControlKind::PushButton:
        page.open("button")
            .attribute("type", "button")
            .attribute("class", "button")
            .flag("autofocus", design.tabIndex == firstTabIndex);
        break;
    case ControlKind::Label:
        page.open("div").attribute("class", hasArabic(design.text) ? "label" : "label latin");
        break;
    case ControlKind::ImageBox:
        // A flask's picture is named by what it holds, an arrow by its pour.
        // A picture the program fetches later (a store's, an arrow) has only
        // its box until then: the program puts the picture in it with its
        // source (PageWindow::picturesHeld).
        if (role.role == Role::FlaskPicture)
            page.open("img")
                .attribute("class", "picture")
                .attribute("alt", flaskContentText(role.flask, kStartAmounts[role.flask]));
        else
            page.open("div").attribute("class", "picture held");
        if (role.role == Role::Hint)
            page.attribute("role", "img").attribute("aria-label", hintNames[design.index]);
        break;
    }
    page.attribute("id", design.designName())
        .attribute("data-control", std::to_string(index))
        .flag("hidden", !design.visible);
    switch (role.role) {
    case Role::PourButton:
        page.attribute("aria-label", pourName(role.flask, role.into))
            .attribute("aria-description", pourDescription(role.flask, role.into));
        break;
    case Role::StartAgain:
        page.attribute("aria-description", startAgainDescription());
        break;
    case Role::Exit:
        page.attribute("aria-description", exitDescription());
        break;
    case Role::TooManyPours:
        page.attribute("aria-description", tooManyPoursDescription());
        break;
    case Role::Success:
        page.attribute("aria-description", successDescription());
        break;
    case Role::FlaskPicture:
        page.attribute("fetchpriority", "high")
            .attribute("srcset",
                       pictureSources(PictureId::flask(role.flask, kStartAmounts[role.flask])))
            .attribute("data-picture",
                       PictureId::flask(role.flask, kStartAmounts[role.flask]).file())
            .attribute("aria-description", flaskPictureDescription(role.flask));
        break;
    // The pictures the game shows later the program fetches itself and
    // holds in the page (pagewindow.h): the first frame waits for none of
    // them.
    case Role::StoreEntry:
        page.attribute("data-picture", PictureId::flask(role.flask, design.index).file());
        break;
    case Role::Hint:
        page.attribute("data-picture", PictureId::hint(design.index).file());
        break;
    case Role::Amount:
    case Role::MoveCount:
    case Role::Instructions:
    case Role::Credit:
    case Role::Contact:
        break;
    }
    if (design.kind == ControlKind::ImageBox) {
        if (role.role != Role::FlaskPicture)
            page.close("div");
        return; // a flask's picture: no end tag
    }
    // The text sits in a span of its own; a narrowed Arabic text is laid
    // out wider and then squeezed into the box, as the desktop condenses
    // its Arabic face.
    page.open("span").attribute("class", "text");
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

// Every control at its designed place and in its start state. Later
// elements lie on top, so the controls are written from the bottom of the
// stacking order upward; the buttons, which lie above every other control
// and never on one another (tst_pageplaces checks both), come last, in their tab
// order, which is then the page's own.
void writeWindow(Markup &page)
{
    const auto table = controlTable();
    std::array<std::string, 6> hintNames;
    int firstTabIndex = -1;
    for (const ControlDesign &design : table) {
        if (design.role.role == Role::PourButton)
            hintNames[design.role.hint] = hintName(design.role.flask, design.role.into);
        if (design.kind == ControlKind::PushButton &&
            (firstTabIndex < 0 || design.tabIndex < firstTabIndex))
            firstTabIndex = design.tabIndex;
    }
    // The stage has the window's room on screen, in the arrangement and at
    // the scale the screen takes (arrange(), in the head).
    page.open("div").attribute("class", "stage");
    page.open("div")
        .attribute("id", kWindowDesignName)
        // Shown by the start script once its first frame is whole.
        .attribute("class", "window starting");
    page.open("img")
        .attribute("class", "background")
        .attribute("alt", "")
        .attribute("fetchpriority", "high")
        .attribute("srcset", served(pictureAddress(backgroundDrawing())));
    for (int index = int(table.size()) - 1; index >= 0; --index)
        if (table[index].kind != ControlKind::PushButton)
            writeControl(page, index, hintNames, firstTabIndex);
    std::vector<int> buttons;
    for (int index = 0; index < int(table.size()); ++index)
        if (table[index].kind == ControlKind::PushButton)
            buttons.push_back(index);
    std::sort(buttons.begin(), buttons.end(),
              [&](int a, int b) { return table[a].tabIndex < table[b].tabIndex; });
    for (const int index : buttons)
        writeControl(page, index, hintNames, firstTabIndex);
    page.open("div").attribute("class", "advice").flag("hidden", true).close("div");
    page.close("div");
    // Seen and heard until the program is ready to play.
    page.open("p")
        .attribute("class", "loading-note")
        .attribute("aria-live", "polite")
        .attribute("data-loading", kPageLoadingText)
        .attribute("data-slow", kPageSlowText)
        .text(kPageLoadingText)
        .close("p");
    page.close("div");
}

// The help and the hint as buttons, for a screen without F1 and H keys and
// for a player who does not know them; above the window.
void writeTools(Markup &page)
{
    struct Tool {
        const char *command, *key, *description, *text;
    };
    page.open("div").attribute("class", "tools");
    for (const Tool &tool : {Tool{"help", "F1", kHelpButtonDescription, kHelpButtonText},
                             Tool{"hint", "H", kHintButtonDescription, kHintButtonText}})
        page.open("button")
            .attribute("type", "button")
            .attribute("class", "tool")
            .attribute("id", std::string(tool.command) + "-button")
            .attribute("data-command", tool.command)
            .attribute("aria-keyshortcuts", tool.key)
            .attribute("aria-description", tool.description)
            .text(tool.text)
            .close("button");
    page.close("div");
}

// The help, from the same words as the desktop's help window, with the
// page's own keys.
void writeHelp(Markup &page)
{
    const HelpText &help = helpText(Edition::Page);
    // Focusable, so that the focus can go to the help's start when it opens
    // (PageWindow::openHelp).
    page.open("dialog")
        .attribute("class", "help")
        .attribute("tabindex", "-1")
        .attribute("aria-labelledby", "help-title");
    page.open("h1").attribute("id", "help-title").text(help.title).close("h1");
    for (const HelpSection &section : help.sections) {
        page.open("h2").text(section.heading).close("h2");
        std::string joined;
        for (const std::string &sentence : section.sentences)
            joined += (joined.empty() ? "" : " ") + sentence;
        page.open("p").attribute("dir", "auto").text(joined).close("p");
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
    // The about lines stay one to a line, as on the desktop.
    page.open("h2").text(help.about.heading).close("h2");
    page.open("div").attribute("class", "about");
    for (const std::string &line : help.about.sentences)
        page.open("p").attribute("dir", "auto").text(line).close("p");
    page.close("div");
    page.open("button")
        .attribute("type", "button")
        .attribute("class", "close")
        .text(help.closeButton)
        .close("button");
    page.close("dialog");
}

} // namespace

std::string pagePolicy()
{
    return "default-src 'none'; script-src 'self' 'wasm-unsafe-eval' 'sha256-" +
           base64OfHex(kBootScriptSha256) +
           "'; style-src 'self'; img-src 'self' blob: data:; font-src 'self'; connect-src 'self'; "
           "manifest-src 'self'; worker-src 'self'; object-src 'none'; base-uri 'none'; "
           "form-action 'none'";
}

std::string manifestJson()
{
    const auto entry = [](const PageIcon &icon) {
        const std::string edge = std::to_string(icon.size);
        return "{\"src\": " + jsonString(served(icon.file)) + ", \"sizes\": \"" + edge + "x" +
               edge + "\", \"type\": \"image/png\", \"purpose\": \"" + icon.purpose + "\"}";
    };
    std::string icons;
    for (const PageIcon &icon : pageIcons())
        icons += (icons.empty() ? "" : ",\n    ") + entry(icon);
    const std::string colour = jsonString(cssColour(kWindowColour));
    return "{\n  \"name\": " + jsonString(kGameName) +
           ",\n  \"short_name\": " + jsonString(kGameShortName) +
           ",\n  \"description\": " + jsonString(kGameDescription) +
           ",\n  \"categories\": [\"games\", \"education\"]" +
           ",\n  \"lang\": \"ar\",\n  \"dir\": \"rtl\",\n  \"id\": \"./\",\n"
           "  \"start_url\": \"./\",\n  \"scope\": \"./\",\n  \"display\": \"standalone\",\n"
           "  \"background_color\": " +
           jsonString(cssColour(kPageColour)) + ",\n  \"theme_color\": " + colour +
           ",\n  \"icons\": [\n    " + icons + "\n  ]\n}\n";
}

std::string pageStyleSheet()
{
    // The design's colours come first, for the rest of the sheet.
    return ":root{--button-face:" + cssColour(kButtonFace) +
           ";--window-colour:" + cssColour(kWindowColour) +
           ";--page-colour:" + cssColour(kPageColour) + "}\n" + faceRules() + kPageStyle +
           pageStyle() + controlStyle();
}

std::string pageScript()
{
    // The values the build decides come first, for the start script and the
    // arrangement, and for the program's library, which reads them later.
    return "// The page's own script; written at build time.\nconst siteData = " + pageData() +
           ";\n" + kStartScript + kArrangeScript;
}

std::string serviceWorkerScript(const std::string &identity)
{
    return "// Keeps the game for playing offline; written at build time.\nconst siteData = " +
           workerData(identity) + ";\n" + kServiceWorkerScript;
}

std::string pageHtml()
{
    Markup page;
    page.raw("<!DOCTYPE html>\n");
    page.open("html").attribute("lang", "ar").attribute("dir", "rtl");
    writeHead(page);
    page.open("body");
    // The whole page is its main part, under the game's name, which a
    // screen reader finds among the headings; the screen shows the name in
    // the window's title bar and the page's.
    page.open("main");
    page.open("h1").attribute("class", "spoken").text(kGameName).close("h1");
    // Played by keys: H and the arrows are the game's, which a screen
    // reader's browse mode would take for its own; inside an application it
    // hands them on (Orca once in focus mode, NVDA at once). The buttons
    // above the window are in it too: Orca says nothing of a focus that
    // moves out of an application.
    page.open("div")
        .attribute("class", "game")
        .attribute("role", "application")
        // Until the program is ready to play: see ready().
        .attribute("aria-busy", "true")
        .attribute("aria-label", kWindowTitle)
        .attribute("aria-description", howToPlayText());
    writeTools(page);
    // The page's notes while the game plays (start.js, showNotice).
    page.open("p")
        .attribute("class", "notice")
        .attribute("aria-live", "polite")
        .attribute("data-storage-full", kPageStorageFullText)
        .attribute("data-update-waits", kPageUpdateWaitsText)
        .flag("hidden", true)
        .close("p");
    writeWindow(page);
    page.close("div");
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
    // The failure line, with a sentence for each cause (FailureCause,
    // web/js/page.d.ts), and its button; the first script shows them, or,
    // where no script ran, the style sheet.
    page.open("p")
        .attribute("id", "failure")
        .attribute("role", "alert")
        .attribute("data-network", kPageLoadFailureText)
        .attribute("data-site", kPageDamagedText)
        .attribute("data-policy", kPagePolicyText)
        .attribute("data-program", kPageProgramText)
        .attribute("data-unplayed", kPageUnplayedText)
        .attribute("data-unsupported", kPageUnsupportedText)
        .attribute("data-fault", kPageFaultText)
        .flag("hidden", true)
        .close("p");
    page.open("button")
        .attribute("type", "button")
        .attribute("id", "reload")
        .flag("hidden", true)
        .text(kPageReloadText)
        .close("button");
    page.close("main").close("body").close("html");
    return page.html() + "\n";
}
