// What the site is built from, printed at build time:
//   sitedata texts     every text the page can draw, one after another: the
//                      controls, the hints' words, the help and the page's
//                      own words. The faces served with the site keep
//                      exactly the glyphs these need.
//   sitedata preloads  a preload link for every picture, for index.html's
//                      head: the pictures load while the program does.
//   sitedata title     the window's title, which the page bears before the
//                      program has started.
#include "companiontext.h"
#include "controltable.h"
#include "hint.h"
#include "pagewords.h"
#include "picturefiles.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void print(const std::string &text)
{
    std::printf("%s\n", text.c_str());
}

void printPreloads()
{
    for (const PictureId id : PictureId::all())
        if (id.hasDenseDrawing())
            print("<link rel=\"preload\" as=\"image\" imagesrcset=\"" + pictureSources(id) + "\">");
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
    const HelpText &help = helpText();
    print(help.title);
    for (const HelpSection &section : help.sections) {
        print(section.heading);
        for (const std::string &sentence : section.sentences)
            print(sentence);
    }
    print(help.keysHeading);
    print(help.keyColumn);
    print(help.actionColumn);
    for (const KeyHelp &key : help.keys) {
        print(key.key);
        print(key.action);
    }
    print(help.about.heading);
    for (const std::string &sentence : help.about.sentences)
        print(sentence);
    print(help.closeButton);
    print(kGameEndedText);
    print(kPlayAgainText);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "texts") == 0)
        printTexts();
    else if (argc == 2 && std::strcmp(argv[1], "preloads") == 0)
        printPreloads();
    else if (argc == 2 && std::strcmp(argv[1], "title") == 0)
        print(kWindowTitle);
    else
        return 2;
    return 0;
}
