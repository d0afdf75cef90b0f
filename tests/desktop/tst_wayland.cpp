// The real program on Wayland: a weston compositor nested in the test's own
// X server draws its output into an X window, the game runs in it through
// Qt's Wayland plugin, and xdotool's pointer and keyboard reach the game
// through weston. The solution is played and the success word judged on a
// screenshot of weston's window.
//
// Without weston or Qt's Wayland plugin the test reports itself skipped
// (exit status kSkipped).
#include "xscreen.h"

#include <QLibraryInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

using namespace xscreen;

namespace {

constexpr int kSkipped = 77;
const QString kSocket = QStringLiteral("flask-puzzle-test");

QString waylandPlugin()
{
    return QLibraryInfo::path(QLibraryInfo::PluginsPath) +
           QStringLiteral("/platforms/libqwayland-generic.so");
}

} // namespace

class TestWayland : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_runtime; // XDG_RUNTIME_DIR of weston and the game
    QProcess m_weston;
    QProcess m_game;
    QPoint m_origin;
    Pointer m_pointer;

    QImage shot() const { return xscreen::shot(m_origin); }
    void moveTo(QPoint point) { QVERIFY(m_pointer.moveTo(m_origin + point)); }
    void click(int command)
    {
        QVERIFY(m_pointer.click(m_origin + kCommand[command]));
        // Each pour lands before the next input: weston passes input on
        // asynchronously.
        QTest::qWait(150);
    }
    void keys(const QStringList &names)
    {
        QVERIFY(!xdotool(QStringList{"key", "--delay", "100"} + names).isNull());
        QTest::qWait(150);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        QFile::setPermissions(m_runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_RUNTIME_DIR", m_runtime.path());
        // The kiosk shell shows the one window full-screen on an output of
        // the window's size: the game's client area is weston's output.
        m_weston.setProcessEnvironment(environment);
        m_weston.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_weston.setStandardOutputFile(QProcess::nullDevice());
        m_weston.start(QStringLiteral("weston"),
                       {"--backend=x11-backend.so", "--use-pixman", "--shell=kiosk-shell.so",
                        "--no-config", "--idle-time=0", "--socket=" + kSocket,
                        QStringLiteral("--width=%1").arg(kClientSize.width()),
                        QStringLiteral("--height=%1").arg(kClientSize.height())});
        QVERIFY(m_weston.waitForStarted());
        const QRect output = findWindow({"--class", "weston"});
        QVERIFY2(!output.isEmpty(), "weston's window did not appear");
        QCOMPARE(output.size(), kClientSize);
        m_origin = output.topLeft();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_runtime.filePath(kSocket)), 10000);

        environment.insert("QT_QPA_PLATFORM", "wayland");
        environment.insert("WAYLAND_DISPLAY", kSocket);
        environment.remove("DISPLAY");
        // Under the sanitizers: Qt's Wayland plugin starts Mesa's EGL, whose
        // software driver keeps a block for good and has no frame pointers.
        // The full unwinder reaches libEGL_mesa in that leak's stack, which
        // the suppressions name (tests/sanitizer.supp); the fast one stops
        // in the driver. It costs nothing where no sanitizer runs.
        if (environment.contains("ASAN_OPTIONS"))
            environment.insert("ASAN_OPTIONS",
                               environment.value("ASAN_OPTIONS") + ":fast_unwind_on_malloc=0");
        m_game.setProcessEnvironment(environment);
        m_game.setProcessChannelMode(QProcess::ForwardedChannels);
        m_game.start(QStringLiteral(PUZZLE_BINARY));
        QVERIFY(m_game.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(count(shot(), kAmountLargest, isYellow) > 20, 10000);
    }
    void cleanupTestCase()
    {
        stop(m_game);
        stop(m_weston);
    }

    // Pours by keyboard and by pointer; Command1 has the focus at start.
    void solutionShowsTheSuccessWord()
    {
        moveTo(kBareSurface);
        QTest::qWait(300);
        const QImage start = shot();
        QCOMPARE(count(start, kSuccessWord, isBlue), 0);
        keys({"Tab", "space"}); // Command2
        QTRY_VERIFY_WITH_TIMEOUT(shot().copy(kFlasks[1]) != start.copy(kFlasks[1]), 5000);
        for (int command : {5, 3, 5, 3, 5, 2, 5})
            click(command);
        QVERIFY(count(shot(), kHints, isGreen) > 200); // the arrows of the buttons passed over
        keys({"shift+Tab", "shift+Tab", "Return"});    // from Command5 back to Command3
        moveTo(kBareSurface);
        QTRY_VERIFY_WITH_TIMEOUT(count(shot(), kSuccessWord, isBlue) > 300, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(count(shot(), kHints, isGreen), 0, 5000);
        const QImage solved = shot();
        solved.save(QStringLiteral(SHOT_DIR "/wayland-success.png"));
        QVERIFY(solved.copy(kFlasks[0]) != start.copy(kFlasks[0]));
        QCOMPARE(solved.copy(kFlasks[2]), start.copy(kFlasks[2]));
        QCOMPARE(count(solved, kMessage, isBlue), 0);
    }

    void exitButtonEndsTheGame()
    {
        click(8);
        QVERIFY(exitedCleanly(m_game));
    }
};

int main(int argc, char **argv)
{
    if (QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty() ||
        !QFile::exists(waylandPlugin())) {
        std::printf("SKIP: needs weston and Qt's Wayland plugin (Debian packages weston and "
                    "qt6-wayland)\n");
        return kSkipped;
    }
    QGuiApplication app(argc, argv);
    TestWayland test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wayland.moc"
