// The game's keys; see keytable.h.
#include "keytable.h"

#include <array>

namespace {

constexpr std::array<KeyBinding, 1> kTab{{{"Tab", KeyCommand::NextButton}}};
constexpr std::array<KeyBinding, 1> kBackTab{{{"Shift+Tab", KeyCommand::PreviousButton}}};
constexpr std::array<KeyBinding, 1> kSpace{{{"Space", KeyCommand::PressFocused}}};
constexpr std::array<KeyBinding, 1> kEnter{{{"Enter", KeyCommand::PressFocused}}};
constexpr std::array<KeyBinding, 1> kLeft{{{"Left", KeyCommand::FocusLeft}}};
constexpr std::array<KeyBinding, 1> kRight{{{"Right", KeyCommand::FocusRight}}};
constexpr std::array<KeyBinding, 2> kUpDown{
    {{"Up", KeyCommand::FocusUp}, {"Down", KeyCommand::FocusDown}}};
// With an Arabic layout the H key types alef: the hint stays on the key.
constexpr std::array<KeyBinding, 2> kHint{{{"H", KeyCommand::Hint}, {"ا", KeyCommand::Hint}}};
constexpr std::array<KeyBinding, 1> kHelp{{{"F1", KeyCommand::OpenHelp}}};
constexpr std::array<KeyBinding, 1> kClose{{{"Esc", KeyCommand::CloseHelp}}};
constexpr std::array<KeyBinding, 1> kQuit{{{"Ctrl+Q", KeyCommand::Exit}}};

const std::array<KeyRow, 11> kRows{{
    {kTab, "Tab", "ينقل التركيز إلى الزر التالي.", "move the focus to the next button", true, true},
    {kBackTab, "Shift+Tab", "ينقل التركيز إلى الزر السابق.",
     "move the focus to the previous button", true, true},
    {kSpace, "Space", "مفتاح المسافة: يضغط الزر الذي عليه التركيز.", "press the focused button",
     true, true},
    {kEnter, "Enter", "يضغط الزر الذي عليه التركيز.", "press the focused button", true, true},
    {kLeft, "←", "السهم الأيسر: ينقل التركيز إلى الزر الذي على اليسار.",
     "move the focus to the button on the left", true, true},
    {kRight, "→", "السهم الأيمن: ينقل التركيز إلى الزر الذي على اليمين.",
     "move the focus to the button on the right", true, true},
    // Where the buttons lie differs between the page's arrangements (on a
    // phone held sideways start-again and exit stand beside the pour
    // buttons): the words say only which way the focus goes.
    {kUpDown, "↑ ↓",
     "مفتاحا السهم لأعلى ولأسفل: ينقلان التركيز إلى الزر الذي في الأعلى أو في الأسفل.",
     "move the focus to the button above or below", true, true},
    {kHint, "H",
     "تلميح: يظهر سهم أفضل صبة الآن، وينطقها قارئ الشاشة؛ وعند الهدف، أو حين لا تكفي الصبات "
     "الباقية، يكون التلميح كلمات لا سهمًا.",
     "a hint: the arrow of the best pour now, or words where no pour can be shown", true, true},
    {kHelp, "F1", "يفتح هذه المساعدة.", "open the help", true, true},
    {kClose, "Esc", "يغلق هذه المساعدة.", "close the help", true, true},
    // A browser keeps Ctrl+Q for itself (Firefox closes on it, whatever
    // the page does): the page has its exit button only.
    {kQuit, "Ctrl+Q", "ينهي اللعبة.", "end the game", true, false},
}};

bool worksInHelp(KeyCommand command)
{
    return command == KeyCommand::CloseHelp || command == KeyCommand::OpenHelp ||
           command == KeyCommand::Exit;
}

} // namespace

std::span<const KeyRow> keyTable()
{
    return kRows;
}

std::optional<KeyCommand> keyCommand(std::string_view name, Edition edition, bool helpOpen)
{
    for (const KeyRow &row : kRows) {
        if (!row.inEdition(edition))
            continue;
        for (const KeyBinding &binding : row.keys)
            if (binding.name == name && (!helpOpen || worksInHelp(binding.command)))
                return binding.command;
    }
    return std::nullopt;
}

std::string pageKeyName(const PageKey &key)
{
    if (key.ctrl || key.alt || key.meta)
        return "";
    if (key.key == "Tab")
        return key.shift ? "Shift+Tab" : "Tab";
    if (key.shift)
        return "";
    if (key.key == " ")
        return "Space";
    if (key.key == "Enter" || key.key == "F1")
        return std::string(key.key);
    if (key.key == "Escape")
        return "Esc";
    if (key.key.starts_with("Arrow"))
        return std::string(key.key.substr(5));
    if (key.code == "KeyH" || key.key == "h" || key.key == "H")
        return "H";
    return key.key == "ا" ? std::string(key.key) : "";
}
