// The window's design. Rows run from the top of the stacking order down.
#include "controltable.h"

#include "buildinfo.h"

#include <array>
#include <cassert>
#include <cmath>
#include <map>

namespace {

// Holds the window's controls as one constant array and answers lookups into it by design name, by
// role and flask, or by the two ends of a pour. Row order carries meaning twice: it is the
// stacking order, top first, and it decides which row wins when a role lookup matches several. The
// lookups return references into the array, which lives as long as the program, so callers may
// keep them. The name lookup goes through a map built on its first use; the other two scan the
// rows.
constexpr Rgb kYellow = rgb(255, 255, 0);
// rgb() fills the alpha byte, so this is 0xff0000ff and even black would be 0xff000000. A colour
// made this way therefore never equals the 0 that stands for the window's default in the table.
constexpr Rgb kBlue = rgb(0, 0, 255);

// The null face is what marks the default font: pixelSize then uses kDefaultPoints and ignores the
// 0 given here. Image boxes carry this font too, though they have no text to set in it.
constexpr FontDesign kDefaultFont{nullptr, 0, 400, 100};
// 24 points come to 32 pixels, within the amount boxes, which are 41 or 49 pixels high.
constexpr FontDesign kAmountFont{"Arial", 24, 400, 100};
// The small bold Arial is condensed a little wherever it is used: the
// Arabic face available here runs wider than the design's, and the
// instructions must keep to two lines. (Only the Arabic face is narrowed;
// the Latin face keeps Arial's widths.) One width for all three texts also
// lets them share their font engines.
constexpr FontDesign kSmallBold{"Arial", 14.25, 700, 90};

// Double and triple blanks inside these texts are part of them.
constexpr const char *kIntoSmallest = "فرغ في الأصغر";
// Each of the three pour captions serves two buttons, one under each possible source, so a caption
// does not identify a pour. This one is on Command2 and Command4. The help text also quotes it as
// an example.
constexpr const char *kIntoMiddle = "فرغ في الأوسط";
constexpr const char *kIntoLargest = "فرغ في الأكبر";
// The companion's hint sentences and help quote this caption from their own literals, so a new
// wording has to be changed there as well.
constexpr const char *kStartAgain = "ابدأ من جديد";
// The help text quotes this caption too.
constexpr const char *kExit = "خروج";
// At 48 points the word is 64 pixels tall in a box 65 pixels high, so a larger size would not fit.
// Its label starts hidden.
constexpr const char *kExcellent = "ممتاز";
// Its label starts hidden as well. The text is 16 pixels in a box 169 wide and 57 high, so it has
// to wrap, and longer wording may run out of the box.
constexpr const char *kTooManyPours = "لقد قمت بعملية التفريغ أكثر من اللازم  حاول من جديد";
// The three pieces are joined into one string, and the blank at the end of the first two keeps the
// words on either side apart. The box is 753 by 57 pixels and the font 19 pixels tall.
constexpr const char *kInstructions =
    "لديك ثلاث قارورات غير مدرجة ، سعة الكبرى  10 لترات  وسعة الوسطى  7 لترات  وسعة  الصغرى 3 "
    "لترات   المطلوب هو قسمة  الزيت الموجود في القارورة الكبرى بحيث يكون  5 لترات  في القارورة "
    "الكبرى  و 5 لترات في القارورة الوسطى";
// The credit's box covers pixel rows 480 to 512 and the contact's 504 to 536. They share a strip,
// where the contact is drawn on top because its row comes earlier in the table. The help and the
// window title repeat these words in literals of their own.
constexpr const char *kCredit = "إعداد فريق القوارير";

// clang-format off
constexpr std::array<ControlDesign, 49> kControls{{
    {"Command8", -1, ControlKind::PushButton, {Role::Exit}, 1320, 7320, 1815, 495, kExit, kDefaultFont, 0, TextAlign::Centre, true, false, 13},
    {"Command7", -1, ControlKind::PushButton, {Role::StartAgain}, 9120, 7320, 1815, 495, kStartAgain, kDefaultFont, 0, TextAlign::Centre, true, false, 9},
    {"Command6", -1, ControlKind::PushButton, {.role = Role::PourButton, .flask = MiddleFlask, .into = LargestFlask, .hint = 2}, 5640, 4080, 735, 495, kIntoLargest, kDefaultFont, 0, TextAlign::Centre, true, false, 5},
    {"Command5", -1, ControlKind::PushButton, {.role = Role::PourButton, .flask = MiddleFlask, .into = SmallestFlask, .hint = 3}, 4560, 4080, 735, 495, kIntoSmallest, kDefaultFont, 0, TextAlign::Centre, true, false, 4},
    {"Command4", -1, ControlKind::PushButton, {.role = Role::PourButton, .flask = SmallestFlask, .into = MiddleFlask, .hint = 4}, 2280, 4080, 735, 495, kIntoMiddle, kDefaultFont, 0, TextAlign::Centre, true, false, 3},
    {"Command3", -1, ControlKind::PushButton, {.role = Role::PourButton, .flask = SmallestFlask, .into = LargestFlask, .hint = 5}, 3360, 4080, 735, 495, kIntoLargest, kDefaultFont, 0, TextAlign::Centre, true, false, 2},
    {"Command2", -1, ControlKind::PushButton, {.role = Role::PourButton, .flask = LargestFlask, .into = MiddleFlask, .hint = 1}, 8520, 4080, 735, 495, kIntoMiddle, kDefaultFont, 0, TextAlign::Centre, true, false, 1},
    {"Command1", -1, ControlKind::PushButton, {.role = Role::PourButton, .flask = LargestFlask, .into = SmallestFlask, .hint = 0}, 7440, 4080, 735, 495, kIntoSmallest, kDefaultFont, 0, TextAlign::Centre, true, false, 0},
    {"Label7", -1, ControlKind::Label, {Role::Success}, 4200, 4560, 2655, 975, kExcellent, {"Arial", 48, 700, 100}, kBlue, TextAlign::Centre, false, false, 16},
    {"Label6", -1, ControlKind::Label, {Role::TooManyPours}, 240, 2160, 2535, 855, kTooManyPours, {"MS Sans Serif", 12, 700, 100}, kBlue, TextAlign::Centre, false, false, 15},
    {"Label5", -1, ControlKind::Label, {Role::MoveCount}, 720, 3360, 495, 615, "0", kDefaultFont, 0, TextAlign::Right, false, false, 14},
    {"Label4", -1, ControlKind::Label, {Role::Contact}, 4560, 7560, 3495, 495, kContact, kSmallBold, kYellow, TextAlign::Right, true, false, 12},
    {"Label3", -1, ControlKind::Label, {Role::Credit}, 4560, 7200, 3495, 495, kCredit, kSmallBold, kYellow, TextAlign::Right, true, false, 11},
    {"Label2", -1, ControlKind::Label, {Role::Instructions}, 240, 5880, 11295, 855, kInstructions, kSmallBold, kBlue, TextAlign::Right, true, false, 10},
    {"Label1", 2, ControlKind::Label, {Role::Amount, SmallestFlask}, 3000, 1920, 495, 615, "0", kAmountFont, kBlue, TextAlign::Centre, true, false, 8},
    {"Label1", 1, ControlKind::Label, {Role::Amount, MiddleFlask}, 5280, 960, 495, 735, "0", kAmountFont, kYellow, TextAlign::Centre, true, false, 7},
    {"Label1", 0, ControlKind::Label, {Role::Amount, LargestFlask}, 8160, 840, 615, 735, "10", kAmountFont, kYellow, TextAlign::Centre, true, false, 6},
    {"Image6", 4, ControlKind::ImageBox, {Role::Hint}, 3120, 1080, 2415, 1005, nullptr, kDefaultFont, 0, TextAlign::Centre, false, true, -1},
    {"Image6", 3, ControlKind::ImageBox, {Role::Hint}, 3240, 960, 2220, 1035, nullptr, kDefaultFont, 0, TextAlign::Centre, false, true, -1},
    {"Image6", 2, ControlKind::ImageBox, {Role::Hint}, 5640, 1080, 2460, 765, nullptr, kDefaultFont, 0, TextAlign::Centre, false, true, -1},
    {"Image6", 1, ControlKind::ImageBox, {Role::Hint}, 5640, 960, 2520, 645, nullptr, kDefaultFont, 0, TextAlign::Centre, false, true, -1},
    {"Image4", 3, ControlKind::ImageBox, {Role::StoreEntry, SmallestFlask}, 10920, 3600, 450, 720, nullptr, kDefaultFont, 0, TextAlign::Centre, false, true, -1},
    {"Image4", 2, ControlKind::ImageBox, {Role::StoreEntry, SmallestFlask}, 10920, 3600, 450, 720, nullptr, kDefaultFont, 0, TextAlign::Centre, false, true, -1},
    {"Image4", 1, ControlKind::ImageBox, {Role::StoreEntry, SmallestFlask}, 10920, 3600, 450, 720, nullptr, kDefaultFont, 0, TextAlign::Centre, false, true, -1},
    {"Image4", 0, ControlKind::ImageBox, {Role::StoreEntry, SmallestFlask}, 10920, 3600, 450, 720, nullptr, kDefaultFont, 0, TextAlign::Centre, false, true, -1},
    {"Image3", 7, ControlKind::ImageBox, {Role::StoreEntry, MiddleFlask}, 10920, 2520, 495, 855, nullptr, kDefaultFont, 0, TextAlign::Centre, false, true, -1},
    {"Image3", 6, ControlKind::ImageBox, {Role::StoreEntry, MiddleFlask}, 10920, 2520, 495, 855, nullptr, kDefaultFont, 0, TextAlign::Centre, false, true, -1},
    {"Image3", 5, ControlKind::ImageBox, {Role::StoreEntry, MiddleFlask}, 10920, 2520, 495, 855, nullptr, kDefaultFont, 0, TextAlign::Centre, false, true, -1},
    {"Image3", 4, ControlKind::ImageBox, {Role::StoreEntry, MiddleFlask}, 10920, 2520, 495, 855, nullptr, kDefaultFont, 0, TextAlign::Centre, false, true, -1},
    {"Image3", 3, ControlKind::ImageBox, {Role::StoreEntry, MiddleFlask}, 10920, 2520, 495, 855, nullptr, kDefaultFont, 0, TextAlign::Centre, false, true, -1},
    {"Image3", 2, ControlKind::ImageBox, {Role::StoreEntry, MiddleFlask}, 10920, 2520, 495, 855, nullptr, kDefaultFont, 0, TextAlign::Centre, false, true, -1},
    {"Image3", 1, ControlKind::ImageBox, {Role::StoreEntry, MiddleFlask}, 10920, 2520, 495, 855, nullptr, kDefaultFont, 0, TextAlign::Centre, false, true, -1},
    {"Image3", 0, ControlKind::ImageBox, {Role::StoreEntry, MiddleFlask}, 10920, 2520, 495, 855, nullptr, kDefaultFont, 0, TextAlign::Centre, false, true, -1},
    {"Image2", 10, ControlKind::ImageBox, {Role::StoreEntry, LargestFlask}, 10920, 1440, 495, 825, nullptr, kDefaultFont, 0, TextAlign::Centre, false, true, -1},
    {"Image2", 9, ControlKind::ImageBox, {Role::StoreEntry, LargestFlask}, 10920, 1440, 495, 825, nullptr, kDefaultFont, 0, TextAlign::Centre, false, true, -1},
    {"Image2", 8, ControlKind::ImageBox, {Role::StoreEntry, LargestFlask}, 10920, 1440, 495, 825, nullptr, kDefaultFont, 0, TextAlign::Centre, false, true, -1},
    {"Image2", 7, ControlKind::ImageBox, {Role::StoreEntry, LargestFlask}, 10920, 1440, 495, 825, nullptr, kDefaultFont, 0, TextAlign::Centre, false, true, -1},
    {"Image2", 6, ControlKind::ImageBox, {Role::StoreEntry, LargestFlask}, 10920, 1440, 495, 825, nullptr, kDefaultFont, 0, TextAlign::Centre, false, true, -1},
    {"Image2", 5, ControlKind::ImageBox, {Role::StoreEntry, LargestFlask}, 10920, 1440, 495, 825, nullptr, kDefaultFont, 0, TextAlign::Centre, false, true, -1},
    {"Image2", 4, ControlKind::ImageBox, {Role::StoreEntry, LargestFlask}, 10920, 1440, 495, 825, nullptr, kDefaultFont, 0, TextAlign::Centre, false, true, -1},
    {"Image2", 3, ControlKind::ImageBox, {Role::StoreEntry, LargestFlask}, 10920, 1440, 495, 825, nullptr, kDefaultFont, 0, TextAlign::Centre, false, true, -1},
    {"Image2", 2, ControlKind::ImageBox, {Role::StoreEntry, LargestFlask}, 10920, 1440, 495, 825, nullptr, kDefaultFont, 0, TextAlign::Centre, false, true, -1},
    {"Image2", 1, ControlKind::ImageBox, {Role::StoreEntry, LargestFlask}, 10920, 1440, 495, 825, nullptr, kDefaultFont, 0, TextAlign::Centre, false, true, -1},
    {"Image2", 0, ControlKind::ImageBox, {Role::StoreEntry, LargestFlask}, 10920, 1440, 495, 825, nullptr, kDefaultFont, 0, TextAlign::Centre, false, true, -1},
    {"Image1", 2, ControlKind::ImageBox, {Role::FlaskPicture, SmallestFlask}, 2880, 2400, 810, 1560, nullptr, kDefaultFont, 0, TextAlign::Centre, true, false, -1},
    {"Image1", 1, ControlKind::ImageBox, {Role::FlaskPicture, MiddleFlask}, 4920, 1920, 1155, 2145, nullptr, kDefaultFont, 0, TextAlign::Centre, true, false, -1},
    {"Image1", 0, ControlKind::ImageBox, {Role::FlaskPicture, LargestFlask}, 7560, 1560, 1335, 2475, nullptr, kDefaultFont, 0, TextAlign::Centre, true, false, -1},
    {"Image6", 5, ControlKind::ImageBox, {Role::Hint}, 3120, 360, 5280, 1260, nullptr, kDefaultFont, 0, TextAlign::Centre, false, true, -1},
    {"Image6", 0, ControlKind::ImageBox, {Role::Hint}, 3120, 360, 5280, 1140, nullptr, kDefaultFont, 0, TextAlign::Centre, false, true, -1},
}};
// clang-format on

} // namespace

// The array's size is written out, so it must change with the rows: one row too many does not
// compile, while one too few leaves a zeroed row whose null name designName cannot turn into a
// string.
std::span<const ControlDesign> controlTable()
{
    // The span only views the array; nothing is copied, and the order seen by callers is the
    // stacking order.
    return kControls;
}

// Chooses the size by whether a face is named, not by whether the points are zero.
int pixelSize(const FontDesign &font)
{
    // 96/72 turns points into pixels: 9 gives 12, 14.25 gives 19 and 48 gives 64. lround takes any
    // fraction to the nearest whole pixel, where a plain cast would cut it off.
    return int(std::lround((font.designFace ? font.points : kDefaultPoints) * 96.0 / 72.0));
}

std::string ControlDesign::designName() const
{
    // Index 0 is a real array member, so only negative values mean no index: Label1 with 0 gives
    // "Label1(0)", Label7 with -1 gives "Label7". The name is made a std::string first because
    // adding a character to a bare pointer would move the pointer instead.
    return index < 0 ? std::string(name) : std::string(name) + '(' + std::to_string(index) + ')';
}

const ControlDesign &controlDesign(std::string_view designName)
{
    // Built once, on the first call. The map owns its key strings, since designName returns
    // temporaries, but only points at the rows. std::less<> lets find compare a string_view
    // directly, without making a std::string for each lookup.
    static const std::map<std::string, const ControlDesign *, std::less<>> byName = [] {
        std::map<std::string, const ControlDesign *, std::less<>> map;
        // The loop variable must stay a reference, because its address is stored; a copy would be
        // gone after each turn. emplace keeps the first of two equal names, so every row needs its
        // own name and index pair.
        for (const ControlDesign &design : kControls)
            map.emplace(design.designName(), &design);
        return map;
    }();
    // The match is on the full name: "Label1(0)" is found, plain "Label1" is not.
    const auto found = byName.find(designName);
    // Callers must pass a name the table has, because the next line reads through the iterator
    // without another test.
    assert(found != byName.end());
    return *found->second;
}

// The flask is compared for every role. Rows whose role has no flask hold the default
// LargestFlask, which is why the argument's default finds them; passing another flask with
// Role::Exit would match nothing.
const ControlDesign &controlWithRole(Role role, FlaskIndex flask)
{
    // When several rows fit, the topmost wins. StoreEntry with LargestFlask gives Image2(10), Hint
    // gives Image6(4), and PourButton with LargestFlask gives Command2. To reach a particular
    // entry, use controlDesign with its full name.
    for (const ControlDesign &design : kControls)
        if (design.role.role == role && design.role.flask == flask)
            return design;
    // The string is there only to appear in the assertion's message; false decides the result.
    assert(false && "no such control");
    // With assertions compiled out, the first row, the exit button, is returned so that the
    // reference still names a real control.
    return kControls.front();
}

// Both ends are needed, since each flask has two buttons. The table has one button for each
// ordered pair of different flasks, six in all, and none for a flask into itself.
const ControlDesign &pourButtonDesign(FlaskIndex source, FlaskIndex destination)
{
    // The role is tested too because every row has a flask and an into, by default LargestFlask,
    // whether or not it is a pour. For example, middle into largest gives Command6, whose hint is
    // 2.
    for (const ControlDesign &design : kControls)
        if (design.role.role == Role::PourButton && design.role.flask == source &&
            design.role.into == destination)
            return design;
    assert(false && "no such pour");
    // The same fallback as in controlWithRole: a real row, though not a pour button.
    return kControls.front();
}
