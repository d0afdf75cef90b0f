// The real program under an X server, with the keyboard and pointer habits
// of a desktop: a held key presses a button once, Enter and keypad Enter
// press the focused button, Ctrl+Q ends the game, a drag that starts on a
// bottom button leaves the pour hints alone, and the learner's keys (F1, H,
// the arrows) do what they say with real key presses.
#include "xscreen.h"

using namespace xscreen;

namespace {

// The test's X server repeats a held key after this delay, at this interval.
constexpr int kRepeatDelayMs = X_KEY_REPEAT_DELAY;
constexpr int kRepeatIntervalMs = X_KEY_REPEAT_INTERVAL;
// Long enough for several repeats, short enough that fewer than 12 fit: the
// pour limit of 13 then tells one pour from any other number.
constexpr int kHoldMs = kRepeatDelayMs + 7 * kRepeatIntervalMs;

// The solution from the start, by design number, and the arrow each of its
// pours shows: Command2's is green, Command5's blue, Command3's red.
constexpr int kSolution[] = {2, 5, 3, 5, 3, 5, 2, 5, 3};
struct Arrow {
    int command;
    const char *designName;
    bool (*colour)(QRgb);
};
const Arrow kArrows[] = {
    {2, "Image6(1)", isGreen}, {5, "Image6(3)", isArrowBlue}, {3, "Image6(5)", isRed}};

} // namespace

class TestDesktop : public QObject {
    Q_OBJECT

private:
    QProcess m_game;
    QPoint m_origin;
    Pointer m_pointer;
    bool m_arabicLayout = false;

    QImage shot() const { return xscreen::shot(m_origin); }
    void moveTo(QPoint point) { QVERIFY(m_pointer.moveTo(m_origin + point)); }
    void click(int command) { QVERIFY(m_pointer.click(m_origin + kCommand[command])); }
    void send(const QStringList &action) { QVERIFY(!xdotool(action).isNull()); }
    static bool helpShown()
    {
        return !xdotool({"search", "--onlyvisible", "--name", QString::fromUtf8("مساعدة")})
                    .isNull();
    }
    // A repaint has had time to land after the last input.
    void settle() { QTest::qWait(150); }

private slots:
    void init()
    {
        cleanup(); // a test whose start failed left its game behind
        const QRect window = startGame(m_game);
        QVERIFY2(!window.isEmpty(), "the game did not start, or its window did not appear");
        QCOMPARE(window.size(), kClientSize);
        m_origin = window.topLeft();
        QTRY_VERIFY_WITH_TIMEOUT(count(shot(), kAmountLargest, isYellow) > 20, 5000);
        moveTo(kBareSurface);
    }
    void cleanup()
    {
        stop(m_game);
        // A test that failed while an Arabic layout was on leaves none behind.
        if (m_arabicLayout)
            QProcess::execute("setxkbmap", {"-layout", "us"});
        m_arabicLayout = false;
    }

    void heldKeyPressesTheButtonOnce_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("Space") << "space";
        QTest::newRow("Enter") << "Return";
        QTest::newRow("keypad Enter") << "KP_Enter";
    }
    // Command1 has the focus at start; it pours the largest flask into the
    // smallest, and again and again would pour nothing more. The count is
    // hidden, so the pour limit tells it: after exactly one pour, the 12th
    // click from then on is the 13th pour and starts the puzzle again.
    void heldKeyPressesTheButtonOnce()
    {
        QFETCH(QString, key);
        settle();
        const QImage start = shot();
        send({"keydown", key});
        QTest::qWait(kHoldMs);
        send({"keyup", key});
        settle();
        const QImage poured = shot();
        QVERIFY(poured.copy(kFlasks[2]) != start.copy(kFlasks[2]));
        QCOMPARE(count(poured, kMessage, isBlue), 0);

        for (int i = 0; i < 11; ++i)
            click(1);
        settle();
        const QImage twelve = shot();
        QVERIFY2(count(twelve, kMessage, isBlue) == 0 &&
                     twelve.copy(kFlasks[2]) != start.copy(kFlasks[2]),
                 "the held key poured more than once");
        click(1);
        QTRY_VERIFY2_WITH_TIMEOUT(count(shot(), kMessage, isBlue) > 100,
                                  "the held key poured more than once", 3000);
        QCOMPARE(shot().copy(kFlasks[2]), start.copy(kFlasks[2]));
    }

    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("Enter") << "Return";
        QTest::newRow("keypad Enter") << "KP_Enter";
    }
    // Shift+Tab from Command1 reaches the exit button, the last in the order.
    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, key);
        send({"key", "shift+Tab", key});
        QVERIFY2(exitedCleanly(m_game),
                 "Enter on the focused exit button did not end the game with status 0");
    }

    void ctrlQEndsTheGame()
    {
        click(2);
        send({"key", "ctrl+q"});
        QVERIFY2(exitedCleanly(m_game), "Ctrl+Q did not end the game with status 0");
    }

    // The pressed button has the pointer until release; over other controls
    // and the bare surface, the hint of the last pour button stays up, and
    // letting go away from the button presses nothing.
    void dragFromABottomButtonKeepsTheHints_data()
    {
        QTest::addColumn<int>("command");
        QTest::newRow("start-again") << 7;
        QTest::newRow("exit") << 8;
    }
    void dragFromABottomButtonKeepsTheHints()
    {
        QFETCH(int, command);
        click(2); // 3,7,0, and the hint of Command2
        moveTo(kCommand[command]);
        settle();
        const QImage before = shot();
        const int hint = count(before, kHints, isGreen);
        QVERIFY(hint > 200);
        send({"mousedown", "1"});
        for (QPoint over : {kCommand[command] + QPoint(30, 0), kCommand[6], kCommand[1],
                            kInstructions, kAmountSmallest, kBareSurface})
            moveTo(over);
        send({"mouseup", "1"});
        settle();
        const QImage after = shot();
        QCOMPARE(count(after, kHints, isGreen), hint);
        QCOMPARE(after.copy(kFlasks[0]), before.copy(kFlasks[0]));
        QCOMPARE(m_game.state(), QProcess::Running);
    }
    // F1 opens the help over the game and Escape closes it; the focus is
    // back on the button that had it, and the puzzle is as it was.
    void helpByRealKeys()
    {
        const QImage start = shot();
        send({"key", "F1"});
        QTRY_VERIFY_WITH_TIMEOUT(helpShown(), 5000);
        const QString screenshot = QStringLiteral(SHOT_DIR "/desktop-help.png");
        QGuiApplication::primaryScreen()->grabWindow(0).save(screenshot);
        send({"key", "Escape"});
        QTRY_VERIFY_WITH_TIMEOUT(!helpShown(), 5000);
        settle();
        QCOMPARE(shot().copy(kFlasks[0]), start.copy(kFlasks[0]));
        // Command1 still has the focus: Space pours the largest into the
        // smallest.
        send({"key", "space"});
        QTRY_VERIFY_WITH_TIMEOUT(shot().copy(kFlasks[2]) != start.copy(kFlasks[2]), 3000);
    }

    // H, pressed again and again, shows the arrow of the next pour of the
    // shortest way and never counts as a pour: following it solves the
    // puzzle in nine pours, where 27 counted hints would have run into the
    // 13-pour limit long before.
    void followingHintsByRealKeys()
    {
        for (const int &command : kSolution) {
            // The first time with an Arabic layout, where the H key types
            // alef.
            if (&command == std::begin(kSolution)) {
                m_arabicLayout = true;
                QVERIFY(QProcess::execute("setxkbmap", {"-layout", "ara"}) == 0);
                QTest::qWait(300);
                send({"key", "--delay", "30", "Arabic_alef", "Arabic_alef", "Arabic_alef"});
                QVERIFY(QProcess::execute("setxkbmap", {"-layout", "us"}) == 0);
                m_arabicLayout = false;
                QTest::qWait(300);
            } else {
                send({"key", "--delay", "30", "h", "h", "h"});
            }
            settle();
            const Arrow *arrow =
                std::find_if(std::begin(kArrows), std::end(kArrows),
                             [command](const Arrow &a) { return a.command == command; });
            QTRY_VERIFY2_WITH_TIMEOUT(count(shot(), rectOf(arrow->designName), arrow->colour) > 200,
                                      qPrintable(QString("no arrow for Command%1").arg(command)),
                                      3000);
            if (&command == std::begin(kSolution))
                shot().save(QStringLiteral(SHOT_DIR "/desktop-hint.png"));
            click(command);
            moveTo(kBareSurface);
        }
        QTRY_VERIFY_WITH_TIMEOUT(count(shot(), kSuccessWord, isBlue) > 300, 3000);
        QCOMPARE(count(shot(), kMessage, isBlue), 0);
        // Solved: the hint says so beside start-again, and shows no arrow.
        send({"key", "h"});
        QTest::qWait(500);
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            QStringLiteral(SHOT_DIR "/desktop-hint-solved.png"));
        QCOMPARE(count(shot(), kHints, isGreen) + count(shot(), kHints, isRed), 0);
    }

    // The arrow keys move the focus as the buttons lie on screen: Right from
    // Command1 reaches Command2 (the largest into the middle), then Left
    // twice reaches Command6 (the middle back into the largest).
    void arrowKeysByRealKeys()
    {
        const QImage start = shot();
        send({"key", "Right", "space"});
        QTRY_VERIFY_WITH_TIMEOUT(shot().copy(kFlasks[1]) != start.copy(kFlasks[1]), 3000);
        send({"key", "--delay", "50", "Left", "Left", "space"});
        QTRY_COMPARE_WITH_TIMEOUT(shot().copy(kFlasks[1]), start.copy(kFlasks[1]), 3000);
        QCOMPARE(shot().copy(kFlasks[0]), start.copy(kFlasks[0]));
    }
};

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
