// What a screen reader says about the window's controls, in Arabic: the one
// home of every spoken text. The
// captions of the pour buttons name only the destination; the spoken names
// also name the flask the oil comes from.
#pragma once

#include "flaskamounts.h"

#include <QString>

#include <array>

QString flaskName(FlaskIndex i);
// "القارورة الكبرى فيها 5 لترات", with Arabic number agreement.
QString flaskContentText(FlaskIndex i, int litres);
QString pourName(FlaskIndex source, FlaskIndex destination);
QString pourDescription(FlaskIndex source, FlaskIndex destination);
// The arrow shown while the pointer is over that pour's button.
QString hintName(FlaskIndex source, FlaskIndex destination);
QString amountDescription(FlaskIndex i);
QString flaskPictureDescription(FlaskIndex i);
QString startAgainDescription();
QString exitDescription();
QString successDescription();
QString tooManyPoursDescription();

// Spoken after a press, flask by flask from the amount labels' texts:
// "الكبرى 3، الوسطى 7، الصغرى 0".
QString amountsText(const std::array<QString, 3> &amounts);
// Spoken after a press that left every amount as it was.
QString nothingMovedText();
// The window's description, read when it opens: the puzzle and how to play
// it from the keyboard.
QString howToPlayText();
