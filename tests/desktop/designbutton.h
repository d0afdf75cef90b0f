// The tests name the buttons by their design numbers, the notation in which
// the game's cases are written ("2 5 3": Command2, Command5, Command3).
#pragma once

#include "facebutton.h"

#include <QWidget>

inline FaceButton *designButton(const QWidget &window, int n)
{
    return window.findChild<FaceButton *>(QStringLiteral("Command%1").arg(n),
                                          Qt::FindDirectChildrenOnly);
}
