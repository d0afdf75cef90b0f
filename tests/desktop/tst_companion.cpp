// The learner's companion in the real window, by keys: F1 opens the help and
// Escape gives the focus back; H shows the arrow of a shortest way and never
// pours; the arrow keys move the focus as the buttons lie on screen.
#include "companiontext.h"
#include "designedge.h"
#include "helpwindow.h"
#include "hint.h"
#include "windowfixture.h"

#include <QTextDocumentFragment>
#include <QToolTip>

class TestCompanion : public QObject, WindowFixture {
    Q_OBJECT

    // The design number of the pour button whose arrow is k.
    static int buttonOfHint(int k)
    {
        for (const ControlDesign &design : controlTable())
            if (design.role.role == Role::PourButton && design.role.hint == k)
                return QString::fromLatin1(design.name).mid(7).toInt();
        return 0;
    }
    // The words shown beside start-again, as plain text.
    static QString advice()
    {
        return QToolTip::isVisible()
                   ? QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText()
                   : QString();
    }
    void press(int key) { QTest::keyClick(m_window->focusWidget(), Qt::Key(key)); }
    // What a player sees that a hint must leave alone.
    QString state() const
    {
        return amounts() + ' ' + label("Label5")->caption() +
               (label("Label6")->isVisible() ? " message" : "") +
               (label("Label7")->isVisible() ? " success" : "");
    }

private slots:
    void init()
    {
        QVERIFY(openWindow([](const RuleError &e) { QFAIL(e.what()); }));
    }
    void cleanup() { m_window.reset(); }

    void helpOpensAndGivesTheFocusBack()
    {
        designButton(*m_window, 5)->setFocus();
        press(Qt::Key_F1);
        HelpWindow *help = m_window->helpWindow();
        QVERIFY(help && help->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(help));
        // A second F1 raises the same help.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        press(Qt::Key_F1);
        QCOMPARE(m_window->helpWindow(), help);
        QVERIFY(QTest::qWaitForWindowActive(help));
        QTest::keyClick(help, Qt::Key_Escape);
        QVERIFY(!help->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QCOMPARE(QApplication::focusWidget(), designButton(*m_window, 5));
        QCOMPARE(state(), QString("10,0,0 0"));
    }

    // Following only the hints solves the puzzle in its least number of
    // pours, and a hint itself never pours, however often it is asked for.
    void followingHintsSolves()
    {
        for (int pour = 1; pour <= 9; ++pour) {
            const QString before = state();
            for (int again = 0; again < 3; ++again)
                press(Qt::Key_H);
            QCOMPARE(state(), before);
            const QList<int> shown = visibleHints();
            QCOMPARE(shown.size(), 1);
            designButton(*m_window, buttonOfHint(shown[0]))->click();
        }
        QCOMPARE(state(), QString("5,5,0 9 success"));
        press(Qt::Key_H);
        QCOMPARE(visibleHints(), QList<int>());
        QCOMPARE(advice(), QString::fromStdString(hintSentence({HintKind::Solved, {}, {}, 0})));
        QCOMPARE(state(), QString("5,5,0 9 success"));
    }

    // The arrow goes as any arrow goes, over the bare surface; and with the
    // next press, which makes it point the way of a pour that is no longer
    // the hint.
    void hintArrowGoesLikeAnyArrow()
    {
        press(Qt::Key_H);
        QCOMPARE(visibleHints().size(), 1);
        moveTo(QPoint(20, 20));
        QCOMPARE(visibleHints(), QList<int>());
        press(Qt::Key_H);
        const QList<int> hinted = visibleHints();
        QCOMPARE(hinted.size(), 1);
        designButton(*m_window, buttonOfHint(hinted[0]))->click();
        QCOMPARE(state(), QString("3,7,0 1"));
        QCOMPARE(visibleHints(), QList<int>());
    }

    // Ctrl+Q ends the game from the help as well.
    void ctrlQFromTheHelp()
    {
        press(Qt::Key_F1);
        QVERIFY(QTest::qWaitForWindowActive(m_window->helpWindow()));
        QTest::keyClick(m_window->helpWindow(), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(m_ended, 1);
    }

    // With too few pours left before the limit, the hint advises
    // start-again and shows no arrow.
    void tooFewPoursLeftAdvisesStartAgain()
    {
        for (int pour = 0; pour < 6; ++pour)
            click(pour % 2 ? 3 : 1); // 7,0,3 then back to 10,0,0
        QCOMPARE(state(), QString("10,0,0 6"));
        press(Qt::Key_H);
        QCOMPARE(visibleHints(), QList<int>());
        QVERIFY2(advice().contains(QString::fromUtf8("ابدأ من جديد")), qPrintable(advice()));
        QCOMPARE(state(), QString("10,0,0 6"));
    }

    // An Arabic layout types alef on the H key.
    void hintByTheKeyOfAnArabicLayout()
    {
        QTest::sendKeyEvent(QTest::Click, m_window->focusWidget(), Qt::Key(0x0627),
                            QString::fromUtf8("ا"), Qt::NoModifier);
        QCOMPARE(visibleHints().size(), 1);
    }

    void arrowKeysFollowTheScreen_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        // On screen, left to right: 4 3 5 6 1 2; below, 8 on the left and 7
        // on the right.
        QTest::newRow("Left from 1") << 1 << int(Qt::Key_Left) << 6;
        QTest::newRow("Right from 1") << 1 << int(Qt::Key_Right) << 2;
        QTest::newRow("Left from 4 stays") << 4 << int(Qt::Key_Left) << 4;
        QTest::newRow("Right from 2 stays") << 2 << int(Qt::Key_Right) << 2;
        QTest::newRow("Down from 1") << 1 << int(Qt::Key_Down) << 7;
        QTest::newRow("Down from 3") << 3 << int(Qt::Key_Down) << 8;
        QTest::newRow("Up from 8") << 8 << int(Qt::Key_Up) << 4;
        QTest::newRow("Left from 7") << 7 << int(Qt::Key_Left) << 8;
    }
    void arrowKeysFollowTheScreen()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        designButton(*m_window, from)->setFocus();
        press(key);
        QCOMPARE(QApplication::focusWidget(), designButton(*m_window, to));
        QCOMPARE(state(), QString("10,0,0 0"));
    }
};

QTEST_MAIN(TestCompanion)
#include "tst_companion.moc"
