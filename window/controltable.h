// The window's design as data: every control's role in the game, its
// rectangle, text, font, colours, alignment, visibility, drawing mode and
// place in the tab order, in stacking order. This table is the one place
// where a role meets its design name (Command1..8, Label1(0)..Label7,
// Image1..Image6, the window frmbrimol2).
#pragma once

#include "flaskamounts.h"

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>

#include <span>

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
inline constexpr QSize kClientSize{kClientWidthTwips / kTwipsPerPixel,
                                   kClientHeightTwips / kTwipsPerPixel};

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

struct ControlDesign {
    const char *name;
    int index; // -1 outside a control array
    ControlKind kind;
    RoleDesign role;
    int left, top, width, height; // twips
    const char *text;             // UTF-8; nullptr for image boxes
    FontDesign font;
    QRgb textColour;
    TextAlign align;
    bool visible;
    bool stretch;
    int tabIndex; // the buttons take focus in this order; -1 for image boxes

    QRect pixelRect() const
    {
        return QRect(pixelsFromTwips(left), pixelsFromTwips(top), pixelsFromTwips(width),
                     pixelsFromTwips(height));
    }
    // "Label1(0)", "Command7", ...
    QString objectName() const
    {
        return index < 0 ? QString::fromLatin1(name)
                         : QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
    }
};

// From the top of the stacking order to the bottom: where two shown controls
// overlap, the earlier one is drawn over the later one.
std::span<const ControlDesign> controlTable();
const ControlDesign &controlDesign(const QString &objectName);
// The first row with this role (and flask, for the roles that have one).
const ControlDesign &controlWithRole(Role role, FlaskIndex flask = LargestFlask);
// The pour button that pours source into destination.
const ControlDesign &pourButtonDesign(FlaskIndex source, FlaskIndex destination);

// The window's own design name, its objectName.
inline constexpr const char *kWindowDesignName = "frmbrimol2";
// Texts that belong to the window rather than to a control.
extern const char *const kWindowTitle;
inline constexpr QRgb kButtonFace = qRgb(192, 192, 192);
// The window's own colour, seen below and beside the background picture.
inline constexpr QRgb kWindowColour = qRgb(1, 0, 66);
