// Where the page finds a picture: the committed files, served beside
// index.html, the double-resolution drawing for a dense screen.
#pragma once

#include "pictureid.h"

#include <string>

inline std::string pictureSources(PictureId id)
{
    const std::string folder = "pictures/";
    return folder + id.file(1) + " 1x, " + folder + id.file(2) + " 2x";
}
