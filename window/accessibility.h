// What a screen reader says about the window's controls, in Arabic: the one
// home of every spoken text. The
// captions of the pour buttons name only the destination; the spoken names
// also name the flask the oil comes from.
#pragma once

#include "flaskamounts.h"

#include <QString>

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
