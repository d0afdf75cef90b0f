// Start-up messages on the terminal. They are in English, like the terminal
// around them; everything in the window is Arabic.
#include "commandline.h"

#include "buildinfo.h"
#include "keytable.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace {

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
    "Keys in the game:\n";

// The keys as the game's key table has them, by their Latin names.
std::string usage()
{
    std::string text = kUsage;
    for (const KeyRow &row : keyTable()) {
        if (!row.inEdition(Edition::Desktop))
            continue;
        std::string keys;
        for (const KeyBinding &binding : row.keys)
            if (static_cast<unsigned char>(binding.name.front()) < 0x80)
                keys += (keys.empty() ? "" : ", ") + std::string(binding.name);
        keys.resize(std::max<size_t>(keys.size(), 16), ' ');
        text += "  " + keys + "  " + row.english + "\n";
    }
    return text + "See flask-puzzle(6).\n";
}

// The options Qt itself takes out of the command line (QGuiApplication's,
// QApplication's and the X11 plugin's), each with one dash or two.
constexpr std::string_view kQtOptionsWithValue[] = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "name",          "title",
    "style",           "stylesheet",         "qmljsdebugger",
};
constexpr std::string_view kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
// QApplication also reads these as "-style=fusion".
constexpr std::string_view kQtOptionsWithEquals[] = {"style", "stylesheet", "qmljsdebugger"};

bool contains(std::span<const std::string_view> names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

int refuse(const char *what, std::string_view argument)
{
    std::fprintf(stderr, "flask-puzzle: %s '%.*s'; see flask-puzzle --help\n", what,
                 int(argument.size()), argument.data());
    return 2;
}

QtMessageHandler g_qtHandler = nullptr;
QStringList g_keptMessages;

// Of Qt's report, the lines that name the cause. Qt's advice to reinstall
// the program is wrong here (nothing is missing, there is no display), and
// its list of plugins matters only when the plugin asked for does not exist.
QStringList causeLines(const QStringList &said)
{
    QStringList lines;
    for (const QString &message : said)
        for (const QString &part : message.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            lines << part.trimmed();
    const bool unknownPlugin =
        !lines.filter(QStringLiteral("Could not find the Qt platform plugin")).isEmpty();
    QStringList cause;
    for (const QString &line : std::as_const(lines)) {
        if (line.startsWith(QLatin1String("This application failed to start")))
            continue;
        if (line.startsWith(QLatin1String("Available platform plugins")) && !unknownPlugin)
            continue;
        cause << line;
    }
    return cause;
}

void exitOnFatal(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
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
    for (const QString &cause : causeLines(g_keptMessages + QStringList{line}))
        std::fprintf(stderr, "  %s\n", qPrintable(cause));
    // Qt would abort; a missing display is no crash.
    std::_Exit(2);
}

} // namespace

std::optional<int> readCommandLine(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "-h" || argument == "--help" || argument == "-?") {
            std::fputs(usage().c_str(), stdout);
            return EXIT_SUCCESS;
        }
        if (argument == "-v" || argument == "--version") {
            std::printf("flask-puzzle %s\n", kVersion);
            return EXIT_SUCCESS;
        }
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        std::string_view name = argument;
        if (name.starts_with("--"))
            name.remove_prefix(2);
        else if (name.starts_with("-"))
            name.remove_prefix(1);
        else
            return refuse("unknown argument", argument);
        if (contains(kQtFlags, name))
            continue;
        if (const size_t equals = name.find('='); equals != std::string_view::npos) {
            if (!contains(kQtOptionsWithEquals, name.substr(0, equals)))
                return refuse("unknown argument", argument);
            continue;
        }
        if (!contains(kQtOptionsWithValue, name))
            return refuse("unknown argument", argument);
        if (++i == argc)
            return refuse("missing value for", argument);
    }
    return std::nullopt;
}

void reportDisplayFailures()
{
    g_qtHandler = qInstallMessageHandler(exitOnFatal);
}

void displayOpened()
{
    qInstallMessageHandler(g_qtHandler);
    for (const QString &message : std::as_const(g_keptMessages))
        qWarning("%s", qPrintable(message));
    g_keptMessages.clear();
}
