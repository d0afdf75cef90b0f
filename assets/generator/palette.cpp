/*
 * Expands a few anchor colours into one colour table, built on first use and shared from then on,
 * and maps drawings onto it. The table is kept with the index range of each group, so toPalette()
 * can limit its search to the wanted groups and still write indexes that are valid in the whole
 * table.
 */
#include "palette.h"

#include <QHash>

#include <array>
#include <utility>
#include <vector>

namespace art {
namespace {

struct Group {
    Shades id;
    // Colours are spread evenly between consecutive anchors, anchors
    // included, so each named colour of the art is an exact entry.
    std::vector<QRgb> anchors;
    // Entries from one anchor up to, but not including, the next: Glass, with 8 anchors and 7
    // steps, has 7 * 7 + 1 = 50 entries.
    int stepsBetween;
};

// The order here fixes the palette indexes: Glass takes 1 to 50 and Oil starts at 51, so a change
// to one group shifts those after it.
const std::array<Group, 5> &groups()
{
    static const std::array<Group, 5> table{{
        // Near-black outline through blue-grey glass up to highlight white.
        {Shades::Glass,
         {qRgb(20, 20, 24), qRgb(58, 64, 74), qRgb(104, 118, 134), qRgb(150, 166, 184),
          qRgb(184, 200, 216), qRgb(210, 222, 234), qRgb(232, 239, 246), qRgb(252, 253, 255)},
         7},
        // Oil: dark edge, the body colour 170,190,30, and glossy light tints
        // (highlights drawn over the oil stay yellow-green).
        {Shades::Oil,
         {qRgb(84, 96, 10), qRgb(120, 136, 18), qRgb(148, 166, 24), qRgb(170, 190, 30),
          qRgb(194, 210, 66), qRgb(218, 228, 122), qRgb(238, 242, 178)},
         7},
        {Shades::Green, {qRgb(0, 56, 0), qRgb(0, 78, 0), qRgb(0, 102, 0), qRgb(40, 140, 40)}, 4},
        {Shades::Blue,
         {qRgb(0, 50, 150), qRgb(0, 78, 204), qRgb(0, 102, 255), qRgb(70, 150, 255)},
         4},
        {Shades::Red, {qRgb(84, 0, 0), qRgb(118, 0, 0), qRgb(137, 0, 0), qRgb(176, 40, 40)}, 4},
    }};
    return table;
}

QRgb mix(QRgb a, QRgb b, int num, int den)
{
    // Adding den / 2 rounds to the nearest value: from 20 to 58 at 2/7 gives 219 / 7 = 31, where
    // plain division would give 30.
    auto m = [&](int x, int y) { return (x * (den - num) + y * num + den / 2) / den; };
    return qRgb(m(qRed(a), qRed(b)), m(qGreen(a), qGreen(b)), m(qBlue(a), qBlue(b)));
}

struct Built {
    QList<QRgb> colours;
    std::vector<std::pair<Shades, std::pair<int, int>>> ranges; // group -> [first, last)
};

const Built &built()
{
    static const Built b = [] {
        Built r;
        // Has to come first, as toPalette() writes a literal 0 for transparent pixels.
        r.colours.append(qRgba(0, 0, 0, 0));
        for (const Group &g : groups()) {
            const int first = int(r.colours.size());
            // Each pair leaves out its right anchor, which the next pair starts with, so no anchor
            // is doubled; the last is added after the loop.
            for (size_t i = 0; i + 1 < g.anchors.size(); ++i)
                for (int s = 0; s < g.stepsBetween; ++s)
                    r.colours.append(mix(g.anchors[i], g.anchors[i + 1], s, g.stepsBetween));
            r.colours.append(g.anchors.back());
            r.ranges.push_back({g.id, {first, int(r.colours.size())}});
        }
        // An Indexed8 pixel is one byte. The present groups make 133 entries.
        Q_ASSERT(r.colours.size() <= 256);
        return r;
    }();
    return b;
}

} // namespace

const QList<QRgb> &palette()
{
    return built().colours;
}

QImage toPalette(const QImage &drawing, std::initializer_list<Shades> wanted)
{
    const Built &b = built();
    std::vector<int> candidates;
    for (Shades s : wanted)
        for (const auto &[id, range] : b.ranges)
            if (id == s)
                for (int i = range.first; i < range.second; ++i)
                    candidates.push_back(i);

    // This format is not premultiplied, so a half-covered edge pixel is compared by its full
    // colour, not a darkened one.
    const QImage src = drawing.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_Indexed8);
    out.setColorTable(b.colours);
    out.setDotsPerMeterX(src.dotsPerMeterX());
    out.setDotsPerMeterY(src.dotsPerMeterY());

    QHash<QRgb, uchar> memo;
    for (int y = 0; y < src.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        uchar *line = out.scanLine(y);
        for (int x = 0; x < src.width(); ++x) {
            const QRgb px = in[x];
            if (qAlpha(px) < 128) {
                line[x] = 0;
                continue;
            }
            // nearestColour() ignores alpha, so pixels that differ only in coverage share one
            // remembered result.
            const QRgb key = px | 0xff000000u;
            auto it = memo.constFind(key);
            if (it == memo.constEnd()) {
                const int best = nearestColour(
                    px, std::span<const QRgb>(b.colours.constData(), b.colours.size()), candidates);
                it = memo.insert(key, uchar(best));
            }
            line[x] = *it;
        }
    }
    return out;
}

// Needs at least one candidate, each a valid index into colours.
int nearestColour(QRgb pixel, std::span<const QRgb> colours, const std::vector<int> &candidates)
{
    int best = candidates.front();
    long bestDistance = -1;
    for (int i : candidates) {
        const QRgb c = colours[i];
        const long dr = qRed(c) - qRed(pixel), dg = qGreen(c) - qGreen(pixel),
                   db = qBlue(c) - qBlue(pixel);
        const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        // The negative start value lets the first candidate in; the strict comparison then keeps
        // the earlier one on a tie.
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

QImage blankCanvas(QSize pixels, QImage::Format format)
{
    QImage img(pixels, format);
    // A new QImage's pixels are uninitialised, so the canvas must be cleared before anything is
    // blended onto it.
    img.fill(Qt::transparent);
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    return img;
}

} // namespace art
