// What a screen reader hears after each press, from the real handlers: the
// rules' handlers run over recording controls that tell PressAnnouncement
// what the window tells it, nesting included (the referee inside the write
// of the move count, start-again inside the referee at the move limit).
#include "pressannouncement.h"
#include "recordingcontrols.h"
#include "spokentext.h"

#include <QtTest>

namespace {

const std::string kSuccess = "ممتاز";
const std::string kTooManyPours = "لقد قمت بعملية التفريغ أكثر من اللازم  حاول من جديد";

class SpeakingControls : public RecordingControls {
public:
    bool listening = true;
    std::string heard; // what the last press said

    // Presses Command1..6 (the pours) or Command7 (start-again).
    void pressButton(int command)
    {
        heard.clear();
        run([this, command] { press(command); });
    }

    void setMoveCountText(const std::string &text) override
    {
        m_announcement.amountsSettled(amountTexts);
        moveCount = text;
        run([this] { referee(*this); });
    }
    void setTooManyPoursVisible(bool visible) override
    {
        if (visible && !tooManyPoursShown)
            m_announcement.restartMessageShown(kTooManyPours);
        tooManyPoursShown = visible;
    }
    void setSuccessVisible(bool visible) override
    {
        if (visible && !successShown)
            m_announcement.successShown(kSuccess);
        successShown = visible;
    }
    void pressStartAgain() override
    {
        run([this] { startAgain(*this); });
    }

private:
    template <typename Handler> void run(Handler handler)
    {
        m_announcement.handlerStarted(listening, amountTexts);
        handler();
        // Only the outermost handler, the press, has something to say.
        if (std::string said = m_announcement.handlerFinished(); !said.empty())
            heard = said;
    }

    PressAnnouncement m_announcement;
};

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
        QTest::addColumn<QString>("before");  // presses made first
        QTest::addColumn<int>("press");       // the press that is heard
        QTest::addColumn<QString>("heard");
        const auto row = [](const char *name, const char *before, int press, const std::string &heard) {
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
        SpeakingControls controls;
        for (const QString &earlier : before.split(' ', Qt::SkipEmptyParts))
            controls.pressButton(earlier.toInt());
        controls.pressButton(press);
        QCOMPARE(QString::fromStdString(controls.heard), heard);
    }

    // With no screen reader listening, nothing is collected or said.
    void silentWithoutAListener()
    {
        SpeakingControls controls;
        controls.listening = false;
        for (int press : {2, 5, 3, 5, 3, 5, 2, 5, 3}) {
            controls.pressButton(press);
            QCOMPARE(controls.heard, std::string());
        }
        QVERIFY(controls.successShown);
    }
};

QTEST_APPLESS_MAIN(TestPressAnnouncement)
#include "tst_pressannouncement.moc"
