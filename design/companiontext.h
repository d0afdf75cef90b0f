// The learner's companion in words: the spoken advice for a hint and the
// help text, in Arabic, as UTF-8.
#pragma once

#include "flaskamounts.h"
#include "hint.h"
#include "keytable.h"
#include "spokentext.h"

#include <string>
#include <vector>

// "صبة واحدة", "صبتان", "3 صبات" ... "10 صبات", "11 صبة": Arabic counts
// agree with their number. Precondition: pours >= 1.
std::string poursPhrase(int pours);

// "صب من الكبرى في الوسطى".
std::string pourAdvice(FlaskIndex source, FlaskIndex destination);

// What a screen reader says for a hint: the pour and how many pours are left
// after it, that the puzzle is solved, or that the pours left are too few
// and start-again is the way.
std::string hintSentence(const Hint &hint);

struct HelpSection {
    std::string heading;
    std::vector<std::string> sentences;
};

struct KeyHelp {
    std::string key;    // as printed on the key, in Latin letters or arrows
    std::string action; // what it does in the game
};

// The help, read in this order: the sections, the keys, then about.
struct HelpText {
    std::string title;
    // The first sentence of the first section is the goal; it is what a
    // screen reader reads when the help opens.
    std::vector<HelpSection> sections;
    std::string keysHeading;
    std::string keyColumn;
    std::string actionColumn;
    std::vector<KeyHelp> keys;
    // The game's name, version, licence, credit and address.
    HelpSection about;
    std::string closeButton;
};

// The keys in the help are the edition's own.
const HelpText &helpText(Edition edition = Edition::Desktop);
