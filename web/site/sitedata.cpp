// What the site is built from, printed at build time:
//   sitedata page      index.html: the window in its start position, the
//                      help, the live region, the ended page and the
//                      failure line, written from the design data.
//   sitedata texts     every text the page can draw, one after another. The
//                      faces served with the site keep exactly the glyphs
//                      these need.
//   sitedata pictures  the drawings the site carries, one file name of
//                      assets/ a line; scripts/web.sh writes each as the
//                      page's picture (picturefiles.h).
//   sitedata manifest  site.webmanifest: the page as an installable game.
//   sitedata serviceworker IDENTITY
//                      sw.js, which keeps the site for playing offline
//                      under a name that carries IDENTITY, the build's.
#include "companiontext.h"
#include "controltable.h"
#include "editionwords.h"
#include "hint.h"
#include "pagemarkup.h"
#include "picturefiles.h"

#include <cstdio>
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

void printPictures()
{
    print(backgroundDrawing());
    for (int scale : {1, 2}) {
        for (const std::string &drawing : firstFrameFlasks(scale))
            print(drawing);
        for (const std::string &drawing : heldDrawings(scale))
            print(drawing);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    const std::string_view mode = argc >= 2 ? argv[1] : "";
    if (mode == "texts" && argc == 2)
        printTexts();
    else if (mode == "page" && argc == 2)
        std::fputs(pageHtml().c_str(), stdout);
    else if (mode == "pictures" && argc == 2)
        printPictures();
    else if (mode == "manifest" && argc == 2)
        std::fputs(manifestJson().c_str(), stdout);
    else if (mode == "serviceworker" && argc == 3)
        std::fputs(serviceWorkerScript(argv[2]).c_str(), stdout);
    else
        return 2;
    return 0;
}
