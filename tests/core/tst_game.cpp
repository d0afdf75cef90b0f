// What the game means beyond the rules, as both editions get it from the
// one Game: the pointer rule and the finger's for the arrows, what a finger
// presses, the hint and its arrow, what a fault in a press does, the key
// table and the page's names of its keys.
#include "companiontext.h"
#include "recordingfrontend.h"

#include <QtTest>

namespace {

const ControlDesign &control(const char *designName)
{
    return controlDesign(designName);
}

// The labels hold these texts: "3,4,3" for the amounts, and the count.
void showTexts(RecordingFrontEnd &front, const QString &amounts, const QString &count)
{
    const QStringList texts = amounts.split(',');
    for (FlaskIndex i : kAllFlasks)
        front.controls.amountTexts[i] = texts[i].toStdString();
    front.controls.moveCount = count.toStdString();
}

// The pour buttons whose arrows show, by design name: "Command2 Command5".
QString shownArrowButtons(const RecordingFrontEnd &front)
{
    QStringList buttons;
    for (int k : front.shownArrows())
        for (const ControlDesign &design : controlTable())
            if (design.role.role == Role::PourButton && design.role.hint == k)
                buttons << QString::fromStdString(design.designName());
    buttons.sort();
    return buttons.join(' ');
}

// What the game's labels hold: "3,7,0 1", the amounts and the count.
QString position(const RecordingFrontEnd &front)
{
    const auto &texts = front.controls.amountTexts;
    return QString::fromStdString(texts[0] + "," + texts[1] + "," + texts[2] + " " +
                                  front.controls.moveCount);
}

// A finger's steps, as "down:Command2 up:Command2": down and up over a
// design name or "-" for the bare surface, "cancel" for a cancelled touch,
// and "H" for a hint between them.
void playFinger(RecordingFrontEnd &front, const QString &steps)
{
    for (const QString &step : steps.split(' ', Qt::SkipEmptyParts)) {
        const QString where = step.section(':', 1);
        const ControlDesign *target =
            where.isEmpty() || where == "-" ? nullptr : &controlDesign(where.toStdString());
        if (step.startsWith("down:"))
            front.game.fingerDown(target);
        else if (step.startsWith("up:"))
            front.game.fingerUp(target);
        else if (step == "cancel")
            front.game.fingerCancelled();
        else if (step == "H")
            front.game.perform(KeyCommand::Hint);
        else
            QFAIL(qPrintable("no such step: " + step));
    }
}

// Every control a finger can land on, pour buttons aside: the store
// entries are never drawn and the move count is never shown.
bool otherTouchable(const ControlDesign &design)
{
    switch (design.role.role) {
    case Role::PourButton:
    case Role::StoreEntry:
    case Role::MoveCount:
        return false;
    default:
        return true;
    }
}

} // namespace

class TestGame : public QObject {
    Q_OBJECT

private slots:
    // What a pointer move over a control, and a finger coming to rest on
    // it, do to the arrows.
    void arrowRules_data()
    {
        QTest::addColumn<QString>("control"); // design name, "" for the bare surface
        QTest::addColumn<int>("pointer");
        QTest::addColumn<int>("finger");
        QTest::addColumn<int>("arrow");
        QTest::newRow("bare surface")
            << "" << int(ArrowChange::HideAll) << int(ArrowChange::HideAll) << -1;
        for (const ControlDesign &design : controlTable()) {
            const QString name = QString::fromStdString(design.designName());
            if (design.role.role == Role::PourButton)
                QTest::newRow(qPrintable(name)) << name << int(ArrowChange::Show)
                                                << int(ArrowChange::ShowAlone) << design.role.hint;
            else
                QTest::newRow(qPrintable(name))
                    << name << int(ArrowChange::Nothing) << int(ArrowChange::Nothing) << -1;
        }
    }
    // A pour button shows its arrow, the bare surface hides them all, and
    // every other control (start-again and exit among them) changes nothing.
    // A finger on a pour button shows that arrow alone, since it never
    // crosses the bare surface on its way; elsewhere it does as the pointer
    // does.
    void arrowRules()
    {
        QFETCH(QString, control);
        QFETCH(int, pointer);
        QFETCH(int, finger);
        QFETCH(int, arrow);
        const ControlDesign *design =
            control.isEmpty() ? nullptr : &controlDesign(control.toStdString());
        const ArrowChange byPointer = arrowChangeFor(design);
        QCOMPARE(int(byPointer.kind), pointer);
        if (pointer == ArrowChange::Show)
            QCOMPARE(byPointer.arrow, arrow);
        const ArrowChange byFinger = arrowChangeForFinger(design);
        QCOMPARE(int(byFinger.kind), finger);
        QCOMPARE(byFinger.arrow, arrow);
    }

    void finger_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("arrows"); // the pour buttons whose arrows show
        QTest::addColumn<QString>("position");
        QTest::addColumn<bool>("ended");
        const auto row = [](const QString &name, const QString &steps, const QString &arrows,
                            const QString &position, bool ended = false) {
            QTest::newRow(qPrintable(name)) << steps << arrows << position << ended;
        };
        const QString tap2 = "down:Command2 up:Command2 ";
        row("resting shows the arrow, pours nothing", "down:Command2", "Command2", "10,0,0 0");
        row("lifted there, it pours once", tap2, "Command2", "3,7,0 1");
        row("one tap after another: the last arrow alone", tap2 + "down:Command5 up:Command5",
            "Command5", "3,4,3 2");
        row("slid off onto the surface", "down:Command2 up:-", "Command2", "10,0,0 0");
        row("slid onto another pour button", "down:Command2 up:Command5", "Command2", "10,0,0 0");
        row("slid onto a flask", "down:Command2 up:Image1(1)", "Command2", "10,0,0 0");
        row("cancelled", "down:Command2 cancel up:Command2", "Command2", "10,0,0 0");
        row("one lift, one press", tap2 + "up:Command2", "Command2", "3,7,0 1");
        row("a tap on the bare surface hides the arrow", tap2 + "down:- up:-", "", "3,7,0 1");
        row("start-again keeps the arrow", tap2 + "down:Command7 up:Command7", "Command2",
            "10,0,0 0");
        row("start-again slid off", tap2 + "down:Command7 up:-", "Command2", "3,7,0 1");
        row("exit", "down:Command8 up:Command8", "", "10,0,0 0", true);
        // H's arrow is the pour from the largest into the middle
        // (Command2); a finger on another pour takes its place, and a
        // finger that pours the hinted pour keeps it, as the pointer does.
        row("hint, then a finger on another pour", "H down:Command5", "Command5", "10,0,0 0");
        row("hint, then its pour by finger", "H " + tap2, "Command2", "3,7,0 1");
        row("hint, then a tap on a flask", "H down:Image1(0) up:Image1(0)", "Command2", "10,0,0 0");
        for (const ControlDesign &design : controlTable()) {
            if (!otherTouchable(design) || design.kind == ControlKind::PushButton)
                continue;
            const QString name = QString::fromStdString(design.designName());
            row("a tap on " + name + " changes no arrow", tap2 + "down:" + name + " up:" + name,
                "Command2", "3,7,0 1");
        }
    }
    // What a finger does, resting, lifted, slid off and cancelled, through
    // the game.
    void finger()
    {
        QFETCH(QString, steps);
        QFETCH(QString, arrows);
        QFETCH(QString, position);
        QFETCH(bool, ended);
        RecordingFrontEnd front;
        playFinger(front, steps);
        QCOMPARE(shownArrowButtons(front), arrows);
        QCOMPARE(::position(front), position);
        QCOMPARE(front.controls.ended, ended);
        QVERIFY(front.failures.empty());
    }

    void arrowsFollowThePointer()
    {
        RecordingFrontEnd front;
        front.game.pointerMoved(&control("Command1"));
        front.game.pointerMoved(&control("Image1(1)"));
        front.game.pointerMoved(&control("Command7"));
        front.game.pointerMoved(&control("Command8"));
        QCOMPARE(front.shownArrows(),
                 std::vector<int>{pourButtonDesign(LargestFlask, SmallestFlask).role.hint});
        front.game.pointerMoved(nullptr);
        QCOMPARE(front.shownArrows(), std::vector<int>{});
    }

    // H shows the arrow of the pour to make and says it; the arrow goes
    // with the next press, unless the pointer has taken it meanwhile.
    void hintArrowGoesWithTheNextPress()
    {
        RecordingFrontEnd front;
        const int largestIntoMiddle = pourButtonDesign(LargestFlask, MiddleFlask).role.hint;
        front.game.pointerMoved(&control("Command1"));
        front.game.perform(KeyCommand::Hint);
        QCOMPARE(front.shownArrows(), std::vector<int>{largestIntoMiddle});
        QCOMPARE(front.said.back(), hintSentence(hintFor(kStartAmounts, 0)));
        QVERIFY(front.advice.empty());
        front.pressButton(2);
        QCOMPARE(front.shownArrows(), std::vector<int>{});
        QCOMPARE(front.controls.amounts(), (FlaskAmounts{{3, 7, 0}}));

        front.game.perform(KeyCommand::Hint);
        const std::vector<int> hinted = front.shownArrows();
        QCOMPARE(hinted.size(), size_t(1));
        for (const ControlDesign &design : controlTable())
            if (design.role.role == Role::PourButton && design.role.hint == hinted[0])
                front.game.pointerMoved(&design);
        front.pressButton(7);
        QCOMPARE(front.shownArrows(), hinted);
    }

    void hintInWords_data()
    {
        QTest::addColumn<QString>("amounts");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("kind");
        QTest::newRow("solved") << "5,5,0"
                                << "9" << int(HintKind::Solved);
        QTest::newRow("too few pours left") << "3,4,3"
                                            << "12" << int(HintKind::StartAgain);
        QTest::newRow("not a number") << "x,0,0"
                                      << "0" << int(HintKind::Unreachable);
        QTest::newRow("not whole") << "9.5,0.5,0"
                                   << "0" << int(HintKind::Unreachable);
        QTest::newRow("over the capacity") << "0,0,10"
                                           << "0" << int(HintKind::Unreachable);
        QTest::newRow("count not a number") << "10,0,0"
                                            << "-" << int(HintKind::Unreachable);
    }
    // Where there is no pour to show, the words appear instead of an arrow;
    // a label the game cannot read is no fault of a hint.
    void hintInWords()
    {
        QFETCH(QString, amounts);
        QFETCH(QString, count);
        QFETCH(int, kind);
        RecordingFrontEnd front;
        showTexts(front, amounts, count);
        front.game.giveHint();
        QCOMPARE(front.shownArrows(), std::vector<int>{});
        QCOMPARE(front.advice.size(), size_t(1));
        Hint expected{HintKind(kind)};
        if (expected.kind == HintKind::Solved)
            expected = hintFor({{5, 5, 0}}, 9);
        if (expected.kind == HintKind::StartAgain)
            expected = hintFor({{3, 4, 3}}, 12);
        QCOMPARE(front.advice.back(), hintSentence(expected));
        QCOMPARE(front.said, front.advice);
        QVERIFY(front.failures.empty());
        QVERIFY(!front.game.stopped());
    }

    void aFaultStopsTheGame_data()
    {
        QTest::addColumn<QString>("amounts");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("press");
        // In the pour itself, in the referee inside the write of the count,
        // and in the picture of an amount no flask can hold.
        QTest::newRow("amount not a number") << "x,0,0"
                                             << "0" << 1;
        QTest::newRow("count not a number") << "10,0,0"
                                            << "x" << 2;
        QTest::newRow("no picture for it") << "5,0,5"
                                           << "0" << 1;
    }
    // A fault is reported once, nothing is said, and nothing of the game
    // runs after it: not the rest of the press, not a later press, key or
    // hint.
    void aFaultStopsTheGame()
    {
        QFETCH(QString, amounts);
        QFETCH(QString, count);
        QFETCH(int, press);
        RecordingFrontEnd front;
        showTexts(front, amounts, count);
        front.pressButton(press);
        QCOMPARE(front.failures.size(), size_t(1));
        QVERIFY(front.game.stopped());
        QVERIFY(front.said.empty());
        const auto writes = front.controls.log.size();
        const RecordingControls before = front.controls;
        front.pressButton(2);
        front.pressButton(7);
        front.game.perform(KeyCommand::Hint);
        front.game.perform(KeyCommand::Exit);
        front.game.pointerMoved(&control("Command1"));
        front.game.fingerDown(&control("Command1"));
        front.game.fingerUp(&control("Command1"));
        QCOMPARE(front.controls.log.size(), writes);
        QCOMPARE(front.controls.amountTexts, before.amountTexts);
        QCOMPARE(front.shownArrows(), std::vector<int>{});
        QVERIFY(!front.controls.ended);
        QCOMPARE(front.failures.size(), size_t(1));
    }

    void keys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("helpOpen");
        QTest::addColumn<int>("command"); // -1: the game leaves the key alone
        QTest::newRow("H") << "H" << false << int(KeyCommand::Hint);
        QTest::newRow("alef on the H key") << "ا" << false << int(KeyCommand::Hint);
        QTest::newRow("F1") << "F1" << false << int(KeyCommand::OpenHelp);
        QTest::newRow("Space") << "Space" << false << int(KeyCommand::PressFocused);
        QTest::newRow("Shift+Tab") << "Shift+Tab" << false << int(KeyCommand::PreviousButton);
        QTest::newRow("Down") << "Down" << false << int(KeyCommand::FocusDown);
        QTest::newRow("another letter") << "J" << false << -1;
        QTest::newRow("Esc in the help") << "Esc" << true << int(KeyCommand::CloseHelp);
        QTest::newRow("H in the help") << "H" << true << -1;
        QTest::newRow("Space in the help") << "Space" << true << -1;
    }
    void keys()
    {
        QFETCH(QString, key);
        QFETCH(bool, helpOpen);
        QFETCH(int, command);
        for (Edition edition : {Edition::Desktop, Edition::Page}) {
            const auto found = keyCommand(key.toStdString(), edition, helpOpen);
            QCOMPARE(found ? int(*found) : -1, command);
        }
    }

    // Ctrl+Q ends the desktop game, in the help too; in the page it is the
    // browser's.
    void quitKeyOnTheDesktopOnly()
    {
        for (bool helpOpen : {false, true}) {
            QCOMPARE(keyCommand("Ctrl+Q", Edition::Desktop, helpOpen), KeyCommand::Exit);
            QVERIFY(!keyCommand("Ctrl+Q", Edition::Page, helpOpen));
        }
    }

    // The help's key table is the key table, row by row.
    void helpListsEveryKey()
    {
        for (Edition edition : {Edition::Desktop, Edition::Page}) {
            std::vector<std::string> rows;
            for (const KeyRow &row : keyTable())
                if (row.inEdition(edition))
                    rows.push_back(std::string(row.printed) + " " + row.arabic);
            std::vector<std::string> listed;
            for (const KeyHelp &key : helpText(edition).keys)
                listed.push_back(key.key + " " + key.action);
            QCOMPARE(listed, rows);
        }
    }

    void pageKeyNames_data()
    {
        QTest::addColumn<QString>("key");  // KeyboardEvent.key
        QTest::addColumn<QString>("code"); // KeyboardEvent.code
        QTest::addColumn<QString>("held"); // "ctrl alt meta shift", any of them
        QTest::addColumn<QString>("name"); // "": the game leaves it alone
        const auto row = [](const QString &name, const QString &key, const QString &code,
                            const QString &held, const QString &expected) {
            QTest::newRow(qPrintable(name)) << key << code << held << expected;
        };
        row("Tab", "Tab", "Tab", "", "Tab");
        row("Shift+Tab", "Tab", "Tab", "shift", "Shift+Tab");
        row("Space", " ", "Space", "", "Space");
        row("Enter", "Enter", "Enter", "", "Enter");
        row("keypad Enter", "Enter", "NumpadEnter", "", "Enter");
        row("Escape", "Escape", "Escape", "", "Esc");
        row("F1", "F1", "F1", "", "F1");
        for (const QString arrow : {"Left", "Right", "Up", "Down"})
            row(arrow, "Arrow" + arrow, "Arrow" + arrow, "", arrow);
        row("h", "h", "KeyH", "", "H");
        row("H with Caps Lock", "H", "KeyH", "", "H");
        row("alef on the H key", "ا", "KeyH", "", "H");
        row("h where another layout has it", "h", "KeyJ", "", "H");
        row("another letter", "j", "KeyJ", "", "");
        row("Shift+H", "H", "KeyH", "shift", "");
        row("Shift+Space", " ", "Space", "shift", "");
        row("Shift+Left", "ArrowLeft", "ArrowLeft", "shift", "");
        // The browser's and the system's shortcuts stay theirs.
        row("Ctrl+Q", "q", "KeyQ", "ctrl", "");
        row("Ctrl+Tab", "Tab", "Tab", "ctrl", "");
        row("Ctrl+H", "h", "KeyH", "ctrl", "");
        row("Alt+Left", "ArrowLeft", "ArrowLeft", "alt", "");
        row("Meta+H", "h", "KeyH", "meta", "");
        row("Alt+Shift+Tab", "Tab", "Tab", "alt shift", "");
        row("a key the game has no use for", "F5", "F5", "", "");
    }
    // The page's keys by the key table's names, which keyCommand reads.
    void pageKeyNames()
    {
        QFETCH(QString, key);
        QFETCH(QString, code);
        QFETCH(QString, held);
        QFETCH(QString, name);
        const std::string keyText = key.toStdString();
        const std::string codeText = code.toStdString();
        const PageKey pageKey{keyText,
                              codeText,
                              held.contains("ctrl"),
                              held.contains("alt"),
                              held.contains("meta"),
                              held.contains("shift")};
        QCOMPARE(QString::fromStdString(pageKeyName(pageKey)), name);
    }

    void keysDoWhatTheTableSays()
    {
        RecordingFrontEnd front;
        front.game.perform(KeyCommand::OpenHelp);
        front.game.perform(KeyCommand::CloseHelp);
        front.game.perform(KeyCommand::FocusLeft);
        QCOMPARE(front.helpOpened, 1);
        QCOMPARE(front.helpClosed, 1);
        QCOMPARE(front.focusCommands, std::vector<KeyCommand>{KeyCommand::FocusLeft});
        front.game.perform(KeyCommand::Exit);
        QVERIFY(front.controls.ended);
    }
};

QTEST_APPLESS_MAIN(TestGame)
#include "tst_game.moc"
