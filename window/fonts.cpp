// Mapping of the design's fonts onto the face the window draws with.
#include "fonts.h"

#include <cmath>

QFont fontFor(const FontSpec &spec)
{
    QFont font;
    font.setFamilies({QString::fromLatin1(kArabicFace)});
    font.setStyleHint(QFont::SansSerif);
    const double points = spec.designFace ? spec.points : kDefaultPoints;
    font.setPixelSize(int(std::lround(points * 96.0 / 72.0)));
    font.setWeight(spec.weight >= 700 ? QFont::Bold : QFont::Normal);
    if (spec.condensedPercent != 100)
        font.setStretch(spec.condensedPercent);
    return font;
}
