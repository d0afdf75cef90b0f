// The page's arrangements; see pagelayout.h.
#include "pagelayout.h"

#include <algorithm>

namespace {

// The play area a phone shows: the designed window's columns of the
// flasks, their arrows and pour buttons, from just above the arrows.
constexpr int kPlayLeft = 136;
constexpr int kPlayTop = 16;
constexpr int kPlayWidth = 496;

// A pour button on a phone: two lines of a caption that stays at least
// kTouchCaptionPixels high at the smallest scale a phone draws it, on a
// face that is a finger's width; centred on its designed place.
constexpr int kPhoneButtonWidth = 66;
constexpr int kPhoneButtonHeight = 60;
constexpr int kPhoneButtonTop = 268 - kPlayTop;
constexpr int kPhoneCaptionPixels = 17;

// Below the pour buttons: the band of the success word and the message
// (never shown together), then the instructions on a panel of their own,
// start-again and exit, and the credit.
constexpr int kMargin = 8;
constexpr int kBandTop = kPhoneButtonTop + kPhoneButtonHeight + 6;
constexpr int kBandHeight = 65;
constexpr int kInstructionsHeight = 124;
// The column beside the play area on a phone held sideways.
constexpr int kSideWidth = 300;
constexpr int kSideInstructionsHeight = 176;
constexpr int kLineHeight = 26;

bool inPlayArea(Role role)
{
    switch (role) {
    case Role::FlaskPicture:
    case Role::Amount:
    case Role::Hint:
    case Role::MoveCount:
        return true;
    default:
        return false;
    }
}

// The play area's controls where a phone draws them, its left edge at
// left: the pour buttons larger, the rest as designed.
void placePlayArea(std::vector<Placement> &placements, int left)
{
    const auto table = controlTable();
    for (int index = 0; index < int(table.size()); ++index) {
        const ControlDesign &design = table[index];
        const PixelRect r = design.pixelRect();
        if (inPlayArea(design.role.role))
            placements.push_back(
                {index, {r.x - kPlayLeft + left, r.y - kPlayTop, r.width, r.height}});
        else if (design.role.role == Role::PourButton)
            placements.push_back({index,
                                  {r.x + r.width / 2 - kPhoneButtonWidth / 2 - kPlayLeft + left,
                                   kPhoneButtonTop, kPhoneButtonWidth, kPhoneButtonHeight},
                                  kPhoneCaptionPixels});
    }
}

int indexOf(Role role)
{
    return int(&controlWithRole(role) - controlTable().data());
}

// The success word and the message in one band across [left, left+width).
void placeBand(std::vector<Placement> &placements, int left, int width)
{
    const PixelRect success = controlWithRole(Role::Success).pixelRect();
    placements.push_back(
        {indexOf(Role::Success),
         {left + (width - success.width) / 2, kBandTop, success.width, success.height}});
    placements.push_back({indexOf(Role::TooManyPours),
                          {left + kMargin, kBandTop, width - 2 * kMargin, kBandHeight},
                          0,
                          true});
}

// Instructions, start-again and exit side by side, credit and contact, down
// a column of the given width from top; returns the bottom.
int placeColumn(std::vector<Placement> &placements, int left, int width, int top,
                int instructionsHeight)
{
    const int inner = width - 2 * kMargin;
    placements.push_back({indexOf(Role::Instructions),
                          {left + kMargin, top, inner, instructionsHeight},
                          0,
                          false,
                          true});
    top += instructionsHeight + 10;
    const int buttonWidth = (inner - 2 * kMargin) / 2;
    placements.push_back(
        {indexOf(Role::StartAgain),
         {left + width - kMargin - buttonWidth, top, buttonWidth, kPhoneButtonHeight},
         kPhoneCaptionPixels});
    placements.push_back({indexOf(Role::Exit),
                          {left + kMargin, top, buttonWidth, kPhoneButtonHeight},
                          kPhoneCaptionPixels});
    top += kPhoneButtonHeight + 10;
    for (const Role role : {Role::Credit, Role::Contact}) {
        placements.push_back({indexOf(role), {left + kMargin, top, inner, kLineHeight}, 0, true});
        top += kLineHeight;
    }
    return top + kMargin;
}

PixelRect placeOf(const Arrangement &arrangement, Role role)
{
    const int control = indexOf(role);
    for (const Placement &place : arrangement.placements)
        if (place.control == control)
            return place.rect;
    return {};
}

Arrangement designed()
{
    Arrangement designed{"designed",
                         kClientWidth,
                         kClientHeight,
                         0,
                         0,
                         0,
                         controlWithRole(Role::StartAgain).pixelRect(),
                         {}};
    const auto table = controlTable();
    for (int index = 0; index < int(table.size()); ++index)
        if (table[index].role.role != Role::StoreEntry)
            designed.placements.push_back({index, table[index].pixelRect()});
    return designed;
}

Arrangement upright()
{
    Arrangement upright{"upright", kPlayWidth, 0, -kPlayLeft, -kPlayTop, 0, {}, {}};
    placePlayArea(upright.placements, 0);
    placeBand(upright.placements, 0, kPlayWidth);
    upright.height = placeColumn(upright.placements, 0, kPlayWidth, kBandTop + kBandHeight + 6,
                                 kInstructionsHeight);
    upright.adviceAbove = placeOf(upright, Role::StartAgain);
    return upright;
}

Arrangement sideways()
{
    // The background's bands behind the play area only: the column beside
    // it keeps the window's colour.
    Arrangement sideways{"sideways",
                         kSideWidth + kPlayWidth,
                         kBandTop + kBandHeight + kMargin,
                         kSideWidth - kPlayLeft,
                         -kPlayTop,
                         kPlayLeft,
                         {},
                         {}};
    placePlayArea(sideways.placements, kSideWidth);
    placeBand(sideways.placements, kSideWidth, kPlayWidth);
    const int bottom =
        placeColumn(sideways.placements, 0, kSideWidth, kMargin, kSideInstructionsHeight);
    sideways.height = std::max(sideways.height, bottom);
    sideways.adviceAbove = placeOf(sideways, Role::StartAgain);
    return sideways;
}

std::string px(int pixels)
{
    return std::to_string(pixels) + "px";
}

} // namespace

const std::vector<Arrangement> &arrangements()
{
    static const std::vector<Arrangement> all{designed(), upright(), sideways()};
    return all;
}

double leastTouchScale()
{
    return double(kTouchCaptionPixels) / pixelSize(controlWithRole(Role::StartAgain).font);
}

std::string arrangementStyle(const Arrangement &a)
{
    const std::string under = std::string(".") + a.name + " ";
    // The stage takes the window's room at the screen's scale (--scale, set
    // by arrange()).
    std::string css = under + ".stage{width:calc(" + px(a.width) + " * var(--scale));height:calc(" +
                      px(a.height) + " * var(--scale))}\n";
    css += under + ".window{width:" + px(a.width) + ";height:" + px(a.height) + "}\n";
    css += under + ".background{left:" + px(a.backgroundX) + ";top:" + px(a.backgroundY) +
           ";clip-path:inset(0 0 0 " + px(a.backgroundCut) + ")}\n";
    css += under + ".advice{right:" + px(a.width - a.adviceAbove.x - a.adviceAbove.width) +
           ";bottom:" + px(a.height - a.adviceAbove.y + kMargin) + "}\n";
    for (const Placement &place : a.placements) {
        const ControlDesign &design = controlTable()[place.control];
        css += under + "[data-control=\"" + std::to_string(place.control) +
               "\"]{left:" + px(place.rect.x) + ";top:" + px(place.rect.y);
        css += ";width:" + px(place.rect.width) + ";height:" + px(place.rect.height);
        if (design.text) {
            css += ";font-size:" + px(place.fontPixels ? place.fontPixels : pixelSize(design.font));
            css += std::string(";text-align:") +
                   (design.align == TextAlign::Right && !place.centred ? "right" : "center");
        }
        // Off the designed window's light band, the instructions have a
        // light panel of their own.
        if (place.panel)
            css += ";background:#e8e8f0;border-radius:6px;padding:4px 8px";
        css += "}\n";
    }
    return css;
}

std::string pageStyle()
{
    // The button bar's height is fixed, so that arrange() knows the room
    // below it without laying the page out.
    return ".tools{height:" + px(kToolsHeight) + "}\n";
}
