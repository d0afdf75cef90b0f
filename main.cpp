// Starts the three-flask puzzle's window.
#include "puzzlewindow.h"
#include "startup.h"
#include "startupwork.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (const auto status = answerInformationRequests(argc, argv))
        return *status;
    StartupWork startup;
    reportDisplayFailures();
    QApplication app(argc, argv);
    displayOpened();
    if (const auto status = rejectUnknownArguments(QCoreApplication::arguments()))
        return *status;
    startup.applicationReady();
    // Lets the desktop match the window with its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.FlaskPuzzle"));

    PuzzleWindow window;
    window.show();
    // A bare X server has no window manager to give the window focus.
    window.activateWindow();
    startup.finish();
    return app.exec();
}
