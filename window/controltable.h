// The window's design as data: every control's rectangle, text, font,
// colours, alignment, visibility and drawing mode, in stacking order.
#pragma once

#include <QColor>
#include <QRect>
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
    int left, top, width, height; // twips
    const char *text;             // UTF-8; nullptr for image boxes
    FontDesign font;
    QRgb textColour;
    TextAlign align;
    bool visible;
    bool stretch;
    int tabIndex; // -1 for image boxes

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

// Texts that belong to the window rather than to a control.
extern const char *const kWindowTitle;
inline constexpr QRgb kButtonFace = qRgb(192, 192, 192);
// The window's own colour, seen below and beside the background picture.
inline constexpr QRgb kWindowColour = qRgb(1, 0, 66);
