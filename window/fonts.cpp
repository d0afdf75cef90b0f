// Mapping of the design's fonts onto the face the window draws with.
#include "fonts.h"

#include <cmath>

QFont fontFor(const FontDesign &design)
{
    QFont font;
    // The Arabic face has no Latin letters; name the Latin face too, so the
    // address and the digits never depend on whatever fallback is installed.
    font.setFamilies({QString::fromLatin1(kArabicFace), QString::fromLatin1(kLatinFace)});
    font.setStyleHint(QFont::SansSerif);
    const double points = design.designFace ? design.points : kDefaultPoints;
    font.setPixelSize(int(std::lround(points * 96.0 / 72.0)));
    font.setWeight(design.weight >= 700 ? QFont::Bold : QFont::Normal);
    if (design.condensedPercent != 100)
        font.setStretch(design.condensedPercent);
    return font;
}
