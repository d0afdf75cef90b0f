// Writes the window's layout as JSON for the tests written in Python: the
// client size and every control's rectangle, centre and start visibility
// in window pixels, and the colour of its text where the design gives one,
// by design name and role, straight from the control table.
#include "barepoint.h"
#include "designedge.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

// The switch has no default, so a compiler that warns about unhandled enumerators points to a Role
// added without a name here. The empty string at the end is reached only by a value outside the
// listed cases.
const char *roleName(Role role)
{
    switch (role) {
    case Role::PourButton:
        return "pour";
    case Role::StartAgain:
        return "start-again";
    case Role::Exit:
        return "exit";
    case Role::Amount:
        return "amount";
    case Role::MoveCount:
        return "move-count";
    case Role::TooManyPours:
        return "too-many-pours";
    case Role::Success:
        return "success";
    case Role::Instructions:
        return "instructions";
    case Role::Credit:
        return "credit";
    case Role::Contact:
        return "contact";
    case Role::FlaskPicture:
        return "flask-picture";
    case Role::StoreEntry:
        return "store-entry";
    case Role::Hint:
        return "hint";
    }
    return "";
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("usage: layoutjson OUTPUT.json\n", stderr);
        return 2;
    }
    QJsonObject controls;
    for (const ControlDesign &design : controlTable()) {
        const QRect r = pixelRect(design);
        QJsonObject control{{"role", roleName(design.role.role)},
                            {"rect", QJsonArray{r.x(), r.y(), r.width(), r.height()}},
                            {"centre", QJsonArray{r.center().x(), r.center().y()}},
                            {"visible", design.visible}};
        if (design.text && design.textColour)
            control.insert("colour", QJsonArray{int(design.textColour >> 16) & 0xff,
                                                int(design.textColour >> 8) & 0xff,
                                                int(design.textColour) & 0xff});
        if (design.role.role == Role::PourButton)
            control.insert("pour", QJsonArray{int(design.role.flask), int(design.role.into)});
        controls.insert(objectNameOf(design), control);
    }
    const QJsonObject layout{{"client", QJsonArray{kClientSize.width(), kClientSize.height()}},
                             {"bare", QJsonArray{kBareSurface.x(), kBareSurface.y()}},
                             {"controls", controls}};
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    out.write(QJsonDocument(layout).toJson());
    return 0;
}
