// The faces the window draws with. The design names Windows faces that do
// not exist here; every text goes to one Arabic face with compact lines.
#pragma once

#include "controltable.h"

#include <QFont>

// Noto Naskh Arabic UI (Debian's fonts-noto-ui-core): its line spacing is
// the tightest of the Arabic faces on the system, which lets the
// instructions and the message keep to their boxes.
inline constexpr const char *kArabicFace = "Noto Naskh Arabic UI";
// DejaVu Sans (Debian's fonts-dejavu-core) for the Latin letters.
inline constexpr const char *kLatinFace = "DejaVu Sans";
// The window's default font, used by the push buttons.
inline constexpr double kDefaultPoints = 9;

// Pixel-sized, so the 96-dpi design holds on any screen.
QFont fontFor(const FontDesign &design);
