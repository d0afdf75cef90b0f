// The real program on a terminal with no display: --help and --version
// answer anyway, a display that cannot be opened is explained in one line
// followed by Qt's own reason (status 2, no abort), and Qt's standard options
// still reach Qt.
#include <QtTest>

#include <QProcess>
#include <QTemporaryDir>

namespace {

// What one run left behind. The error lines hold no empty entries, so a silent program gives an
// empty list.
struct Outcome {
    QProcess::ExitStatus status;
    int code;
    QString out;
    QStringList errorLines;
};

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private:
    // Belongs to the test object, so the directory outlasts every program started with it and is
    // removed at the end.
    QTemporaryDir m_runtime;

    // The environment of a terminal with no graphical session at all.
    QProcessEnvironment bareEnvironment() const
    {
        // Starting from the system's environment keeps such things as library paths; only what
        // could lead Qt to a display or choose its platform is taken out.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name :
             {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "XAUTHORITY"})
            environment.remove(QString::fromLatin1(name));
        // A Wayland client looks for its compositor's socket in this directory, even when
        // WAYLAND_DISPLAY is unset. An empty directory of our own keeps a running desktop session
        // out of reach.
        environment.insert("XDG_RUNTIME_DIR", m_runtime.path());
        return environment;
    }
    static Outcome run(const QStringList &arguments, const QProcessEnvironment &environment)
    {
        QProcess game;
        game.setProcessEnvironment(environment);
        game.start(QStringLiteral(PUZZLE_BINARY), arguments);
        // Waiting also fails when the program could not be started, so both cases end here. The
        // crash status and code -1 match no expected result, and "did not end" shows up among the
        // error lines.
        if (!game.waitForFinished(10000)) {
            game.kill();
            game.waitForFinished();
            return {QProcess::CrashExit, -1, {}, {"did not end"}};
        }
        return {game.exitStatus(), game.exitCode(), QString::fromUtf8(game.readAllStandardOutput()),
                QString::fromUtf8(game.readAllStandardError()).split('\n', Qt::SkipEmptyParts)};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        // Qt complains on standard error about a runtime directory that others can access, and the
        // tests compare that output.
        QFile::setPermissions(m_runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void informationWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::newRow("--help") << QStringList{"--help"} << "Usage: flask-puzzle [option ...]\n";
        QTest::newRow("-h") << QStringList{"-h"} << "Usage: flask-puzzle [option ...]\n";
        QTest::newRow("--version")
            << QStringList{"--version"} << QStringLiteral("flask-puzzle " PUZZLE_VERSION "\n");
        QTest::newRow("-v") << QStringList{"-v"}
                            << QStringLiteral("flask-puzzle " PUZZLE_VERSION "\n");
        // The value "xcb" must not be taken for a stray argument, and help has to come before Qt
        // tries the platform, which cannot open here.
        QTest::newRow("after a Qt option")
            << QStringList{"-platform", "xcb", "--help"} << "Usage: flask-puzzle [option ...]\n";
    }
    void informationWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        const Outcome outcome = run(arguments, bareEnvironment());
        QCOMPARE(outcome.status, QProcess::NormalExit);
        QCOMPARE(outcome.code, 0);
        // Only the beginning is compared, because the help text goes on after its usage line.
        QVERIFY2(outcome.out.startsWith(expected), qPrintable(outcome.out));
        QCOMPARE(outcome.errorLines, QStringList());
        // The version rows skip this, as their expected text does not start with "Usage".
        if (expected.startsWith("Usage"))
            for (const char *mentioned : {"--help", "--version", "-platform", "Ctrl+Q"})
                QVERIFY2(outcome.out.contains(mentioned), mentioned);
    }

    void noDisplayIsExplained_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("setting");
        QTest::addColumn<QString>("reason");
        // With no session type and no platform set, Qt falls back to xcb here, which fails for
        // want of an X server.
        QTest::newRow("no display")
            << QStringList{} << QStringList{} << "Could not load the Qt platform plugin \"xcb\"";
        QTest::newRow("QT_QPA_PLATFORM=bogus")
            << QStringList{} << QStringList{"QT_QPA_PLATFORM", "bogus"}
            << "Could not find the Qt platform plugin \"bogus\"";
        QTest::newRow("-platform bogus") << QStringList{"-platform", "bogus"} << QStringList{}
                                         << "Could not find the Qt platform plugin \"bogus\"";
        // With or without Qt's Wayland plugin installed, Qt names it.
        QTest::newRow("Wayland session without a compositor")
            << QStringList{} << QStringList{"XDG_SESSION_TYPE", "wayland"}
            << "Qt platform plugin \"wayland\"";
    }
    void noDisplayIsExplained()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, setting);
        QFETCH(QString, reason);
        QProcessEnvironment environment = bareEnvironment();
        // The setting is either empty or a name followed by its value. It goes in after the bare
        // environment has dropped these variables, so it is the only one of them the program sees.
        if (!setting.isEmpty())
            environment.insert(setting[0], setting[1]);
        const Outcome outcome = run(arguments, environment);
        // Qt's own reaction to a missing platform is to abort, which QProcess reports as a crash.
        // A normal exit with status 2 shows that the program ended by itself.
        QCOMPARE(outcome.status, QProcess::NormalExit);
        QCOMPARE(outcome.code, 2);
        const QStringList &lines = outcome.errorLines;
        const QString all = lines.join('\n');
        QVERIFY2(!lines.isEmpty() &&
                     lines[0].startsWith("flask-puzzle: no graphical display could be opened"),
                 qPrintable(all));
        // One line of ours; the rest is Qt's, indented under it.
        QCOMPARE(lines.filter(QRegularExpression("^flask-puzzle:")).size(), 1);
        for (const QString &line : lines.mid(1))
            QVERIFY2(line.startsWith("  "), qPrintable(all));
        // The reason is looked for in the joined text, since its place among Qt's lines is not
        // fixed.
        QVERIFY2(all.contains(reason), qPrintable(all));
        QVERIFY2(all.contains("Available platform plugins are:") && all.contains("xcb"),
                 qPrintable(all));
    }

    // Qt takes its own options; only what neither knows is refused.
    void qtOptionsReachQt()
    {
        QProcessEnvironment environment = bareEnvironment();
        // The offscreen platform needs no display, so the stray argument is the only cause for
        // refusal. Both Qt options come with values, and neither "offscreen" nor "fusion" may be
        // reported as unknown.
        const Outcome refused =
            run({"-platform", "offscreen", "-style", "fusion", "--stray"}, environment);
        QCOMPARE(refused.code, 2);
        // The filter drops lines without the program's prefix, so other messages do not disturb
        // the comparison, while a second complaint of its own would fail it.
        QCOMPARE(refused.errorLines.filter("flask-puzzle:"),
                 QStringList{"flask-puzzle: unknown argument '--stray'; see flask-puzzle --help"});

        QProcess game;
        game.setProcessEnvironment(environment);
        game.start(QStringLiteral(PUZZLE_BINARY), {"-platform", "offscreen", "-style", "fusion"});
        QVERIFY(game.waitForStarted());
        // Here the timeout is the success: a program still running after 1.5 seconds accepted its
        // options and opened the platform. Each passing run therefore takes that long.
        QVERIFY2(!game.waitForFinished(1500), "the game did not run on the offscreen platform");
        game.kill();
        // The kill is only a request, so wait for the process to be gone before the QProcess is
        // destroyed.
        game.waitForFinished();
    }
};

// Uses a QCoreApplication, so the test itself runs without a display too; the game is always a
// separate process.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
