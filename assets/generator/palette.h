#pragma once

#include <QImage>
#include <QList>
#include <QRgb>

#include <initializer_list>
#include <span>
#include <vector>

// Every flask and pour-hint picture is an 8-bit palette image sharing one
// fixed colour table. Entry 0 is the only transparent colour (black with
// alpha 0); no other entry is pure black, so "transparent" and "outline" can
// never be confused by anyone reading the pictures.
namespace art {

// Groups of palette entries. A picture is mapped onto the groups it is drawn
// in, so that an antialiased edge of, say, a blue arrow can only become a
// shade of that blue.
enum class Shades { Glass, Oil, Green, Blue, Red };

const QList<QRgb> &palette();

// A clear canvas to draw on, marked 96 dpi like every picture of the game.
QImage blankCanvas(QSize pixels, QImage::Format format = QImage::Format_ARGB32_Premultiplied);

// The index, among candidates, of the colour nearest to pixel: a weighted
// squared distance, roughly following the eye's sensitivity; ties go to the
// earlier candidate.
int nearestColour(QRgb pixel, std::span<const QRgb> colours, const std::vector<int> &candidates);

// Maps an antialiased ARGB32 drawing onto the palette: a pixel with less than
// half coverage becomes entry 0, any other pixel the nearest colour among the
// given groups. Exact and deterministic (no dithering).
QImage toPalette(const QImage &drawing, std::initializer_list<Shades> groups);

} // namespace art
