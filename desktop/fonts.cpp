// Mapping of the design's fonts onto the two faces the window draws with.
#include "fonts.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>

QFont fontFor(const FontDesign &design)
{
    QFont font(QString::fromLatin1(kArabicFace));
    font.setPixelSize(pixelSize(design));
    font.setWeight(design.weight >= 700 ? QFont::Bold : QFont::Normal);
    if (design.condensedPercent != 100)
        font.setStretch(design.condensedPercent);
    return font;
}

namespace {

// Spaces stay with the Arabic face: they separate Arabic words, and the
// Latin texts here have none.
bool isLatin(QChar c)
{
    return c.script() == QChar::Script_Latin || (c.unicode() < 0x80 && c.isPrint() && !c.isSpace());
}

} // namespace

void setLatinRuns(QTextLayout &layout)
{
    const QString text = layout.text();
    QTextCharFormat latin;
    QFont face = layout.font();
    face.setFamilies({QString::fromLatin1(kLatinFace)});
    // Condensing narrows only the Arabic face, which runs wider than the
    // design's; the Latin face keeps Arial's widths (and shares its font
    // engine with the other texts of that size).
    face.setStretch(QFont::Unstretched);
    latin.setFont(face);
    QList<QTextLayout::FormatRange> runs;
    for (int i = 0; i < text.size();) {
        if (!isLatin(text[i])) {
            ++i;
            continue;
        }
        const int start = i;
        while (i < text.size() && isLatin(text[i]))
            ++i;
        runs.append({start, i - start, latin});
    }
    layout.setFormats(runs);
}

QStringList familiesOf(const QTextLayout &layout)
{
    QStringList families;
    for (const QGlyphRun &run : layout.glyphRuns())
        if (!families.contains(run.rawFont().familyName()))
            families << run.rawFont().familyName();
    families.sort();
    return families;
}
