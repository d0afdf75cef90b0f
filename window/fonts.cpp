// Mapping of the design's fonts onto the face the window draws with.
#include "fonts.h"

#include <cmath>

QFont fontFor(const FontSpec &spec)
{
    QFont font;
    // The Arabic face has no Latin letters; name the Latin face too, so the
    // address and the digits never depend on whatever fallback is installed.
    font.setFamilies({QString::fromLatin1(kArabicFace), QString::fromLatin1(kLatinFace)});
    font.setStyleHint(QFont::SansSerif);
    const double points = spec.designFace ? spec.points : kDefaultPoints;
    font.setPixelSize(int(std::lround(points * 96.0 / 72.0)));
    font.setWeight(spec.weight >= 700 ? QFont::Bold : QFont::Normal);
    if (spec.condensedPercent != 100)
        font.setStretch(spec.condensedPercent);
    return font;
}
