// The faces the window draws with. The design names Windows faces that do
// not exist here. Every text is set in two installed faces, each QFont
// naming exactly one family: its Latin letters, digits and ASCII signs in
// the Latin face, everything else in the Arabic face. Each face has every
// character given to it, so Qt never searches for a fallback face.
#pragma once

#include "controltable.h"

#include <QFont>

class QTextLayout;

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

// A control's font: the Arabic face at the design's size, weight and width,
// pixel-sized so that the 96-dpi design holds on any screen.
QFont fontFor(const FontDesign &design);

// Gives the Latin letters, digits and ASCII signs of the layout's text the
// Latin face at the size and weight of the layout's font, never condensed.
// Call before laying out.
void setLatinRuns(QTextLayout &layout);

// The families of the faces a laid-out text is drawn with, sorted.
QStringList familiesOf(const QTextLayout &layout);
