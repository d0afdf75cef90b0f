// The window's design (design/controltable.h) in Qt's types, for the desktop
// window, its tests and benchmarks: the one place the plain design data
// meets Qt.
#pragma once

#include "controltable.h"

#include <QRect>
#include <QSize>
#include <QString>

inline constexpr QSize kClientSize{kClientWidth, kClientHeight};

inline QRect pixelRect(const ControlDesign &design)
{
    const PixelRect r = design.pixelRect();
    return QRect(r.x, r.y, r.width, r.height);
}

// The control's design name, which its widget carries as objectName.
inline QString objectNameOf(const ControlDesign &design)
{
    return QString::fromStdString(design.designName());
}

inline const ControlDesign &controlDesign(const QString &objectName)
{
    return controlDesign(std::string_view(objectName.toStdString()));
}

inline const ControlDesign &controlDesign(const char *designName)
{
    return controlDesign(std::string_view(designName));
}
