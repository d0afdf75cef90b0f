// The window's design as data: every control's role in the game, its
// rectangle, text, font, colours, alignment, visibility, drawing mode and
// place in the tab order, in stacking order. This table is the one place
// where a role meets its design name (Command1..8, Label1(0)..Label7,
// Image1..Image6, the window frmbrimol2). Plain C++: the desktop window and
// the browser edition both read it, each converting at its own edge
// (window/designedge.h for Qt).
#pragma once

#include "flaskamounts.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

enum class ControlKind { PushButton, Label, ImageBox };
enum class TextAlign { Right, Centre };

// The layout is designed in twips at 15 twips per pixel.
inline constexpr int kTwipsPerPixel = 15;
constexpr int pixelsFromTwips(int twips)
{
    return twips / kTwipsPerPixel;
}

inline constexpr int kClientWidthTwips = 11880;
inline constexpr int kClientHeightTwips = 8490;
inline constexpr int kClientWidth = kClientWidthTwips / kTwipsPerPixel;
inline constexpr int kClientHeight = kClientHeightTwips / kTwipsPerPixel;

// A colour as 0xAARRGGBB, the layout Qt's QRgb also has.
using Rgb = std::uint32_t;
constexpr Rgb rgb(int red, int green, int blue)
{
    return 0xff000000u | Rgb(red) << 16 | Rgb(green) << 8 | Rgb(blue);
}

// A rectangle in window pixels.
struct PixelRect {
    int x, y, width, height;
    // The last row and column inside, and the centre, rounded as Qt rounds.
    constexpr int right() const { return x + width - 1; }
    constexpr int bottom() const { return y + height - 1; }
    constexpr int centreX() const { return (x + right()) / 2; }
    constexpr int centreY() const { return (y + bottom()) / 2; }
    friend constexpr bool operator==(const PixelRect &, const PixelRect &) = default;
};

// Every text is set in two faces: its Latin letters, digits and ASCII signs
// in the Latin face, everything else in the Arabic face. The design names
// Windows faces; these are the faces both editions draw with.
// Noto Naskh Arabic UI (Debian's fonts-noto-ui-core): its line spacing is
// the tightest of the Arabic faces on the system, which lets the
// instructions and the message keep to their boxes. It has no Latin
// letters.
inline constexpr const char *kArabicFace = "Noto Naskh Arabic UI";
// Liberation Sans (Debian's fonts-liberation2): metric-compatible with the
// design's Arial, so the amounts and the address take the room the design
// gave them.
inline constexpr const char *kLatinFace = "Liberation Sans";
// The window's default font, used by the push buttons.
inline constexpr double kDefaultPoints = 9;

// What a control is in the game.
enum class Role {
    PourButton,   // pours flask into into; shows the pour hint numbered hint
    StartAgain,   // the start-again button
    Exit,         // the exit button
    Amount,       // the amount of flask, as a number over its picture
    MoveCount,    // the move count; never shown
    TooManyPours, // the message when the move limit restarts the puzzle
    Success,      // the success word
    Instructions, // the puzzle's task
    Credit,       // who made the game
    Contact,      // where to write
    FlaskPicture, // the displayed picture of flask
    StoreEntry,   // flask's picture store, entry index (the amount it shows)
    Hint,         // the pour hint numbered index
};

struct RoleDesign {
    Role role;
    FlaskIndex flask = LargestFlask; // the flask it belongs to, or a pour's source
    FlaskIndex into = LargestFlask;  // a pour's destination
    int hint = -1;                   // a pour button's hint
};

struct FontDesign {
    const char *designFace; // nullptr: the window's default font
    double points;
    int weight;           // 400 normal, 700 bold
    int condensedPercent; // 100 unless the text must be narrowed to fit its box
};

// The font's size in pixels: its points at 96 pixels to the inch, the
// design's screen.
int pixelSize(const FontDesign &font);

struct ControlDesign {
    const char *name;
    int index; // -1 outside a control array
    ControlKind kind;
    RoleDesign role;
    int left, top, width, height; // twips
    const char *text;             // UTF-8; nullptr for image boxes
    FontDesign font;
    Rgb textColour; // 0: the window's default, on an opaque background
    TextAlign align;
    bool visible;
    bool stretch;
    int tabIndex; // the buttons take focus in this order; -1 for image boxes

    constexpr PixelRect pixelRect() const
    {
        return {pixelsFromTwips(left), pixelsFromTwips(top), pixelsFromTwips(width),
                pixelsFromTwips(height)};
    }
    // "Label1(0)", "Command7", ...
    std::string designName() const;
};

// From the top of the stacking order to the bottom: where two shown controls
// overlap, the earlier one is drawn over the later one.
std::span<const ControlDesign> controlTable();
// Precondition: a design name the table has.
const ControlDesign &controlDesign(std::string_view designName);
// The first row with this role (and flask, for the roles that have one).
const ControlDesign &controlWithRole(Role role, FlaskIndex flask = LargestFlask);
// The pour button that pours source into destination.
const ControlDesign &pourButtonDesign(FlaskIndex source, FlaskIndex destination);

// The window's own design name, its objectName.
inline constexpr const char *kWindowDesignName = "frmbrimol2";
// Texts that belong to the window rather than to a control.
inline constexpr const char *kWindowTitle =
    "لغز قسمة الزيت بالقوارير الثلاث      إعداد فريق القوارير";
inline constexpr Rgb kButtonFace = rgb(192, 192, 192);
// The window's own colour, seen below and beside the background picture.
inline constexpr Rgb kWindowColour = rgb(1, 0, 66);
