// Which face sets a text in the page: the style sheet gives the Arabic face
// everything but Latin letters, digits and ASCII signs, which fall to the
// Latin face, as on the desktop. A text with no Arabic is set in the Latin
// face alone.
#pragma once

#include "controltable.h"

#include <string>

inline bool hasArabic(const char *utf8)
{
    // Arabic letters are two bytes in UTF-8, led by 0xd8 to 0xdb.
    for (const char *c = utf8; *c; ++c)
        if ((static_cast<unsigned char>(*c) & 0xfc) == 0xd8)
            return true;
    return false;
}

inline std::string fontFamilies(bool arabic = true)
{
    const std::string latin = std::string("\"") + kLatinFace + "\"";
    return arabic ? std::string("\"") + kArabicFace + "\", " + latin : latin;
}
