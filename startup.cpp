// Start-up messages on the terminal. They are in English, like the terminal
// around them; everything in the window is Arabic.
#include "startup.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// Settles what can end the program around its start. The two functions returning an optional give
// an exit status when the program should stop, and nothing when it should go on.
// reportDisplayFailures() and displayOpened() work as a pair, in that order: between them Qt's
// messages collect in g_keptMessages, to be printed if a fatal one follows or replayed once the
// display is open.
constexpr const char *kUsage =
    "Usage: flask-puzzle [option ...]\n"
    "The three-flask oil puzzle: divide ten litres of oil into two halves of five\n"
    "by pouring between flasks of 10, 7 and 3 litres. The game speaks Arabic.\n"
    "\n"
    "Options:\n"
    "  -h, --help        show this help and exit\n"
    "  -v, --version     show the version and exit\n"
    "\n"
    "Qt's standard options are understood too, among them:\n"
    "  -platform NAME    the display system: xcb (X11) or wayland\n"
    "  -display DISPLAY  the X display to open\n"
    "  -style NAME       the widget style of the message boxes\n"
    "\n"
    "In the game, Tab moves between the buttons, Space or Enter presses one,\n"
    "and Ctrl+Q ends the game. See flask-puzzle(6).\n";

// The handler that was in place before ours; null would make qInstallMessageHandler restore Qt's
// default.
QtMessageHandler g_qtHandler = nullptr;
QStringList g_keptMessages;

void exitOnFatal(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // "default" is Qt's category for messages without one, so only a real category becomes a
    // prefix, as in "qt.qpa.xcb: text".
    const QString line = context.category && std::strcmp(context.category, "default") != 0
                             ? QStringLiteral("%1: %2").arg(context.category, message)
                             : message;
    if (type != QtFatalMsg) {
        g_keptMessages << line;
        return;
    }
    std::fputs("flask-puzzle: no graphical display could be opened; run it in an X11 or "
               "Wayland desktop session. Qt said:\n",
               stderr);
    for (const QString &said : std::as_const(g_keptMessages) + QStringList{line})
        for (const QString &part : said.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            std::fprintf(stderr, "  %s\n", qPrintable(part.trimmed()));
    // Qt would abort; a missing display is no crash.
    std::_Exit(2);
}

} // namespace

std::optional<int> answerInformationRequests(int argc, char **argv)
{
    // The first match wins: "--version --help" prints the version only.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "-h" || argument == "--help" || argument == "-?") {
            std::fputs(kUsage, stdout);
            return EXIT_SUCCESS;
        }
        if (argument == "-v" || argument == "--version") {
            std::puts("flask-puzzle " PUZZLE_VERSION);
            return EXIT_SUCCESS;
        }
    }
    return std::nullopt;
}

void reportDisplayFailures()
{
    g_qtHandler = qInstallMessageHandler(exitOnFatal);
}

void displayOpened()
{
    // Must come before the replay: otherwise each qWarning would land in exitOnFatal and append to
    // the list being walked.
    qInstallMessageHandler(g_qtHandler);
    // Debug and info messages were kept too, and they come back as warnings.
    for (const QString &message : std::as_const(g_keptMessages))
        qWarning("%s", qPrintable(message));
    g_keptMessages.clear();
}

std::optional<int> rejectUnknownArguments(const QStringList &arguments)
{
    // An empty list, without even a program name, also passes.
    if (arguments.size() <= 1)
        return std::nullopt;
    std::fprintf(stderr, "flask-puzzle: unknown argument '%s'; see flask-puzzle --help\n",
                 qPrintable(arguments[1]));
    return 2;
}
