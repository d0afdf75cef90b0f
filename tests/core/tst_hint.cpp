// The hint without a window: followed through the real handlers it solves
// the puzzle in the least pours the game allows, and it advises start-again
// exactly when the pours left before the limit cannot reach the goal.
#include "actions.h"
#include "companiontext.h"
#include "hint.h"
#include "recordingcontrols.h"

#include <QtTest>

#include <map>
#include <optional>
#include <queue>
#include <tuple>

namespace {

struct GameState {
    FlaskAmounts amounts;
    int count;
    bool operator<(const GameState &other) const
    {
        return std::tie(amounts, count) < std::tie(other.amounts, other.count);
    }
};

struct Press {
    GameState after;
    bool restarted;
    bool solved;
};

// One press of a pour button (0..5 in kPourActions order) as the game makes
// it: the real handler, the real referee.
Press press(const GameState &before, int button)
{
    RecordingControls controls(before.amounts);
    controls.recordReads = false;
    controls.moveCount = std::to_string(before.count);
    kPourActions[button].handler(controls);
    return {{controls.amounts(), std::stoi(controls.moveCount)},
            controls.tooManyPoursShown,
            controls.successShown};
}

// The least presses that show the success word without the limit
// restarting the puzzle on the way, found by trying the real handlers
// breadth first. No way in the game is longer than kLongest.
std::optional<int> leastPressesToSuccess(const GameState &from)
{
    constexpr int kLongest = 30;
    std::map<GameState, int> presses{{from, 0}};
    std::queue<GameState> queue;
    queue.push(from);
    while (!queue.empty()) {
        const GameState here = queue.front();
        queue.pop();
        if (presses[here] == kLongest)
            continue;
        for (int button = 0; button < 6; ++button) {
            const Press result = press(here, button);
            if (result.solved)
                return presses[here] + 1;
            if (!result.restarted && presses.emplace(result.after, presses[here] + 1).second)
                queue.push(result.after);
        }
    }
    return std::nullopt;
}

int buttonOf(const Hint &hint)
{
    for (int button = 0; button < 6; ++button)
        if (kPourActions[button].source == hint.source &&
            kPourActions[button].destination == hint.destination)
            return button;
    return -1;
}

std::vector<FlaskAmounts> allPositions()
{
    std::vector<FlaskAmounts> positions;
    for (int a = 0; a <= 10; ++a)
        for (int b = 0; b <= 7; ++b)
            for (int c = 0; c <= 3; ++c)
                if (a + b + c == 10)
                    positions.push_back(FlaskAmounts{{a, b, c}});
    return positions;
}

} // namespace

class TestHint : public QObject {
    Q_OBJECT

private slots:
    void followingHintsFromTheStart();
    void hintMatchesThePlayedGame();
    void cases_data();
    void cases();
    void spokenAdvice_data();
    void spokenAdvice();
    void poursAgreeWithTheirNumber();
};

// What the window does on every H: ask for the hint on the amounts and the
// count it shows, and the player presses the button the hint names.
void TestHint::followingHintsFromTheStart()
{
    RecordingControls controls;
    QStringList buttons;
    for (Hint hint = hintFor(controls.amounts(), 0); hint.kind == HintKind::Pour;
         hint = hintFor(controls.amounts(), std::stoi(controls.moveCount))) {
        QVERIFY(buttons.size() < 20);
        QCOMPARE(hint.poursToGoal, 9 - buttons.size());
        buttons << QString::number(buttonOf(hint) + 1);
        pourAction(hint.source, hint.destination).handler(controls);
    }
    QCOMPARE(buttons.join(' '), QString("2 5 3 5 3 5 2 5 3"));
    QVERIFY(controls.successShown);
    QCOMPARE(hintFor(controls.amounts(), 9),
             (Hint{HintKind::Solved, LargestFlask, LargestFlask, 0}));
}

// Every position of 10 litres at every count up to past the limit, against
// the game itself: the hint names a pour exactly when the real handlers can
// still reach the success word, with the least pours they need, and pressing
// what the hints say gets there in that many pours.
void TestHint::hintMatchesThePlayedGame()
{
    for (const FlaskAmounts &position : allPositions())
        for (int count = 0; count <= kMoveLimit + 2; ++count) {
            const QByteArray where = QByteArray::fromStdString(position.toString()) + " after " +
                                     QByteArray::number(count) + " pours";
            const Hint hint = hintFor(position, count);
            if (isGoal(position)) {
                QVERIFY2(hint.kind == HintKind::Solved, where);
                continue;
            }
            const std::optional<int> least = leastPressesToSuccess({position, count});
            if (!least) {
                QVERIFY2(hint.kind == HintKind::StartAgain, where);
                QCOMPARE(hint.poursToGoal, 9);
                continue;
            }
            QVERIFY2(hint.kind == HintKind::Pour, where);
            QVERIFY2(hint.poursToGoal == *least, where);

            GameState state{position, count};
            for (int pours = 1;; ++pours) {
                const Hint next = hintFor(state.amounts, state.count);
                QVERIFY2(next.kind == HintKind::Pour, where);
                const Press result = press(state, buttonOf(next));
                QVERIFY2(!result.restarted, where);
                if (result.solved) {
                    QVERIFY2(pours == *least, where);
                    break;
                }
                QVERIFY2(pours < *least, where);
                state = result.after;
            }
        }
}

void TestHint::cases_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("button"); // the pour's design number, 0 for none
    QTest::addColumn<int>("poursToGoal");

    const int pour = int(HintKind::Pour), solved = int(HintKind::Solved),
              startAgain = int(HintKind::StartAgain), unreachable = int(HintKind::Unreachable);
    // clang-format off
    QTest::newRow("start") << "10,0,0" << 0 << pour << 2 << 9;
    QTest::newRow("start, the 13th pour solves") << "10,0,0" << 4 << pour << 2 << 9;
    // The 13th pour would leave 2,5,3: a flask at 5 keeps the limit off.
    QTest::newRow("start, a 5 at the 13th pour") << "10,0,0" << 5 << pour << 2 << 9;
    // The 13th pour would leave 2,7,1.
    QTest::newRow("start, no 5 at the 13th pour") << "10,0,0" << 6 << startAgain << 0 << 9;
    QTest::newRow("one pour away at the last pour") << "5,2,3" << 12 << pour << 4 << 1;
    QTest::newRow("two pours away at the last pour") << "8,2,0" << 12 << pour << 1 << 2;
    QTest::newRow("three pours away at the last pour") << "3,6,1" << 12 << startAgain << 0 << 9;
    QTest::newRow("past the limit nothing restarts") << "10,0,0" << 14 << pour << 2 << 9;
    QTest::newRow("far past the limit") << "10,0,0" << 1000000 << pour << 2 << 9;
    QTest::newRow("solved") << "5,5,0" << 9 << solved << 0 << 0;
    QTest::newRow("solved past the limit") << "5,5,0" << 20 << solved << 0 << 0;
    QTest::newRow("too little oil") << "5,4,0" << 0 << unreachable << 0 << -1;
    QTest::newRow("overfull middle") << "2,8,0" << 0 << unreachable << 0 << -1;
    QTest::newRow("a negative amount") << "11,0,-1" << 0 << unreachable << 0 << -1;
    // clang-format on
}

void TestHint::cases()
{
    QFETCH(QString, position);
    QFETCH(int, count);
    QFETCH(int, kind);
    QFETCH(int, button);
    QFETCH(int, poursToGoal);
    const Hint hint = hintFor(FlaskAmounts::fromString(position.toStdString()), count);
    QCOMPARE(int(hint.kind), kind);
    if (hint.kind == HintKind::Pour)
        QCOMPARE(buttonOf(hint) + 1, button);
    QCOMPARE(hint.poursToGoal, poursToGoal);
}

void TestHint::spokenAdvice_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("words");
    // clang-format off
    QTest::newRow("start") << "10,0,0" << 0
        << "صب من الكبرى في الوسطى. تبقى بعدها 8 صبات حتى الحل.";
    QTest::newRow("two to go") << "8,2,0" << 0
        << "صب من الكبرى في الصغرى. تبقى بعدها صبة واحدة حتى الحل.";
    QTest::newRow("the last pour") << "5,2,3" << 0 << "صب من الصغرى في الوسطى، فيتم الحل.";
    QTest::newRow("solved") << "5,5,0" << 9 << "تم الحل: في الكبرى 5 لترات، وفي الوسطى 5 لترات.";
    QTest::newRow("too few pours left") << "10,0,0" << 6
        << "لم يبق قبل الصبة 13 ما يكفي من الصبات للوصول إلى الحل. اضغط «ابدأ من جديد»، "
           "فالحل من البداية 9 صبات.";
    QTest::newRow("no position") << "5,4,0" << 0
        << "هذه الكميات لا توصل إلى الحل. اضغط «ابدأ من جديد».";
    // clang-format on
}

void TestHint::spokenAdvice()
{
    QFETCH(QString, position);
    QFETCH(int, count);
    QFETCH(QString, words);
    const Hint hint = hintFor(FlaskAmounts::fromString(position.toStdString()), count);
    QCOMPARE(QString::fromStdString(hintSentence(hint)), words);
}

// Counts agree with their number, and every pour names its source, then
// its destination.
void TestHint::poursAgreeWithTheirNumber()
{
    const std::map<int, QString> phrases{
        {1, "صبة واحدة"}, {2, "صبتان"},   {3, "3 صبات"},     {10, "10 صبات"},
        {11, "11 صبة"},   {13, "13 صبة"}, {103, "103 صبات"}, {111, "111 صبة"},
    };
    for (const auto &[pours, phrase] : phrases)
        QCOMPARE(QString::fromStdString(poursPhrase(pours)), phrase);

    const QStringList names{"الكبرى", "الوسطى", "الصغرى"};
    for (const PourAction &pour : kPourActions)
        QCOMPARE(QString::fromStdString(pourAdvice(pour.source, pour.destination)),
                 "صب من " + names[pour.source] + " في " + names[pour.destination]);
}

QTEST_GUILESS_MAIN(TestHint)
#include "tst_hint.moc"
