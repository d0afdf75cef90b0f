// Shared text layout settings for labels and buttons.
#include "righttoleft.h"

#include <QGlyphRun>
#include <QTextLayout>

void wrapRightToLeft(QTextLayout &layout, Qt::Alignment alignment)
{
    QTextOption option(alignment);
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
}

QRectF inkBounds(const QTextLayout &layout)
{
    // Starts null, which a union ignores, so the origin is not pulled into the bounds; a layout
    // that has no glyphs returns this null rectangle.
    QRectF ink;
    for (const QGlyphRun &run : layout.glyphRuns())
        ink |= run.boundingRect();
    return ink;
}
