// The page's arrangements; see pagelayout.h.
#include "pagelayout.h"

#include <algorithm>

namespace {

// The play area a phone shows: the designed window's columns of the
// flasks, their arrows and pour buttons, from just above the arrows.
constexpr int kPlayLeft = 136;
constexpr int kPlayTop = 16;
constexpr int kPlayWidth = 496;

// The smallest phone held upright draws the play area across its width;
// a size in CSS pixels there is this many of the arrangement's pixels.
constexpr int atSmallestPhone(int cssPixels)
{
    return (cssPixels * kPlayWidth + kSmallestPhoneWidth - 1) / kSmallestPhoneWidth;
}

// A button on a phone: a finger's width square, with two lines of a
// caption as large as a phone's least text. The pour buttons stand where
// the designed ones do, each pair under its flask moved apart so that the
// larger faces keep a gap between them.
constexpr int kPhoneButtonSide = atSmallestPhone(kFingerPixels);
constexpr int kPhoneTextPixels = atSmallestPhone(kTouchCaptionPixels);
constexpr int kPhoneButtonTop = 272 - kPlayTop;
constexpr int kPairGap = 6;

// Below the pour buttons: the band of the success word and the message
// (never shown together); then the instructions on a panel of their own,
// start-again and exit, the credit and contact, and the room for the
// hint's words, which may be shown with either of the band's texts.
constexpr int kMargin = 8;
constexpr int kGap = 6;
constexpr int kBandTop = kPhoneButtonTop + kPhoneButtonSide + kGap;
constexpr int kBandHeight = 65;
constexpr int kBandBottom = kBandTop + kBandHeight;
constexpr int kInstructionsHeight = 124;
// Two lines of the longest words a hint has, across the play area's width.
constexpr int kUprightAdviceHeight = 60;
// The column beside the play area on a phone held sideways: as wide as
// lets the instructions keep to five lines and the hint's words to three
// below them, above start-again and exit, which stand in the pour buttons'
// row, in the height the play area takes.
constexpr int kSideWidth = 340;
constexpr int kSideInstructionsHeight = 140;
constexpr int kLineHeight = 26;
// The designed window's tooltip, as the desktop draws it.
constexpr int kDesignedAdvicePixels = 16;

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
        if (inPlayArea(design.role.role)) {
            placements.push_back(
                {index, {r.x - kPlayLeft + left, r.y - kPlayTop, r.width, r.height}});
        } else if (design.role.role == Role::PourButton) {
            // The pair's other button pours from the same flask into the third.
            const PixelRect other =
                pourButtonDesign(design.role.flask,
                                 FlaskIndex(3 - design.role.flask - design.role.into))
                    .pixelRect();
            const int centre =
                (std::min(r.x, other.x) + std::max(r.x + r.width, other.x + other.width)) / 2 -
                kPlayLeft + left;
            const int x =
                r.x < other.x ? centre - kPairGap / 2 - kPhoneButtonSide : centre + kPairGap / 2;
            placements.push_back({index,
                                  {x, kPhoneButtonTop, kPhoneButtonSide, kPhoneButtonSide},
                                  kPhoneTextPixels});
        }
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
                          kPhoneTextPixels,
                          true});
}

// The instructions on a panel of their own, across a column of the given
// width from top; returns the panel's bottom.
int placeInstructions(std::vector<Placement> &placements, int left, int width, int top, int height)
{
    placements.push_back({indexOf(Role::Instructions),
                          {left + kMargin, top, width - 2 * kMargin, height},
                          0,
                          false,
                          true});
    return top + height;
}

// Start-again and exit side by side, then the credit and contact, down a
// column of the given width from top; returns where the column ends.
int placeButtonsAndCredit(std::vector<Placement> &placements, int left, int width, int top)
{
    const int inner = width - 2 * kMargin;
    const int buttonWidth = (inner - 2 * kMargin) / 2;
    placements.push_back(
        {indexOf(Role::StartAgain),
         {left + width - kMargin - buttonWidth, top, buttonWidth, kPhoneButtonSide},
         kPhoneTextPixels});
    placements.push_back({indexOf(Role::Exit),
                          {left + kMargin, top, buttonWidth, kPhoneButtonSide},
                          kPhoneTextPixels});
    top += kPhoneButtonSide + 10;
    for (const Role role : {Role::Credit, Role::Contact}) {
        placements.push_back({indexOf(role), {left + kMargin, top, inner, kLineHeight}, 0, true});
        top += kLineHeight;
    }
    return top;
}

Arrangement designed()
{
    // The tooltip stands above start-again, flush with its right edge, in
    // the window's bare band between the instructions and the credit.
    const PixelRect instructions = controlWithRole(Role::Instructions).pixelRect();
    const PixelRect startAgain = controlWithRole(Role::StartAgain).pixelRect();
    const int adviceTop = instructions.y + instructions.height;
    const PixelRect adviceRoom{instructions.x, adviceTop,
                               startAgain.x + startAgain.width - instructions.x,
                               startAgain.y - kMargin - adviceTop};
    Arrangement designed{"designed",
                         kClientWidth,
                         kClientHeight,
                         0,
                         0,
                         0,
                         {adviceRoom, kDesignedAdvicePixels, false},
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
    const int instructionsBottom = placeInstructions(upright.placements, 0, kPlayWidth,
                                                     kBandBottom + kGap, kInstructionsHeight);
    const int adviceTop =
        placeButtonsAndCredit(upright.placements, 0, kPlayWidth, instructionsBottom + 10) + kGap;
    upright.advice = {{kMargin, adviceTop, kPlayWidth - 2 * kMargin, kUprightAdviceHeight},
                      kPhoneTextPixels,
                      true};
    upright.height = adviceTop + kUprightAdviceHeight + kMargin;
    return upright;
}

Arrangement sideways()
{
    // The background's bands behind the play area only: the column beside
    // it keeps the window's colour.
    Arrangement sideways{"sideways",
                         kSideWidth + kPlayWidth,
                         kBandBottom + kMargin,
                         kSideWidth - kPlayLeft,
                         -kPlayTop,
                         kPlayLeft,
                         {},
                         {}};
    placePlayArea(sideways.placements, kSideWidth);
    placeBand(sideways.placements, kSideWidth, kPlayWidth);
    // Start-again and exit stand in one row with the pour buttons, so that
    // the arrow keys go across from one to the other; the hint's words have
    // the room between them and the instructions.
    const int adviceTop =
        placeInstructions(sideways.placements, 0, kSideWidth, kMargin, kSideInstructionsHeight) +
        kGap;
    const int bottom = placeButtonsAndCredit(sideways.placements, 0, kSideWidth, kPhoneButtonTop);
    sideways.height = std::max(sideways.height, bottom + kMargin);
    sideways.advice = {
        {kMargin, adviceTop, kSideWidth - 2 * kMargin, kPhoneButtonTop - kGap - adviceTop},
        kPhoneTextPixels,
        true};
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
    const PixelRect room = a.advice.room;
    css += under + ".advice{right:" + px(a.width - room.x - room.width) +
           ";max-width:" + px(room.width) + ";font-size:" + px(a.advice.fontPixels) +
           (a.advice.wraps ? ";top:" + px(room.y) + ";white-space:normal"
                           : ";bottom:" + px(a.height - room.y - room.height)) +
           "}\n";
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
