// The puzzle rules without a window: the pour rule, reachability, the
// referee, and the exact order of operations of every handler.
#include "actions.h"
#include "decimaltext.h"
#include "flaskamounts.h"
#include "labeltext.h"
#include "recordingcontrols.h"

#include <QtTest>

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <queue>
#include <random>
#include <set>

namespace {

// Steps through the capacities 10, 7 and 3 and keeps the triples that add up to 10. Middle and
// smallest together hold at most 10, so each of their 8 * 4 = 32 pairs leaves exactly one amount
// for the largest flask.
std::vector<FlaskAmounts> allInvariantTriples()
{
    std::vector<FlaskAmounts> triples;
    for (int a = 0; a <= 10; ++a)
        for (int b = 0; b <= 7; ++b)
            for (int c = 0; c <= 3; ++c)
                if (a + b + c == 10)
                    triples.push_back(FlaskAmounts{{a, b, c}});
    return triples;
}

// Breadth-first search from the start position over Pour alone, with no handlers, referee or move
// limit. The map doubles as the visited set: positions come off the queue in order of distance, so
// the first distance stored is the least. A position that cannot be reached has no entry, so at()
// throws for it.
std::map<FlaskAmounts, int> leastPours()
{
    std::map<FlaskAmounts, int> distance;
    std::queue<FlaskAmounts> queue;
    distance[kStartAmounts] = 0;
    queue.push(kStartAmounts);
    while (!queue.empty()) {
        const FlaskAmounts here = queue.front();
        queue.pop();
        for (const PourAction &button : kPourActions) {
            const FlaskAmounts next = Pour(here, button.source, button.destination);
            if (!distance.count(next)) {
                distance[next] = distance[here] + 1;
                queue.push(next);
            }
        }
    }
    return distance;
}

// "2 5 3 R" -> presses of Command2, Command5, Command3, Command7.
void play(RecordingControls &controls, const QString &presses)
{
    // Skipping empty parts lets an empty string mean no presses and lets callers glue sequences
    // together without minding doubled spaces.
    for (const QString &press : presses.split(' ', Qt::SkipEmptyParts))
        controls.press(press == "R" ? 7 : press.toInt());
}

// The result has no space at either end, so a caller that appends further presses must supply the
// separator itself, as in repeated("3", 12) + " 1".
QString repeated(const QString &press, int times)
{
    QStringList list;
    for (int i = 0; i < times; ++i)
        list << press;
    return list.join(' ');
}

// Passes through 3,7,0, then 3,4,3, 6,4,0, 6,1,3, 9,1,0, 9,0,1, 2,7,1 and 2,5,3, and ends at
// 5,5,0. The numbers are button numbers counted from 1, the form that play() takes.
const QString kShortestSolution = "2 5 3 5 3 5 2 5 3";

} // namespace

// Qt Test runs the private slots in declaration order and calls a slot once per row of the
// function named like it with _data added. The class has no fields and each test builds the
// controls it needs, so no test depends on what another left behind.
class TestRules : public QObject {
    Q_OBJECT

private slots:
    void pourActionsFollowThePourRule_data();
    void pourActionsFollowThePourRule();
    void leastPoursFromTheStart();
    void shortestSolutionIsUnique();
    void referee_data();
    void referee();
    void operationOrderOfOnePour();
    void operationOrderOfStartAgain();
    void operationOrderAtTheMoveLimit();
    void exitEndsTheProgram();
    void decimalReadsTheNearestDouble_data();
    void decimalReadsTheNearestDouble();
    void decimalOfAnotherFormReadsAsNothing_data();
    void decimalOfAnotherFormReadsAsNothing();
    void decimalIsWrittenShortestFixed_data();
    void decimalIsWrittenShortestFixed();
    void decimalsAgreeWithTheStandardLibrary();
    void badLabelTextRaises_data();
    void badLabelTextRaises();
    void numbersAreWrittenAsPlainDigits();
};

void TestRules::pourActionsFollowThePourRule_data()
{
    QTest::addColumn<QString>("position");
    const auto triples = allInvariantTriples();
    // A failed comparison returns from this function before any row is added, so a wrong position
    // table is reported here and not as many confusing row failures.
    QCOMPARE(triples.size(), size_t(32));
    for (const FlaskAmounts &triple : triples)
        QTest::newRow(triple.toString().c_str()) << QString::fromStdString(triple.toString());
}

// Every button's own computation agrees with the general rule on all 32
// positions that keep the invariant, writes only its two labels, shows their
// new amounts and counts the press.
void TestRules::pourActionsFollowThePourRule()
{
    QFETCH(QString, position);
    const FlaskAmounts before = FlaskAmounts::fromString(position.toStdString());
    for (const PourAction &button : kPourActions) {
        RecordingControls controls(before);
        // A count of 3 becomes 4, far from the limit of 13, so the referee cannot restart the
        // puzzle and hide the amounts the pour produced. The count must rise even for a pour that
        // moves nothing.
        controls.moveCount = "3";
        button.handler(controls);
        const FlaskAmounts expected = Pour(before, button.source, button.destination);
        // Checks the general rule as well: if Pour and a handler shared a mistake that lost oil or
        // overfilled a flask, comparing them with each other would not show it.
        QVERIFY2(expected.keepsInvariant(), expected.toString().c_str());
        QCOMPARE(controls.amounts().toString(), expected.toString());
        QCOMPARE(controls.moveCount, std::string("4"));
        // The pictures of all three flasks are compared, so a pour that redraws the wrong flask
        // fails as well as one that forgets to redraw.
        for (FlaskIndex i : kAllFlasks)
            QCOMPARE(controls.shownEntry[i], expected[i]);
        // The flask indices 0, 1 and 2 add up to 3, so subtracting the two in use leaves the
        // third: for a pour from 0 into 2 it is 3 - 0 - 2 = 1.
        const FlaskIndex third = FlaskIndex(3 - button.source - button.destination);
        const std::string thirdWrite = "set Label1(" + std::to_string(third) + ")";
        // rfind with position 0 can match only at the start of the entry, which makes it a prefix
        // test. The written value follows the prefix in the log, as in "set Label1(1) 7", so
        // comparing for equality would miss it.
        for (const std::string &entry : controls.log)
            QVERIFY2(entry.rfind(thirdWrite, 0) != 0, "the third flask's label was written");
    }
}

// The 20 positions in the table and the 12 in neverReached make up the 32 legal ones. A pour ends
// with its source empty or its destination full, and the 12 are those where no flask is either.
void TestRules::leastPoursFromTheStart()
{
    // clang-format off
    const std::map<int, QStringList> table{
        {0, {"10,0,0"}},
        {1, {"3,7,0", "7,0,3"}},
        {2, {"0,7,3", "3,4,3", "7,3,0"}},
        {3, {"4,3,3", "6,4,0"}},
        {4, {"4,6,0", "6,1,3"}},
        {5, {"1,6,3", "9,1,0"}},
        {6, {"1,7,2", "9,0,1"}},
        {7, {"2,7,1", "8,0,2"}},
        {8, {"2,5,3", "8,2,0"}},
        {9, {"5,2,3", "5,5,0"}},
    };
    // clang-format on
    const QStringList neverReached{"2,6,2", "3,5,2", "3,6,1", "4,4,2", "4,5,1", "5,3,2",
                                   "5,4,1", "6,2,2", "6,3,1", "7,1,2", "7,2,1", "8,1,1"};
    const auto distance = leastPours();
    // The table lookups below show that the listed positions are reached; this size shows that no
    // others are.
    QCOMPARE(distance.size(), size_t(20));
    for (const auto &[pours, positions] : table)
        for (const QString &position : positions) {
            // find() is used because a missing position must fail the test, and operator[] is not
            // available on a const map.
            const auto found = distance.find(FlaskAmounts::fromString(position.toStdString()));
            QVERIFY2(found != distance.end(), qPrintable(position));
            QCOMPARE(found->second, pours);
        }
    for (const QString &position : neverReached) {
        const FlaskAmounts triple = FlaskAmounts::fromString(position.toStdString());
        // Makes sure the position is a legal one that pouring cannot reach, not a mistyped triple
        // that would be absent from the map anyway.
        QVERIFY(triple.keepsInvariant());
        QVERIFY2(!distance.count(triple), qPrintable(position));
    }
}

// Collects the paths of nine pours that move one step further from the start each time. A shortest
// solution must be such a path, since a pour that moves nothing or goes back wastes a step, so the
// list holds all of them.
void TestRules::shortestSolutionIsUnique()
{
    const auto distance = leastPours();
    const FlaskAmounts goal{{5, 5, 0}};
    QCOMPARE(distance.at(goal), 9);
    // Walk only along pours that get one step further from the start.
    QStringList solutions;
    // A std::function lets the lambda call itself by name. One path list is shared by reference
    // through the whole recursion, so each call must leave it as it found it.
    std::function<void(const FlaskAmounts &, QStringList &)> walk = [&](const FlaskAmounts &here,
                                                                        QStringList &path) {
        // Nine pours lead to two positions, 5,2,3 and 5,5,0, so reaching the depth is not enough
        // and the goal is compared too.
        if (path.size() == 9) {
            if (here == goal)
                solutions << path.join(' ');
            return;
        }
        for (size_t button = 0; button < kPourActions.size(); ++button) {
            const PourAction &pour = kPourActions[button];
            const FlaskAmounts next = Pour(here, pour.source, pour.destination);
            // at() cannot throw here, because a pour from a reached position gives another reached
            // one. From 3,7,0 at distance 1, button 6 leads back to 10,0,0 at distance 0, not 2,
            // and is skipped.
            if (distance.at(next) == path.size() + 1) {
                path << QString::number(button + 1);
                walk(next, path);
                // Takes back the button just tried, so that the next one is tried from the same
                // path.
                path.removeLast();
            }
        }
    };
    QStringList path;
    walk(kStartAmounts, path);
    QCOMPARE(solutions, QStringList{kShortestSolution});
}

// The columns after the presses give the state once the last press is over: the position, whether
// Label7 and Label6 are visible, and the count.
void TestRules::referee_data()
{
    QTest::addColumn<QString>("presses");
    QTest::addColumn<QString>("position");
    QTest::addColumn<bool>("successShown");
    QTest::addColumn<bool>("messageShown");
    QTest::addColumn<QString>("count");

    // clang-format off
    const QString noGood12 = repeated("3", 12);
    QTest::newRow("start-again at the start") << "R" << "10,0,0" << false << false << "0";
    QTest::newRow("shortest solution") << kShortestSolution << "5,5,0" << true << false << "9";
    // Starts with the smallest flask: 7,0,3, then 7,3,0, 4,3,3, 4,6,0, 1,6,3, 1,7,2, 8,0,2, 8,2,0,
    // 5,2,3 and 5,5,0, one pour more than the shortest way.
    QTest::newRow("the other strategy") << "1 4 1 4 1 4 6 4 1 4" << "5,5,0" << true << false
                                        << "10";
    // At 5,5,0 button 3 moves nothing, so pours 10 to 13 keep the goal. At 13 the success word
    // wins over the limit.
    QTest::newRow("solved, then no-moves to 13")
        << kShortestSolution + " 3 3 3 3" << "5,5,0" << true << false << "13";
    // The 14th pour leaves the goal for 3,7,0 and the puzzle is not restarted: the limit acts at a
    // count of 13, not at counts beyond it.
    QTest::newRow("solved, then broken at 14")
        << kShortestSolution + " 3 3 3 3 2" << "3,7,0" << false << false << "14";
    // Eight pours of the solution give 2,5,3, and button 1 then moves nothing five times because
    // the smallest flask is full. The middle flask at 5 is enough to hold the limit off at 13,
    // though the puzzle is not solved.
    QTest::newRow("2,5,3 at 13") << "2 5 3 5 3 5 2 5 1 1 1 1 1" << "2,5,3" << false << false
                                 << "13";
    // Button 6 makes 7,0,3 at count 14, the first button 3 makes 10,0,0, and the other 19 move
    // nothing: 13 + 1 + 20 = 34.
    QTest::newRow("2,5,3 at 13, no limit ever after")
        << "2 5 3 5 3 5 2 5 1 1 1 1 1 6 " + repeated("3", 20) << "10,0,0" << false << false
        << "34";
    QTest::newRow("13th pour restarts") << noGood12 + " 1" << "10,0,0" << false << true << "0";
    QTest::newRow("next pour hides the message")
        << noGood12 + " 1 2" << "3,7,0" << false << false << "1";
    QTest::newRow("13th pour solves") << "3 3 3 3 " + kShortestSolution << "5,5,0" << true
                                      << false << "13";
    // Start-again leaves Label6 alone, unlike a pour, whose first operation hides it.
    QTest::newRow("player start-again keeps the message")
        << noGood12 + " 1 R" << "10,0,0" << false << true << "0";
    QTest::newRow("start-again hides the success word")
        << kShortestSolution + " R" << "10,0,0" << false << false << "0";
    // The count passes 13 at the goal and reaches 14, where the limit no longer acts. Start-again
    // sets it back to 0, so the next thirteenth pour restarts the puzzle again.
    QTest::newRow("start-again re-arms the limit")
        << kShortestSolution + " 3 3 3 3 2 R " + noGood12 + " 1" << "10,0,0" << false << true
        << "0";
    QTest::newRow("a second limit in a row")
        << noGood12 + " 1 " + noGood12 + " 1" << "10,0,0" << false << true << "0";
    // clang-format on
}

void TestRules::referee()
{
    QFETCH(QString, presses);
    QFETCH(QString, position);
    QFETCH(bool, successShown);
    QFETCH(bool, messageShown);
    QFETCH(QString, count);

    RecordingControls controls;
    play(controls, presses);
    QCOMPARE(QString::fromStdString(controls.amounts().toString()), position);
    QCOMPARE(controls.successShown, successShown);
    QCOMPARE(controls.tooManyPoursShown, messageShown);
    QCOMPARE(QString::fromStdString(controls.moveCount), count);
    for (FlaskIndex i : kAllFlasks)
        QCOMPARE(controls.shownEntry[i], controls.amounts()[i]);
}

// Only Label1(2) is read before the writes. Largest and middle together hold 10 less that amount,
// at least 7, so the middle always ends full: here 7, and 10 - 7 - 0 = 3 stays in the largest. The
// pictures use the amounts read back from the labels, and the referee runs inside the write of
// Label5, so the amounts must be written before the count.
void TestRules::operationOrderOfOnePour()
{
    RecordingControls controls;
    pourLargestIntoMiddle(controls);
    // clang-format off
    const std::vector<std::string> expected{
        "hide Label6",      "read Label1(2)",    "set Label1(1) 7",    "set Label1(0) 3",
        "read Label1(0)",   "read Label1(1)",    "picture Image1(0) 3", "picture Image1(1) 7",
        "read Label5",      "set Label5 1",      "referee {",          "read Label1(0)",
        "read Label1(1)",   "read Label5",       "hide Label7",        "} referee",
    };
    // clang-format on
    QCOMPARE(controls.log, expected);
}

// Both messages are switched on first to show which one start-again removes. Label5 is written
// last, so the referee it sets off already sees 10 and 0 and hides Label7.
void TestRules::operationOrderOfStartAgain()
{
    RecordingControls controls(FlaskAmounts{{5, 5, 0}});
    controls.successShown = true;
    controls.tooManyPoursShown = true;
    startAgain(controls);
    // clang-format off
    const std::vector<std::string> expected{
        "picture Image1(0) 10", "picture Image1(1) 0", "picture Image1(2) 0",
        "set Label1(0) 10",     "set Label1(1) 0",     "set Label1(2) 0",
        "set Label5 0",         "referee {",           "read Label1(0)",
        "read Label1(1)",       "read Label5",         "hide Label7",
        "} referee",
    };
    // clang-format on
    QCOMPARE(controls.log, expected);
    // The message has to survive, because the referee shows it just before it presses Command7 at
    // the limit; a start-again that hid it would wipe it out at once.
    QVERIFY(controls.tooManyPoursShown);
    QVERIFY(!controls.successShown);
}

void TestRules::operationOrderAtTheMoveLimit()
{
    RecordingControls controls;
    play(controls, repeated("3", 12));
    QCOMPARE(controls.moveCount, std::string("12"));
    // Drops the entries of the twelve presses before, so that the expected list covers the
    // thirteenth pour alone.
    controls.log.clear();
    pourLargestIntoSmallest(controls);
    // clang-format off
    const std::vector<std::string> expected{
        // the 13th pour
        "hide Label6", "read Label1(0)", "read Label1(2)", "set Label1(2) 3", "set Label1(0) 7",
        "read Label1(0)", "read Label1(2)", "picture Image1(0) 7", "picture Image1(2) 3",
        "read Label5", "set Label5 13",
        // the referee finds the limit
        "referee {", "read Label1(0)", "read Label1(1)", "read Label5", "show Label6",
        // start-again inside it
        "press Command7 {", "picture Image1(0) 10", "picture Image1(1) 0", "picture Image1(2) 0",
        "set Label1(0) 10", "set Label1(1) 0", "set Label1(2) 0", "set Label5 0",
        // the nested referee
        "referee {", "read Label1(0)", "read Label1(1)", "read Label5", "hide Label7",
        "} referee", "} Command7",
        // the outer referee finishes
        "hide Label7", "} referee"};
    // clang-format on
    QCOMPARE(controls.log, expected);
}

void TestRules::exitEndsTheProgram()
{
    RecordingControls controls;
    exitGame(controls);
    QCOMPARE(controls.log, std::vector<std::string>{"end program"});
    QVERIFY(controls.ended);
}

// Where the standard library converts doubles (GCC's does), it is the
// judge of the reader's and the writer's every digit.
namespace {

double standardRead(const std::string &text)
{
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars leaves the value untouched when the number is out of range, so the result is
    // chosen from the exponent's sign: too small gives 0, too large gives infinity. A new
    // out-of-range row must therefore be positive and write a small exponent with a lowercase
    // "e-".
    if (error == std::errc::result_out_of_range)
        return text.find("e-") != std::string::npos ? 0.0 : HUGE_VAL;
    return value;
}

std::string standardWrite(double value)
{
    // Fixed notation gets long for tiny values: the least subnormal takes "0.", 323 zeros and a
    // digit, 326 characters. The largest double needs 309 digits, so 400 holds both with a sign.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    // to_chars writes no terminating zero, so the string is built from the pointer range.
    return std::string(buffer, result.ptr);
}

} // namespace

void TestRules::decimalReadsTheNearestDouble_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << "10";
    QTest::newRow("minus") << "-7";
    QTest::newRow("minus zero") << "-0";
    QTest::newRow("point at the end") << "3.";
    QTest::newRow("point at the start") << ".25";
    QTest::newRow("leading zeros") << "000.0050";
    QTest::newRow("a tenth") << "0.1";
    QTest::newRow("exponent") << "1e23";
    QTest::newRow("exponent with sign") << "2E+8";
    QTest::newRow("negative exponent") << "125e-3";
    QTest::newRow("2^53 + 1, a half: to even below") << "9007199254740993";
    QTest::newRow("2^53 + 3, a half: to even above") << "9007199254740995";
    QTest::newRow("just past a half") << "9007199254740993.0000000000000001";
    // Below 2^53 and 10^22 a significand and its power of ten are exact.
    QTest::newRow("2^53, the last exact significand") << "9007199254740992";
    QTest::newRow("a digit past 2^53") << "90071992547409921";
    QTest::newRow("exact significand, 10^22") << "9007199254740991e22";
    QTest::newRow("exact significand, 10^-22") << "9007199254740991e-22";
    QTest::newRow("exact significand, 10^-23") << "9007199254740991e-23";
    QTest::newRow("past 2^53, 10^-22") << "9007199254740993e-22";
    QTest::newRow("many digits") << "0.30000000000000004440892098500626161694526672363281250001";
    QTest::newRow("largest double") << "1.7976931348623157e308";
    QTest::newRow("past the largest: infinity") << "1.7976931348623159e308";
    QTest::newRow("far past: infinity") << "1e99999999999";
    QTest::newRow("least normal") << "2.2250738585072014e-308";
    QTest::newRow("largest subnormal") << "2.2250738585072009e-308";
    QTest::newRow("least subnormal") << "4.9406564584124654e-324";
    QTest::newRow("just above half the least") << "2.4703282292062328e-324";
    QTest::newRow("half the least: to even zero")
        << "2."
           "470328229206232720882843964341106861825299013071623822127928412503377536351043759326499"
           "181808179961898982823477228588654633283551779698981993873980053909390631503565951557022"
           "639229085839244910518443593180284993653615250031937045767824921936562366986365848075700"
           "158576926990370631192827955855133292783433840935197801553124659726357957462276646527282"
           "722005637400648549997709659947045402082816622623785739345073633900796776193057750674017"
           "632467360096895134053553745851666113422376667860416215968046191446729184030053005753084"
           "904876539171138659164623952491262365388187963623937328042389101867234849766823508986338"
           "858792562830275599565752445550725518931369083625477918694866799496832404970582102851318"
           "5451396213837722826145437693412532098591327667236328125e-324";
    QTest::newRow("far below: zero") << "1e-99999";
}

void TestRules::decimalReadsTheNearestDouble()
{
    QFETCH(QString, text);
    const std::string decimal = text.toStdString();
    const std::optional<double> read = readDecimal(decimal);
    QVERIFY(read);
    const double expected = standardRead(decimal);
    // The bits are compared because -0 == 0 holds, which would let the minus zero row pass with
    // the wrong sign, and because QCOMPARE on two doubles allows a small relative difference.
    QCOMPARE(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(expected));
}

// A point needs a digit on at least one side and an exponent needs a digit of its own. Spaces are
// refused here although numberFromText accepts " 7 ", so trimming is not readDecimal's job. The
// last text is made of Arabic digits, hence fromUtf8 below.
void TestRules::decimalOfAnotherFormReadsAsNothing_data()
{
    QTest::addColumn<QString>("text");
    for (const char *text :
         {"",      "-",  ".",  "-.",   "e5",  ".e5", "1e",  "1e+", "1e-",   "+1",
          "1.2.3", " 1", "1 ", "0x10", "1,5", "inf", "nan", "--1", "1e5.0", "١٢"})
        QTest::newRow(text) << QString::fromUtf8(text);
}

void TestRules::decimalOfAnotherFormReadsAsNothing()
{
    QFETCH(QString, text);
    QVERIFY(!readDecimal(text.toStdString()));
}

void TestRules::decimalIsWrittenShortestFixed_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("minus zero") << -0.0 << "0";
    QTest::newRow("whole") << 7.0 << "7";
    QTest::newRow("negative") << -3.0 << "-3";
    QTest::newRow("millions") << 1e6 << "1000000";
    QTest::newRow("a tenth") << 0.1 << "0.1";
    QTest::newRow("a sum that is not a tenth") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("a half") << 2.5 << "2.5";
    QTest::newRow("2^53 - 1") << 9007199254740991.0 << "9007199254740991";
    QTest::newRow("2^53") << 9007199254740992.0 << "9007199254740992";
    QTest::newRow("1e23, written exactly") << 1e23 << "99999999999999991611392";
    QTest::newRow("least subnormal")
        << std::numeric_limits<double>::denorm_min() << ("0." + QString(323, '0') + "5");
}

void TestRules::decimalIsWrittenShortestFixed()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(writeDecimal(value)), text);
    if (value != 0) // the standard library writes "-0"
        QCOMPARE(writeDecimal(value), standardWrite(value));
}

// Random doubles of every size a label could hold, and the powers of two
// (where the doubles' spacing halves below), each written by both and
// read back.
void TestRules::decimalsAgreeWithTheStandardLibrary()
{
    std::mt19937_64 random(20240611);
    std::vector<double> values;
    std::uniform_real_distribution<double> exponent(-30, 30);
    for (int k = 0; k < 3000; ++k)
        values.push_back(std::pow(10.0, exponent(random)) * (k % 2 ? 1 : -1));
    for (int k = -60; k <= 80; ++k)
        values.push_back(std::ldexp(1.0, k));
    values.push_back(std::numeric_limits<double>::max());
    values.push_back(std::numeric_limits<double>::min());
    std::uniform_int_distribution<std::uint64_t> whole(0, std::uint64_t(1) << 54);
    for (int k = 0; k < 1000; ++k)
        values.push_back(double(whole(random) >> (k % 54)) * (k % 2 ? 1 : -1));
    // Significands on both sides of 2^53, powers of ten on both sides of
    // 10^22: read alike by the exact shortcut and the long way.
    std::uniform_int_distribution<int> power(-25, 25);
    for (int k = 0; k < 3000; ++k) {
        const std::string text =
            std::to_string(whole(random) >> (k % 20)) + "e" + std::to_string(power(random));
        QCOMPARE(std::bit_cast<std::uint64_t>(*readDecimal(text)),
                 std::bit_cast<std::uint64_t>(standardRead(text)));
    }
    for (double value : values) {
        if (value == 0)
            continue; // the standard library writes "-0"
        const std::string written = writeDecimal(value);
        QCOMPARE(written, standardWrite(value));
        QCOMPARE(readDecimal(written), std::optional<double>(value));
        char shortest[40];
        const auto result = std::to_chars(shortest, shortest + sizeof shortest, value);
        QCOMPARE(readDecimal(std::string_view(shortest, size_t(result.ptr - shortest))),
                 std::optional<double>(value));
    }
}

// Each row must pair a label with a command that reads it before overwriting it. Command2, for
// instance, writes Label1(0) and Label1(1) before reading them, so bad text there would go
// unnoticed.
void TestRules::badLabelTextRaises_data()
{
    QTest::addColumn<int>("label"); // 0..2 for Label1(i), 5 for Label5
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("command");
    QTest::newRow("empty amount") << 0 << "" << 3;
    QTest::newRow("letters as amount") << 2 << "abc" << 3;
    // readDecimal turns a number this large into infinity instead of refusing it, so the error has
    // to come from the code that reads the label.
    QTest::newRow("amount too large for a double") << 0 << "1e400" << 6;
    QTest::newRow("not-a-number amount") << 1 << "nan" << 5;
    QTest::newRow("infinite amount") << 2 << "inf" << 1;
    QTest::newRow("trailing junk") << 0 << "10x" << 1;
    QTest::newRow("empty count") << 5 << "" << 2;
    QTest::newRow("count too large for a double") << 5 << "1e400" << 2;
    // 40000 is a valid amount as a number, and button 3 adds the empty smallest flask to it, but a
    // signed 16-bit picture index ends at 32767.
    QTest::newRow("picture index past 16 bits") << 0 << "40000" << 3;
}

void TestRules::badLabelTextRaises()
{
    QFETCH(int, label);
    QFETCH(QString, text);
    QFETCH(int, command);
    RecordingControls controls;
    if (label == 5)
        controls.moveCount = text.toStdString();
    else
        controls.amountTexts[label] = text.toStdString();
    QVERIFY_THROWS_EXCEPTION(RuleError, controls.press(command));
}

void TestRules::numbersAreWrittenAsPlainDigits()
{
    QCOMPARE(textFromCalculation(0.0), std::string("0"));
    QCOMPARE(textFromCalculation(-0.0), std::string("0"));
    QCOMPARE(textFromCalculation(10.0), std::string("10"));
    QCOMPARE(textFromCalculation(1234567.0), std::string("1234567"));
    QCOMPARE(textFromCalculation(1e15), std::string("1000000000000000"));
    QCOMPARE(textFromConstant(10), std::string("10"));
    QCOMPARE(numberFromText(" 7 "), 7.0);
    // Rounding halves upward would give 3 here.
    QCOMPARE(pictureIndexFromText("2.5"), std::int16_t(2));
    // The sum, 3.4e308, is beyond the largest double, about 1.8e308. Plain addition would quietly
    // give infinity; the next line does the same on the negative side.
    QVERIFY_THROWS_EXCEPTION(RuleError, checkedSum(1.7e308, 1.7e308));
    QVERIFY_THROWS_EXCEPTION(RuleError, checkedDifference(-1.7e308, 1.7e308));

    RecordingControls controls;
    // Crossing to seven digits shows that the count does not turn into a form like 1e+06. The
    // count is far past 13, so the limit does not reset it.
    controls.moveCount = "999999";
    pourSmallestIntoLargest(controls);
    QCOMPARE(controls.moveCount, std::string("1000000"));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestRules)
#include "tst_rules.moc"
