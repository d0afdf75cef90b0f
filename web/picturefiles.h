// Where the page finds a picture, every address in one place: the
// committed drawings, served beside index.html in the pictures folder.
//
// The site carries each drawing as lossless WebP (scripts/web.sh), every
// pixel as drawn: a sixth to a third fewer bytes than the same drawing as
// a recompressed PNG, and Chromium, Firefox and WebKit all draw it.
#pragma once

#include "pictureid.h"

#include <string>
#include <vector>

// "largest-flask-3@2x.png" -> "pictures/largest-flask-3@2x.webp".
inline std::string pictureAddress(const std::string &drawing)
{
    return "pictures/" + drawing.substr(0, drawing.rfind('.')) + ".webp";
}

// The background is soft gradients with no edge of its own: drawn by the
// browser at double size, the single drawing differs from the double one
// by at most 4 levels in 255, on a dozen rows where two bars meet, in
// less than half the bytes. So the page shows the single one on every
// screen, and the double one is not part of the site.
inline std::string backgroundDrawing()
{
    return PictureId::background().file(1);
}

// The srcset of a picture with its double drawing for a dense screen.
inline std::string pictureSources(PictureId id)
{
    return pictureAddress(id.file(1)) + " 1x, " + pictureAddress(id.file(2)) + " 2x";
}

// The drawings the page shows in the density `scale`, the background
// apart. The first frame's flasks come with index.html; the program
// fetches the rest and holds them (PageWindow::holdPictures), each flask's
// file of pictures (flaskSheetFile) and then the arrows, in this order.
inline std::vector<std::string> firstFrameFlasks(int scale)
{
    std::vector<std::string> drawings;
    for (FlaskIndex i : kAllFlasks)
        drawings.push_back(PictureId::flask(i, kStartAmounts[i]).file(scale));
    return drawings;
}

inline std::vector<std::string> heldDrawings(int scale)
{
    std::vector<std::string> drawings;
    for (FlaskIndex i : kAllFlasks)
        drawings.push_back(flaskSheetFile(i, scale));
    for (int k = 0; k < kHintCount; ++k)
        drawings.push_back(PictureId::hint(k).file(scale));
    return drawings;
}
