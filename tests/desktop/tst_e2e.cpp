// The real program under an X server, played with a real pointer and
// keyboard (xdotool) and judged from screenshots.
#include "xscreen.h"

using namespace xscreen;

namespace {

// Hint 0 is judged by its green pixels and hint 5 by its red ones; hint 5 is the one that resting
// on Command3 brings up.
const QRect kHint0 = rectOf(QStringLiteral("Image6(0)"));
const QRect kHint5 = rectOf(QStringLiteral("Image6(5)"));

} // namespace

// Each test plays a game process of its own, started in init and stopped in cleanup, so no pours
// carry over. Screenshots are compared only with others from the same run.
class TestEndToEnd : public QObject {
    Q_OBJECT

private:
    QProcess m_game;
    // Screen position of the window's top-left corner, read once in init. Points given to the
    // helpers are relative to the window and are shifted by it.
    QPoint m_origin;
    Pointer m_pointer;

    QImage shot() const { return xscreen::shot(m_origin); }
    void save(const QImage &image, const QString &name) const
    {
        image.save(QStringLiteral(SHOT_DIR "/%1.png").arg(name));
    }
    // A QVERIFY that fails in this helper returns from the helper alone: the test is marked as
    // failed, but its next lines still run.
    void moveTo(QPoint point) { QVERIFY(m_pointer.moveTo(m_origin + point)); }
    void click(int command) { QVERIFY(m_pointer.click(m_origin + kCommand[command])); }
    void key(const QString &name) { QVERIFY(!xdotool({"key", name}).isNull()); }
    // The last click has been handled once the game answers an X round trip
    // and a repaint has had time to land.
    void settle() { QTest::qWait(150); }

private slots:
    void init()
    {
        const QRect window = startGame(m_game);
        QVERIFY2(!window.isEmpty(), "the game did not start, or its window did not appear");
        QCOMPARE(window.size(), kClientSize);
        m_origin = window.topLeft();
        // The first paint must have landed before anything is judged.
        QTRY_VERIFY_WITH_TIMEOUT(count(shot(), kAmountLargest, isYellow) > 20, 5000);
    }
    void cleanup() { stop(m_game); }

    void startState()
    {
        moveTo(kBareSurface);
        settle();
        const QImage start = shot();
        save(start, "e2e-start");
        QCOMPARE(count(start, kSuccessWord, isBlue), 0);
        QCOMPARE(count(start, kMessage, isBlue), 0);
        QCOMPARE(count(start, kHint0, isGreen), 0);
        QCOMPARE(count(start, kHint5, isRed), 0);
    }

    void shortestSolutionShowsTheSuccessWord()
    {
        moveTo(kBareSurface);
        settle();
        const QImage start = shot();
        // By amounts from 10,0,0: 3,7,0; 3,4,3; 6,4,0; 6,1,3; 9,1,0; 9,0,1; 2,7,1; 2,5,3; 5,5,0.
        // The smallest flask ends empty, so its picture must match the start while the other two
        // differ.
        for (int command : {2, 5, 3, 5, 3, 5, 2, 5, 3})
            click(command);
        moveTo(kBareSurface);
        QTRY_VERIFY_WITH_TIMEOUT(count(shot(), kSuccessWord, isBlue) > 300, 5000);
        const QImage solved = shot();
        save(solved, "e2e-success");
        QVERIFY(solved.copy(kFlasks[0]) != start.copy(kFlasks[0]));
        QVERIFY(solved.copy(kFlasks[1]) != start.copy(kFlasks[1]));
        QCOMPARE(solved.copy(kFlasks[2]), start.copy(kFlasks[2]));
        QCOMPARE(count(solved, kMessage, isBlue), 0);
    }

    void thirteenPoursStartAgainWithTheMessage()
    {
        moveTo(kBareSurface);
        settle();
        const QImage start = shot();
        // Command3 pours the smallest flask into the largest. The smallest is empty here, so
        // nothing moves, yet each click counts towards the limit.
        for (int i = 0; i < 12; ++i)
            click(3);
        // The 13th pour would give 7,0,3 if it stood; flasks that look as at the start therefore
        // show that the puzzle was set back.
        click(1);
        moveTo(kBareSurface);
        QTRY_VERIFY_WITH_TIMEOUT(count(shot(), kMessage, isBlue) > 100, 5000);
        const QImage restarted = shot();
        save(restarted, "e2e-move-limit");
        for (const QRect &flask : kFlasks)
            QCOMPARE(restarted.copy(flask), start.copy(flask));
        QCOMPARE(restarted.copy(kAmountLargest), start.copy(kAmountLargest));
        QCOMPARE(count(restarted, kSuccessWord, isBlue), 0);
    }

    void keyboardPlaysAPourWithoutHints()
    {
        // With the pointer parked off the buttons, a hint seen after the key press could not come
        // from hovering.
        moveTo(kBareSurface);
        settle();
        const QImage start = shot();
        key("Tab"); // focus moves from Command1 to Command2: into the middle
        key("space");
        QTRY_VERIFY_WITH_TIMEOUT(shot().copy(kFlasks[1]) != start.copy(kFlasks[1]), 5000);
        const QImage poured = shot();
        save(poured, "e2e-keyboard");
        QVERIFY(poured.copy(kFlasks[0]) != start.copy(kFlasks[0]));
        QCOMPARE(count(poured, kHint0, isGreen), 0);
        QCOMPARE(count(poured, kHint5, isRed), 0);
    }

    void hintsFollowThePointer()
    {
        moveTo(kCommand[3]);
        QTRY_VERIFY_WITH_TIMEOUT(count(shot(), kHint5, isRed) > 300, 5000);
        save(shot(), "e2e-hint");
        moveTo(kAmountSmallest); // straight onto the smallest flask's amount
        settle();
        // The pointer jumped from the button to the amount without crossing bare surface, so the
        // hint must still be up.
        QVERIFY(count(shot(), kHint5, isRed) > 300);
        moveTo(kBareSurface);
        QTRY_COMPARE_WITH_TIMEOUT(count(shot(), kHint5, isRed), 0, 5000);

        // A jump from one pour button to its neighbour, with no move over
        // the gap, leaves both hints up.
        moveTo(kCommand[1]);
        settle();
        const int greenOfOne = count(shot(), QRect(208, 24, 352, 90), isGreen);
        // Crossing the bare surface clears Command1's hint, so the next count is of Command2's
        // alone.
        moveTo(kBareSurface);
        moveTo(kCommand[2]);
        settle();
        const int greenOfTwo = count(shot(), QRect(208, 24, 352, 90), isGreen);
        moveTo(kBareSurface);
        moveTo(kCommand[1]);
        moveTo(kCommand[2]);
        settle();
        const int greenOfBoth = count(shot(), QRect(208, 24, 352, 90), isGreen);
        QVERIFY(greenOfOne > 200 && greenOfTwo > 200);
        // Both hints together need only beat the larger single count by more than 100, not reach
        // the sum, which leaves room for overlap: 400 and 500 would require over 600.
        QVERIFY2(greenOfBoth > qMax(greenOfOne, greenOfTwo) + 100,
                 qPrintable(
                     QStringLiteral("%1 %2 %3").arg(greenOfOne).arg(greenOfTwo).arg(greenOfBoth)));
    }

    void exitButtonEndsTheProgram()
    {
        click(8);
        QVERIFY2(exitedCleanly(m_game), "the exit button did not end the game with status 0");
    }
};

QTEST_MAIN(TestEndToEnd)
#include "tst_e2e.moc"
