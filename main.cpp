// Starts the three-flask puzzle's window.
#include "puzzlewindow.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Until the application has its display, a failure to reach one would end
// in Qt's abort; say plainly what is missing instead.
QtMessageHandler g_defaultHandler = nullptr;
QStringList g_startupMessages;

void startupMessageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        std::fputs("flask-puzzle: no graphical display could be opened; run it in a desktop "
                   "session or under an X server (for example: xvfb-run flask-puzzle)\n",
                   stderr);
        std::_Exit(2);
    }
    g_startupMessages << message;
}

} // namespace

int main(int argc, char *argv[])
{
    g_defaultHandler = qInstallMessageHandler(startupMessageHandler);
    QApplication app(argc, argv);
    qInstallMessageHandler(g_defaultHandler);
    for (const QString &message : std::as_const(g_startupMessages))
        qWarning("%s", qPrintable(message));
    // Lets the desktop match the window with its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.FlaskPuzzle"));

    PuzzleWindow window;
    window.show();
    // A bare X server has no window manager to give the window focus.
    window.activateWindow();
    return app.exec();
}
