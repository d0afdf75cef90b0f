// The faces the window draws with (kArabicFace and kLatinFace, named in the
// design). Each QFont names exactly one family, and each face has every
// character given to it, so Qt never searches for a fallback face.
#pragma once

#include "designedge.h"

#include <QFont>

class QTextLayout;

// A control's font: the Arabic face at the design's size, weight and width,
// pixel-sized so that the 96-dpi design holds on any screen.
QFont fontFor(const FontDesign &design);

// Gives the Latin letters, digits and ASCII signs of the layout's text the
// Latin face at the size and weight of the layout's font, never condensed.
// Call before laying out.
void setLatinRuns(QTextLayout &layout);

// The families of the faces a laid-out text is drawn with, sorted.
QStringList familiesOf(const QTextLayout &layout);
