// The real program on a terminal with no display: --help and --version
// answer anyway, a display that cannot be opened is explained in one line
// followed by Qt's own reason (status 2, no abort), and Qt's standard options
// still reach Qt.
#include "buildinfo.h"

#include <QtTest>

#include <QProcess>
#include <QTemporaryDir>

namespace {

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
    QTemporaryDir m_runtime;

    // The environment of a terminal with no graphical session at all.
    QProcessEnvironment bareEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name :
             {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "XAUTHORITY"})
            environment.remove(QString::fromLatin1(name));
        environment.insert("XDG_RUNTIME_DIR", m_runtime.path());
        return environment;
    }
    static Outcome run(const QStringList &arguments, const QProcessEnvironment &environment)
    {
        QProcess game;
        game.setProcessEnvironment(environment);
        game.start(QStringLiteral(PUZZLE_BINARY), arguments);
        if (!game.waitForFinished(10000)) {
            game.kill();
            game.waitForFinished();
            return {QProcess::CrashExit, -1, {}, {"did not end"}};
        }
        return {game.exitStatus(), game.exitCode(), QString::fromUtf8(game.readAllStandardOutput()),
                QString::fromUtf8(game.readAllStandardError()).split('\n', Qt::SkipEmptyParts)};
    }

    // Whether the game is still running after a second and a half, with
    // nothing wrong said; ends it.
    static bool keepsRunning(const QStringList &arguments, const QProcessEnvironment &environment)
    {
        QProcess game;
        game.setProcessEnvironment(environment);
        game.start(QStringLiteral(PUZZLE_BINARY), arguments);
        if (!game.waitForStarted())
            return false;
        const bool running = !game.waitForFinished(1500);
        if (!running)
            qWarning("%s", game.readAllStandardError().constData());
        game.kill();
        game.waitForFinished();
        return running;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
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
            << QStringList{"--version"}
            << QStringLiteral("flask-puzzle %1\n").arg(QLatin1String(kVersion));
        QTest::newRow("-v") << QStringList{"-v"}
                            << QStringLiteral("flask-puzzle %1\n").arg(QLatin1String(kVersion));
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
        QVERIFY2(outcome.out.startsWith(expected), qPrintable(outcome.out));
        QCOMPARE(outcome.errorLines, QStringList());
        if (expected.startsWith("Usage"))
            for (const char *mentioned : {"--help", "--version", "-platform", "Ctrl+Q"})
                QVERIFY2(outcome.out.contains(mentioned), mentioned);
    }

    void noDisplayIsExplained_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("setting");
        QTest::addColumn<QStringList>("reasons");
        QTest::addColumn<bool>("listsPlugins");
        QTest::newRow("no display") << QStringList{} << QStringList{}
                                    << QStringList{"could not connect to display",
                                                   "Could not load the Qt platform plugin \"xcb\""}
                                    << false;
        QTest::newRow("QT_QPA_PLATFORM=bogus")
            << QStringList{} << QStringList{"QT_QPA_PLATFORM", "bogus"}
            << QStringList{"Could not find the Qt platform plugin \"bogus\""} << true;
        QTest::newRow("-platform bogus")
            << QStringList{"-platform", "bogus"} << QStringList{}
            << QStringList{"Could not find the Qt platform plugin \"bogus\""} << true;
        // With or without Qt's Wayland plugin installed, Qt names it.
        QTest::newRow("Wayland session without a compositor")
            << QStringList{} << QStringList{"XDG_SESSION_TYPE", "wayland"}
            << QStringList{"Qt platform plugin \"wayland\""} << false;
    }
    // One line of ours, then the lines of Qt's that name the cause, indented
    // under it; not Qt's advice to reinstall, and the list of plugins only
    // when the one asked for does not exist.
    void noDisplayIsExplained()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, setting);
        QFETCH(QStringList, reasons);
        QFETCH(bool, listsPlugins);
        QProcessEnvironment environment = bareEnvironment();
        if (!setting.isEmpty())
            environment.insert(setting[0], setting[1]);
        const Outcome outcome = run(arguments, environment);
        QCOMPARE(outcome.status, QProcess::NormalExit);
        QCOMPARE(outcome.code, 2);
        const QStringList &lines = outcome.errorLines;
        const QString all = lines.join('\n');
        QVERIFY2(!lines.isEmpty() &&
                     lines[0].startsWith("flask-puzzle: no graphical display could be opened"),
                 qPrintable(all));
        QCOMPARE(lines.filter(QRegularExpression("^flask-puzzle:")).size(), 1);
        for (const QString &line : lines.mid(1))
            QVERIFY2(line.startsWith("  "), qPrintable(all));
        for (const QString &reason : reasons)
            QVERIFY2(all.contains(reason), qPrintable(all));
        QVERIFY2(!all.contains("Reinstalling") && !all.contains("failed to start"),
                 qPrintable(all));
        QCOMPARE(all.contains("Available platform plugins are:") && all.contains("xcb"),
                 listsPlugins);
    }

    // Arguments are judged before any display is opened, so a mistake is
    // named as such even where no display could be: a Qt option without its
    // value is refused like an unknown argument.
    void argumentsAreCheckedFirst_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("misspelt option")
            << QStringList{"--versio"}
            << "flask-puzzle: unknown argument '--versio'; see flask-puzzle --help";
        QTest::newRow("stray word")
            << QStringList{"-style", "fusion", "stray"}
            << "flask-puzzle: unknown argument 'stray'; see flask-puzzle --help";
        QTest::newRow("-platform without a value")
            << QStringList{"-platform"}
            << "flask-puzzle: missing value for '-platform'; see flask-puzzle --help";
        QTest::newRow("-display without a value")
            << QStringList{"-display"}
            << "flask-puzzle: missing value for '-display'; see flask-puzzle --help";
        QTest::newRow("--platform without a value")
            << QStringList{"-style=fusion", "--platform"}
            << "flask-puzzle: missing value for '--platform'; see flask-puzzle --help";
    }
    void argumentsAreCheckedFirst()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, refusal);
        const Outcome outcome = run(arguments, bareEnvironment());
        QCOMPARE(outcome.status, QProcess::NormalExit);
        QCOMPARE(outcome.code, 2);
        QCOMPARE(outcome.errorLines, QStringList{refusal});
    }

    // Qt takes its own options, in either spelling, and the game runs.
    void qtOptionsReachQt_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("-platform offscreen -style fusion")
            << QStringList{"-platform", "offscreen", "-style", "fusion"};
        QTest::newRow("--platform offscreen -style=fusion -reverse")
            << QStringList{"--platform", "offscreen", "-style=fusion", "-reverse"};
    }
    void qtOptionsReachQt()
    {
        QFETCH(QStringList, arguments);
        QVERIFY2(keepsRunning(arguments, bareEnvironment()),
                 "the game did not run on the offscreen platform");
    }

    // The fonts are read on a second thread when one can be had. Where the
    // system refuses every new thread, the game still opens.
    void opensWithoutASecondThread()
    {
        QProcessEnvironment environment = bareEnvironment();
        environment.insert("LD_PRELOAD", QStringLiteral(NO_THREADS_LIBRARY));
        // The sanitizer's runtime would insist on coming first.
        environment.insert("ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0");
        QVERIFY2(keepsRunning({"-platform", "offscreen"}, environment),
                 "the game did not open without a second thread");
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
