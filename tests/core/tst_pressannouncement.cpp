// What a screen reader hears after each press, from the real handlers run
// by the real game over a recording front end, nesting included (the referee
// inside the write of the move count, start-again inside the referee at the
// move limit).
#include "recordingfrontend.h"
#include "spokentext.h"

#include <QtTest>

namespace {

const std::string kSuccess = "ممتاز";
const std::string kTooManyPours = "لقد قمت بعملية التفريغ أكثر من اللازم  حاول من جديد";

// What the last press said, or "" when it said nothing.
std::string pressAndHear(RecordingFrontEnd &front, int command)
{
    front.said.clear();
    front.pressButton(command);
    return front.said.empty() ? std::string() : front.said.back();
}

std::string amountsOf(int largest, int middle, int smallest)
{
    return amountsText({std::to_string(largest), std::to_string(middle), std::to_string(smallest)});
}

} // namespace

class TestPressAnnouncement : public QObject {
    Q_OBJECT

private slots:
    void eachPressSaysWhatItDid_data()
    {
        QTest::addColumn<QString>("before"); // presses made first
        QTest::addColumn<int>("press");      // the press that is heard
        QTest::addColumn<QString>("heard");
        const auto row = [](const char *name, const char *before, int press,
                            const std::string &heard) {
            QTest::newRow(name) << QString(before) << press << QString::fromStdString(heard);
        };
        row("a pour says the new amounts", "", 1, amountsOf(7, 0, 3));
        row("a pour that moves nothing", "", 3, nothingMovedText());
        row("start-again where the puzzle starts", "", 7, nothingMovedText());
        row("start-again elsewhere", "2 5", 7, amountsOf(10, 0, 0));
        row("the last pour of the solution", "2 5 3 5 3 5 2 5", 3,
            amountsOf(5, 5, 0) + ". " + kSuccess);
        row("start-again after success", "2 5 3 5 3 5 2 5 3", 7, amountsOf(10, 0, 0));
        // The 13th pour restarts the puzzle before anything is drawn: its
        // position is never seen, so only the message and the start are said.
        row("the 13th pour", "1 3 1 3 1 3 1 3 1 3 1 3", 1,
            kTooManyPours + ". " + amountsOf(10, 0, 0));
        // After the message the start amounts are said even though the pour
        // left the amounts as they were.
        row("a 13th pour that moves nothing", "3 3 3 3 3 3 3 3 3 3 3 3", 3,
            kTooManyPours + ". " + amountsOf(10, 0, 0));
        row("the pour after the message", "3 3 3 3 3 3 3 3 3 3 3 3 3", 2, amountsOf(3, 7, 0));
    }
    void eachPressSaysWhatItDid()
    {
        QFETCH(QString, before);
        QFETCH(int, press);
        QFETCH(QString, heard);
        RecordingFrontEnd front;
        for (const QString &earlier : before.split(' ', Qt::SkipEmptyParts))
            front.pressButton(earlier.toInt());
        QCOMPARE(QString::fromStdString(pressAndHear(front, press)), heard);
    }

    // With no screen reader listening, nothing is collected or said.
    void silentWithoutAListener()
    {
        RecordingFrontEnd front;
        front.listening = false;
        for (int press : {2, 5, 3, 5, 3, 5, 2, 5, 3})
            QCOMPARE(pressAndHear(front, press), std::string());
        QVERIFY(front.controls.successShown);
    }
};

QTEST_APPLESS_MAIN(TestPressAnnouncement)
#include "tst_pressannouncement.moc"
