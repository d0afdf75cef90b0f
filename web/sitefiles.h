// The site's files, every one in one place: the program, the faces, the
// icons and the pictures. index.html's preloads and style, the service
// worker's list and scripts/web.sh (through sitedata) all read them here.
//
// The site carries each drawing as lossless WebP (scripts/web.sh), every
// pixel as drawn: a sixth to a third fewer bytes than the same drawing as
// a recompressed PNG, and Chromium, Firefox and WebKit all draw it.
#pragma once

#include "controltable.h"
#include "pictureid.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

// The program: its script, which index.html's start script adds to the
// page, and its code, which the start script fetches (web/js/start.js).
// CMake names them (web/page/CMakeLists.txt).
inline constexpr const char *kProgramScript = "flask-puzzle.js";
inline constexpr const char *kProgramCode = "flask-puzzle.wasm";
// The page's icon once the game is ready, copied from assets/icon.ico.
inline constexpr const char *kPageIcon = "pictures/icon.ico";
inline constexpr const char *kPageFile = "index.html";
inline constexpr const char *kManifestFile = "site.webmanifest";
inline constexpr const char *kServiceWorkerFile = "sw.js";
// The page's style sheet and its own script, as files rather than inside
// the page, which then runs nothing but the site's own files (the page's
// security policy). Both name other files of the site by their served
// names, so they are written, and named, once those have theirs.
inline constexpr const char *kPageStyleFile = "page.css";
inline constexpr const char *kPageScriptFile = "page.js";

// The faces the desktop edition draws with, cut down to the glyphs the
// game uses (scripts/web.sh; their licences are in fonts/). In a text with
// Arabic, the Arabic face, named first, sets everything but Latin letters,
// digits and ASCII signs, the spaces among it and the lines' height; a
// text with no Arabic is set in the Latin face alone. The ellipsis and the
// arrows, which the Arabic face lacks, are the Latin face's too, rather
// than whatever face the machine has.
struct SiteFace {
    const char *file;   // in the site
    const char *source; // the face Debian installs, which the site's is cut from
    const char *family; // as the style sheet names it
    int weight;
    const char *unicodeRange;
    // The names inside the cut-down file, or nullptr where it keeps its own:
    // a face under the SIL Open Font License with a Reserved Font Name
    // (Liberation's) may not keep that name once it is modified.
    const char *renamed;
};

inline constexpr const char *kArabicRange = "U+0000-0020, U+007F-00BF, U+0250-10FFFF";
inline constexpr const char *kLatinRange = "U+0020-007E, U+00C0-024F, U+2026, U+2190-2193";

inline constexpr std::array<SiteFace, 4> kSiteFaces{{
    {"fonts/NotoNaskhArabicUI-Regular.woff2",
     "/usr/share/fonts/truetype/noto/NotoNaskhArabicUI-Regular.ttf", kArabicFace, 400, kArabicRange,
     nullptr},
    {"fonts/NotoNaskhArabicUI-Bold.woff2",
     "/usr/share/fonts/truetype/noto/NotoNaskhArabicUI-Bold.ttf", kArabicFace, 700, kArabicRange,
     nullptr},
    {"fonts/LiberationSans-Regular.woff2",
     "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", kLatinFace, 400,
     kLatinRange, "Flask Puzzle Latin"},
    {"fonts/LiberationSans-Bold.woff2",
     "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf", kLatinFace, 700, kLatinRange,
     "Flask Puzzle Latin"},
}};

// The installable page's icons (the manifest's), drawn by the picture
// generator: the desktop's, which a launcher shows as they are, and the
// maskable ones, which it cuts to its own shape (design/pictureid.h);
// scripts/web.sh copies each drawing into the site.
inline constexpr std::array<int, 2> kPageIconSizes{192, 512};

struct PageIcon {
    int size;
    const char *purpose; // as the manifest names it
    std::string drawing; // in assets/
    std::string file;    // in the site
};

inline std::vector<PageIcon> pageIcons()
{
    std::vector<PageIcon> icons;
    icons.reserve(kPageIconSizes.size() + kMaskableIconSizes.size());
    for (const int size : kPageIconSizes)
        icons.push_back(
            {size, "any", desktopIconFile(size), "icons/icon-" + std::to_string(size) + ".png"});
    for (const int size : kMaskableIconSizes)
        icons.push_back({size, "maskable", maskableIconFile(size),
                         "icons/maskable-" + std::to_string(size) + ".png"});
    return icons;
}

// Where the page finds a picture: the committed drawings, served beside
// index.html in the pictures folder.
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

// The drawings the page shows in the density `scale`, the background
// apart. The first frame's flasks come with index.html; the program holds
// the rest (PageWindow::holdPictures), each flask's file of pictures
// (flaskSheetFile) and then the arrows, in this order, which the page
// fetches for it as it fetches the program (siteData.held).
inline std::vector<std::string> firstFrameFlasks(int scale)
{
    std::vector<std::string> drawings;
    drawings.reserve(kAllFlasks.size());
    for (FlaskIndex i : kAllFlasks)
        drawings.push_back(PictureId::flask(i, kStartAmounts[i]).file(scale));
    return drawings;
}

inline std::vector<std::string> heldDrawings(int scale)
{
    std::vector<std::string> drawings;
    drawings.reserve(kAllFlasks.size() + kHintCount);
    for (FlaskIndex i : kAllFlasks)
        drawings.push_back(flaskSheetFile(i, scale));
    for (int k = 0; k < kHintCount; ++k)
        drawings.push_back(PictureId::hint(k).file(scale));
    return drawings;
}

// Every drawing the site carries: the background, then the flasks and the
// arrows at both densities.
inline std::vector<std::string> siteDrawings()
{
    std::vector<std::string> drawings{backgroundDrawing()};
    for (int scale : {1, 2}) {
        for (const std::string &drawing : firstFrameFlasks(scale))
            drawings.push_back(drawing);
        for (const std::string &drawing : heldDrawings(scale))
            drawings.push_back(drawing);
    }
    return drawings;
}

// Every file served under a name of its content (servednames.h) that names
// no other: all but the page, its style sheet and script, the manifest and
// the service worker. The faces' licences are documents for a reader, not
// the page's, and keep their names.
inline std::vector<std::string> firstNamedFiles()
{
    std::vector<std::string> files{kProgramScript, kProgramCode, kPageIcon};
    for (const SiteFace &face : kSiteFaces)
        files.emplace_back(face.file);
    for (PageIcon &icon : pageIcons())
        files.push_back(std::move(icon.file));
    for (const std::string &drawing : siteDrawings())
        files.push_back(pictureAddress(drawing));
    return files;
}

// Every file served under a name of its content: those, then the page's
// style sheet and script.
inline std::vector<std::string> contentNamedFiles()
{
    std::vector<std::string> files = firstNamedFiles();
    files.emplace_back(kPageStyleFile);
    files.emplace_back(kPageScriptFile);
    return files;
}

// Every file the service worker keeps, for playing offline on any screen:
// the page, its manifest and every file of content, the pictures at both
// densities (a few KB each), whichever the first visit's screen drew.
inline std::vector<std::string> siteFiles()
{
    std::vector<std::string> files{kPageFile, kManifestFile};
    for (std::string &file : contentNamedFiles())
        files.push_back(std::move(file));
    return files;
}
