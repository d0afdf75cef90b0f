// What the site is built from, printed at build time:
//   sitedata page SERVED
//                      index.html: the window in its start position, the
//                      help, the live region, the ended page and the
//                      failure line, written from the design data.
//   sitedata texts     every text the page can draw, one after another. The
//                      faces served with the site keep exactly the glyphs
//                      these need.
//   sitedata pictures  the drawings the site carries, a line each: its file
//                      name in assets/ and its file in the site;
//                      scripts/web.sh writes each there as WebP.
//   sitedata faces     the faces the site carries, a line each: the face
//                      it is cut from, its file in the site, and the name
//                      it takes inside, or nothing where it keeps its own.
//   sitedata icons     the installable page's icons, a line each: its
//                      drawing in assets/ and its file in the site.
//   sitedata program   the program's files, its script and its code.
//   sitedata named     every file served under a name of its content that
//                      names no other, a line each (web/sitefiles.h).
//   sitedata style SERVED
//   sitedata script SERVED
//                      the page's style sheet and script, which name the
//                      files above by their served names.
//   sitedata pagefiles the style sheet's and the script's files, to be
//                      named by their content once written.
//   sitedata manifest SERVED
//                      site.webmanifest: the page as an installable game.
//   sitedata serviceworker IDENTITY SERVED
//                      sw.js, which keeps the site for playing offline;
//                      its build's page is kept under a name that carries
//                      IDENTITY, the build's.
// SERVED is the build's table of served names and digests
// (web/site/servednames.h).
#include "companiontext.h"
#include "controltable.h"
#include "editionwords.h"
#include "hint.h"
#include "pagemarkup.h"
#include "servednames.h"
#include "sitefiles.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

void print(const std::string &text)
{
    std::printf("%s\n", text.c_str());
}

void printTexts()
{
    print("0123456789");
    print(kWindowTitle);
    for (const ControlDesign &design : controlTable())
        if (design.text)
            print(design.text);
    for (int pours = 0; pours <= kMoveLimit + 1; ++pours) {
        print(hintSentence({.kind = HintKind::StartAgain, .poursToGoal = pours}));
        for (FlaskIndex source : kAllFlasks)
            for (FlaskIndex destination : kAllFlasks)
                if (source != destination)
                    print(hintSentence({HintKind::Pour, source, destination, pours}));
    }
    print(hintSentence({.kind = HintKind::Solved, .poursToGoal = 0}));
    print(hintSentence(Hint{}));
    // The help and the page's own words are all in the page itself.
    print(pageHtml());
}

// Fields are parted by tabs.
void printPictures()
{
    for (const std::string &drawing : siteDrawings())
        print(drawing + "\t" + pictureAddress(drawing));
}

void printFaces()
{
    for (const SiteFace &face : kSiteFaces)
        print(std::string(face.source) + "\t" + face.file + "\t" +
              (face.renamed ? face.renamed : ""));
}

void printIcons()
{
    for (const PageIcon &icon : pageIcons())
        print(icon.drawing + "\t" + icon.file);
}

// Reads the build's table of served names from the file.
void readServedNames(const char *path)
{
    std::ifstream table(path);
    if (!table || !servedNames().read(table))
        throw std::runtime_error(std::string("cannot read the served names in ") + path);
}

// Prints what the mode asks for; false for a mode it does not know.
bool printMode(std::string_view mode, int argc, char *argv[])
{
    if (mode == "texts" && argc == 2)
        printTexts();
    else if (mode == "page" && argc == 3) {
        readServedNames(argv[2]);
        std::fputs(pageHtml().c_str(), stdout);
    } else if (mode == "named" && argc == 2) {
        for (const std::string &file : firstNamedFiles())
            print(file);
    } else if (mode == "style" && argc == 3) {
        readServedNames(argv[2]);
        std::fputs(pageStyleSheet().c_str(), stdout);
    } else if (mode == "script" && argc == 3) {
        readServedNames(argv[2]);
        std::fputs(pageScript().c_str(), stdout);
    } else if (mode == "pagefiles" && argc == 2) {
        std::printf("%s\n%s\n", kPageStyleFile, kPageScriptFile);
    } else if (mode == "pictures" && argc == 2)
        printPictures();
    else if (mode == "faces" && argc == 2)
        printFaces();
    else if (mode == "icons" && argc == 2)
        printIcons();
    else if (mode == "program" && argc == 2)
        std::printf("%s\n%s\n", kProgramScript, kProgramCode);
    else if (mode == "manifest" && argc == 3) {
        readServedNames(argv[2]);
        std::fputs(manifestJson().c_str(), stdout);
    } else if (mode == "serviceworker" && argc == 4) {
        readServedNames(argv[3]);
        std::fputs(serviceWorkerScript(argv[2]).c_str(), stdout);
    } else
        return false;
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // The build stops on an error here rather than write half a file.
    try {
        return printMode(argc >= 2 ? argv[1] : "", argc, argv) ? 0 : 2;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "sitedata: %s\n", error.what());
        return 1;
    }
}
