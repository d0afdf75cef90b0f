// Every key the game answers, once: what it does, in which edition, and how
// the help, --help and the manual page name it. Each front end translates
// its own key events into the key names below and asks keyCommand.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

enum class KeyCommand {
    NextButton,     // the focus to the next button in the tab order
    PreviousButton, // ... to the previous one
    PressFocused,   // press the focused button, once however long held
    FocusLeft,      // the focus to the button that lies that way on screen
    FocusRight,
    FocusUp,
    FocusDown,
    Hint,      // the arrow of the best pour now, or the words of the hint
    OpenHelp,  // the help, over the game
    CloseHelp, // gives the focus back to where it was
    Exit,      // what the exit button does
};

enum class Edition { Desktop, Page };

// A key as a front end names it: "Tab", "Shift+Tab", "Space", "Enter",
// "Left", "Right", "Up", "Down", "H", "F1", "Esc", "Ctrl+Q", and the letter
// an Arabic layout types on the H key, "ا" (UTF-8).
struct KeyBinding {
    std::string_view name;
    KeyCommand command;
};

// One row of the help's key table: the keys as printed, what they do in
// Arabic and in English (--help, the manual page).
struct KeyRow {
    std::span<const KeyBinding> keys;
    const char *printed;
    const char *arabic;
    const char *english;
    bool desktop;
    bool page;

    bool inEdition(Edition edition) const { return edition == Edition::Desktop ? desktop : page; }
};

std::span<const KeyRow> keyTable();

// What the key does in the edition, or nothing for a key the game leaves
// alone. While the help is open it takes only its own keys (CloseHelp and
// the keys that work from anywhere: Exit, OpenHelp).
std::optional<KeyCommand> keyCommand(std::string_view name, Edition edition, bool helpOpen = false);

// A browser's keyboard event, as much of it as names the key.
struct PageKey {
    std::string_view key;  // KeyboardEvent.key: what the layout types
    std::string_view code; // KeyboardEvent.code: the key's place on the keyboard
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
    bool shift = false;
};

// The page's key by the names above; "" for a key the game leaves alone,
// a key held with Ctrl, Alt or the system key among them (the browser's and
// the system's shortcuts). H is found by its place on the keyboard too,
// whatever the layout types there.
std::string pageKeyName(const PageKey &key);
