// What a screen reader says about the game, in Arabic (UTF-8): the one home
// of every spoken text. The captions of the pour buttons name only the
// destination; the spoken names also name the flask the oil comes from.
#pragma once

#include "flaskamounts.h"

#include <array>
#include <string>

std::string flaskName(FlaskIndex i);
// The flask by its adjective alone, as the player calls it once the
// instructions have named it: "الكبرى", "الوسطى", "الصغرى".
std::string flaskShortName(FlaskIndex i);
// "القارورة الكبرى فيها 5 لترات", with Arabic number agreement.
std::string flaskContentText(FlaskIndex i, int litres);
// What a screen reader calls flask i's amount label showing text: its
// content in words where the text is a whole number, else the text itself.
std::string amountLabelName(FlaskIndex i, const std::string &text);
std::string pourName(FlaskIndex source, FlaskIndex destination);
std::string pourDescription(FlaskIndex source, FlaskIndex destination);
// The arrow shown while the pointer is over that pour's button.
std::string hintName(FlaskIndex source, FlaskIndex destination);
std::string amountDescription(FlaskIndex i);
std::string flaskPictureDescription(FlaskIndex i);
std::string startAgainDescription();
std::string exitDescription();
std::string successDescription();
std::string tooManyPoursDescription();

// Spoken after a press, flask by flask from the amount labels' texts:
// "الكبرى 3، الوسطى 7، الصغرى 0".
std::string amountsText(const std::array<std::string, kFlaskCount> &amounts);
// Spoken after a press that left every amount as it was.
std::string nothingMovedText();
// The window's description, read when it opens: the puzzle and how to play
// it from the keyboard.
std::string howToPlayText();
