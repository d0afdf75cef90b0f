#include "background.h"
#include "palette.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {
namespace {

constexpr int Width = 960;
constexpr int Height = 533;

double smooth(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// A metal bar seen edge on: a bright rim along its top, a soft sheen a third
// of the way down, and shade towards the bottom. `t` runs 0..1 over the bar.
double bar(double t, double rim, double sheen, double low)
{
    const double glow = std::exp(-std::pow((t - 0.3) / 0.22, 2.0));
    const double rimLight = std::exp(-t / 0.04);
    return low + (sheen - low) * glow * (1.0 - 0.35 * t) + (rim - low) * 0.6 * rimLight;
}

struct Band {
    double top, bottom;     // design rows
    double rim, sheen, low; // luminance of the bar's rim, sheen and shade
};

// The window writes yellow over rows 56-113 and 480-533 (dark bands) and
// blue over rows 128-201, 304-369 and 392-449 (light bands); the flasks and
// buttons stand on the medium band between.
constexpr Band Bands[] = {
    {0.0, 120.0, 62.0, 58.0, 30.0},     {120.0, 216.0, 246.0, 236.0, 196.0},
    {216.0, 300.0, 128.0, 112.0, 78.0}, {300.0, 460.0, 246.0, 238.0, 194.0},
    {460.0, 533.0, 84.0, 58.0, 26.0},
};

double bandValue(const Band &b, double y)
{
    return bar((y - b.top) / (b.bottom - b.top), b.rim, b.sheen, b.low);
}

// Luminance at a design row: each band's profile, blended over a few rows at
// each boundary so the joins are soft rather than stepped.
double luminanceAt(double y)
{
    constexpr double Blend = 2.5;
    constexpr int N = int(std::size(Bands));
    for (int i = 0; i < N; ++i) {
        const Band &b = Bands[i];
        if (y >= b.bottom && i + 1 < N)
            continue;
        double v = bandValue(b, y);
        if (i > 0 && y < b.top + Blend) {
            const double mix = smooth(b.top - Blend, b.top + Blend, y);
            v = bandValue(Bands[i - 1], b.top - 0.01) * (1 - mix) + v * mix;
        }
        if (i + 1 < N && y > b.bottom - Blend) {
            const double mix = smooth(b.bottom - Blend, b.bottom + Blend, y);
            v = v * (1 - mix) + bandValue(Bands[i + 1], b.bottom) * mix;
        }
        return v;
    }
    return 0.0;
}

} // namespace

QImage drawBackground(int scale)
{
    QImage img = blankCanvas(QSize(Width * scale, Height * scale), QImage::Format_RGB32);
    for (int py = 0; py < img.height(); ++py) {
        const double y = (py + 0.5) / scale;
        const double lum = luminanceAt(y);
        // The last band sinks into the navy below the picture.
        const double navy = smooth(478.0, 533.0, y);
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(py));
        for (int px = 0; px < img.width(); ++px) {
            const double x = (px + 0.5) / scale;
            // Broad light falling across the metal from the upper left.
            const double across =
                1.0 + 0.045 * std::cos(2.0 * std::numbers::pi * (x / Width - 0.28));
            const double l = lum * across;
            double r = l - 3.0, g = l - 1.0, bl = l + 4.0; // cool steel
            r += (1.0 - r) * navy * 0.85;
            g += (0.0 - g) * navy * 0.85;
            bl += (66.0 - bl) * navy * 0.85;
            auto c = [](double v) { return int(std::lround(std::clamp(v, 0.0, 255.0))); };
            line[px] = qRgb(c(r), c(g), c(bl));
        }
    }
    return img;
}

} // namespace art
