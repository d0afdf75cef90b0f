// The window offscreen under a desktop's keyboard and pointer habits: Enter
// and keypad Enter press the focused button and no button is a default one;
// a held key presses once, however the window system delivers its repeats;
// Ctrl+Q ends the game; a drag from a bottom button leaves the hints alone.
#include "barepoint.h"
#include "windowfixture.h"

class TestWindowInput : public QObject, protected WindowFixture {
    Q_OBJECT

private:
    QString moveCount() const { return label(QStringLiteral("Label5"))->caption(); }

private slots:
    void init()
    {
        QVERIFY(openWindow([](const RuleError &error) { QFAIL(error.what()); }));
    }
    void cleanup() { m_window.reset(); }

    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("focused");
        QTest::addColumn<QString>("position");
        QTest::addColumn<int>("ended");
        QTest::newRow("Enter on Command5") << int(Qt::Key_Return) << 5 << "3,4,3" << 0;
        QTest::newRow("keypad Enter on Command1") << int(Qt::Key_Enter) << 1 << "0,7,3" << 0;
        QTest::newRow("Enter on start-again") << int(Qt::Key_Return) << 7 << "10,0,0" << 0;
        QTest::newRow("keypad Enter on exit") << int(Qt::Key_Enter) << 8 << "3,7,0" << 1;
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(int, key);
        QFETCH(int, focused);
        QFETCH(QString, position);
        QFETCH(int, ended);
        click(2); // 3,7,0
        designButton(*m_window, focused)->setFocus(Qt::TabFocusReason);
        const Qt::KeyboardModifiers modifiers =
            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        QCOMPARE(amounts(), position);
        QCOMPARE(m_ended, ended);
        // Enter goes to the focused button only: none is the default.
        for (int n = 1; n <= 8; ++n)
            QVERIFY(!designButton(*m_window, n)->isDefault() &&
                    !designButton(*m_window, n)->autoDefault());
    }

    // Key events as window systems deliver a key held down: "P" a press,
    // "R" a release, lower case when flagged as auto-repeat, each with its
    // timestamp in milliseconds. Command2 has the focus; the count tells
    // how many times it was pressed.
    void heldKeyPressesOnce_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("count");
        // clang-format off
        QTest::newRow("repeats flagged")          << "P1000 r1660 p1660 r1700 p1700 R1900" << "1";
        QTest::newRow("X pairs Qt did not flag")  << "P1000 R1660 P1660 R1700 p1700 R1740 P1740 R1900"
                                                  << "1";
        QTest::newRow("repeats as presses alone") << "P1000 P1660 P1700 P1740 R1900" << "1";
        QTest::newRow("two presses")              << "P1000 R1100 P1300 R1400" << "2";
        QTest::newRow("untimed presses")          << "P0 R0 P0 R0 P0 R0" << "3";
        // clang-format on
    }
    void heldKeyPressesOnce()
    {
        QFETCH(QString, events);
        QFETCH(QString, count);
        for (const auto &[key, modifiers] :
             {std::pair{Qt::Key_Space, Qt::NoModifier}, std::pair{Qt::Key_Return, Qt::NoModifier},
              std::pair{Qt::Key_Enter, Qt::KeypadModifier}}) {
            click(7);
            FaceButton *button = designButton(*m_window, 2);
            button->setFocus(Qt::TabFocusReason);
            for (const QString &event : events.split(' ')) {
                const QChar kind = event[0];
                QKeyEvent e(kind.toUpper() == 'P' ? QEvent::KeyPress : QEvent::KeyRelease, key,
                            modifiers, key == Qt::Key_Space ? " " : "\r", kind.isLower());
                e.setTimestamp(event.mid(1).toULongLong());
                QApplication::sendEvent(button, &e);
            }
            QCOMPARE(moveCount(), count);
            QCOMPARE(amounts(), QString("3,7,0"));
        }
    }

    void ctrlQEndsTheGame()
    {
        click(2);
        QTest::keyClick(m_window.get(), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(m_ended, 1);
        QCOMPARE(amounts(), QString("3,7,0"));
        QCOMPARE(moveCount(), QString("1"));
    }

    // The pressed button has the pointer until release: moves over other
    // controls and the bare surface are its own and the hint stays up;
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
        click(2);
        moveTo(centreOf(designButton(*m_window, 1)));
        QCOMPARE(visibleHints(), QList<int>{0});
        QWindow *window = m_window->windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, centreOf(designButton(*m_window, command)));
        for (QPoint over :
             {centreOf(designButton(*m_window, command)) + QPoint(40, 0),
              centreOf(designButton(*m_window, 3)), centreOf(designButton(*m_window, 15 - command)),
              centreOf(m_window->amountLabel(SmallestFlask)), kBareSurface})
            moveTo(over);
        QCOMPARE(visibleHints(), QList<int>{0});
        QTest::mouseRelease(window, Qt::LeftButton, {}, kBareSurface);
        QCOMPARE(visibleHints(), QList<int>{0});
        QCOMPARE(amounts(), QString("3,7,0"));
        QCOMPARE(m_ended, 0);
        // A drag that starts on the bare surface is the window's own.
        QTest::mousePress(window, Qt::LeftButton, {}, kBareSurface);
        moveTo(kBareSurface + QPoint(-20, 10));
        QVERIFY(visibleHints().isEmpty());
        QTest::mouseRelease(window, Qt::LeftButton, {}, kBareSurface + QPoint(-20, 10));
    }
};

QTEST_MAIN(TestWindowInput)
#include "tst_windowinput.moc"
