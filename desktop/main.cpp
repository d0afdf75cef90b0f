// Starts the three-flask puzzle's window.
//
// The start, in order: the command line is read before anything else, so
// that --help, --version and a mistyped argument need no display. The fonts
// are then read on a second thread while the main thread opens the display
// and builds the controls; on a dense screen the background is decoded on a
// third one meanwhile. The window lays out every text before it sets
// the first one: setting a text wakes Qt's accessibility bridge, which
// connects to the session bus, and the layouts need only the fonts.
#include "commandline.h"
#include "fontprefetch.h"
#include "puzzlewindow.h"
#include "windowpictures.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (const auto status = readCommandLine(argc, argv))
        return *status;
    FontPrefetch fonts;
    reportDisplayFailures();
    QApplication app(argc, argv);
    displayOpened();
    fonts.applicationReady();
    BackgroundPrefetch background;
    // Lets the desktop match the window with its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.FlaskPuzzle"));

    PuzzleWindow window(nullptr, &background);
    window.show();
    // A bare X server has no window manager to give the window focus.
    window.activateWindow();
    fonts.finish();
    return app.exec();
}
