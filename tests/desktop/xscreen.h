// For tests that play the real program on an X server of their own: starting
// it and finding its window, xdotool for the pointer and keyboard,
// screenshots of the root window, and the window's pixel rectangles that the
// checks look at.
#pragma once

#include "barepoint.h"
#include "designedge.h"

#include <QtTest>

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

namespace xscreen {

// The rectangles and points the checks look at, from the window's design
// table.
inline QRect rectOf(const QString &designName)
{
    return pixelRect(controlDesign(designName));
}
inline QRect allHints()
{
    QRect hints;
    for (int k = 0; k < 6; ++k)
        hints |= rectOf(QStringLiteral("Image6(%1)").arg(k));
    return hints;
}
const QRect kSuccessWord = rectOf("Label7");
const QRect kMessage = rectOf("Label6");
const QRect kFlasks[3] = {rectOf("Image1(0)"), rectOf("Image1(1)"), rectOf("Image1(2)")};
const QRect kHints = allHints();
const QRect kAmountLargest = rectOf("Label1(0)");
const QPoint kAmountSmallest = rectOf("Label1(2)").center();
const QPoint kInstructions = rectOf("Label2").center();
const QPoint kCommand[9] = {{},
                            rectOf("Command1").center(),
                            rectOf("Command2").center(),
                            rectOf("Command3").center(),
                            rectOf("Command4").center(),
                            rectOf("Command5").center(),
                            rectOf("Command6").center(),
                            rectOf("Command7").center(),
                            rectOf("Command8").center()};

inline bool isBlue(QRgb p)
{
    return qBlue(p) > 200 && qRed(p) < 80 && qGreen(p) < 80;
}
inline bool isYellow(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 80;
}
inline bool isGreen(QRgb p)
{
    return qGreen(p) > 80 && qRed(p) < 40 && qBlue(p) < 40;
}
// The blue of the arrows, lighter than the texts' blue.
inline bool isArrowBlue(QRgb p)
{
    return qBlue(p) > 180 && qRed(p) < 40 && qGreen(p) > 60 && qGreen(p) < 130;
}
inline bool isRed(QRgb p)
{
    return qRed(p) > 100 && qGreen(p) < 40 && qBlue(p) < 40;
}

inline int count(const QImage &shot, const QRect &box, bool (*test)(QRgb))
{
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            n += test(shot.pixel(x, y));
    return n;
}

// Runs xdotool and returns what it printed, or a null string on failure.
inline QString xdotool(const QStringList &arguments, int timeoutMs = 10000)
{
    QProcess run;
    run.start(QStringLiteral("xdotool"), arguments);
    if (!run.waitForFinished(timeoutMs) || run.exitStatus() != QProcess::NormalExit ||
        run.exitCode() != 0) {
        run.kill();
        run.waitForFinished();
        return {};
    }
    return QString::fromLatin1(run.readAllStandardOutput()) + QLatin1Char(' ');
}

// The real pointer, on screen coordinates. It stays where it was put from
// one test to the next; xdotool's --sync waits for the pointer to move, so
// it is never asked to move to where the pointer already is.
class Pointer {
public:
    bool moveTo(QPoint p)
    {
        if (p == m_at)
            return true;
        if (xdotool({"mousemove", "--sync", QString::number(p.x()), QString::number(p.y())})
                .isNull())
            return false;
        m_at = p;
        return true;
    }
    bool click(QPoint p) { return moveTo(p) && !xdotool({"click", "1"}).isNull(); }

private:
    QPoint m_at{-1, -1};
};

// Whether the program ends, or has ended, with status 0 within the time.
inline bool exitedCleanly(QProcess &program, int timeoutMs = 5000)
{
    if (program.state() != QProcess::NotRunning)
        program.waitForFinished(timeoutMs);
    return program.state() == QProcess::NotRunning &&
           program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
}

// The rectangle on the X screen of the first shown window that xdotool
// finds with the given search options; empty if none appears.
inline QRect findWindow(const QStringList &search)
{
    const QString found =
        xdotool(QStringList{"search", "--sync", "--onlyvisible"} + search, 15000).trimmed();
    if (found.isEmpty())
        return {};
    QMap<QString, int> values;
    const QString shell =
        xdotool({"getwindowgeometry", "--shell", found.section(QLatin1Char('\n'), 0, 0)});
    for (const QString &line : shell.split(QLatin1Char('\n')))
        if (line.contains(QLatin1Char('=')))
            values[line.section(QLatin1Char('='), 0, 0)] =
                line.section(QLatin1Char('='), 1).trimmed().toInt();
    return QRect(values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]);
}

// Starts the real program on this X server and returns its window's
// rectangle on the screen; empty if it did not start or no window appeared.
inline QRect startGame(QProcess &game)
{
    game.setProgram(QStringLiteral(PUZZLE_BINARY));
    game.setProcessChannelMode(QProcess::ForwardedChannels);
    game.start();
    if (!game.waitForStarted())
        return {};
    return findWindow({"--pid", QString::number(game.processId())});
}

// Ends a program the test started, if it still runs.
inline void stop(QProcess &program)
{
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished();
    }
}

// The game's client area as the X screen shows it.
inline QImage shot(QPoint origin)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, origin.x(), origin.y(), kClientSize.width(), kClientSize.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace xscreen
