// A million pours through the window offscreen, watching resident memory:
// playing only passes shared pictures and rewrites short texts, so once the
// first paints have warmed the caches nothing should pile up.
#include "captionlabel.h"
#include "designbutton.h"
#include "facebutton.h"
#include "puzzlewindow.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

namespace {

constexpr int kPours = 1000000;
constexpr int kWarmUpPours = 50000;
constexpr double kAllowedGrowthMiB = 4.0;

double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

} // namespace

class TestSoak : public QObject {
    Q_OBJECT

private slots:
    void millionPoursKeepMemoryFlat()
    {
        PuzzleWindow window;
        int ended = 0;
        QStringList failures;
        window.setEndProgram([&ended] { ++ended; });
        window.setFailureHandler(
            [&failures](const RuleError &error) { failures << QString::fromUtf8(error.what()); });
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *moveCount = window.findChild<CaptionLabel *>(QStringLiteral("Label5"));
        QVERIFY(moveCount);

        const double atStart = residentMiB();
        QVERIFY(atStart > 0);
        double afterWarmUp = 0;
        QRandomGenerator rng(7);
        QElapsedTimer clock;
        clock.start();
        for (int i = 1; i <= kPours; ++i) {
            designButton(window, 1 + int(rng.bounded(6)))->click();
            // Now and then a start-again, the pointer over a pour button and
            // back over bare surface, and a paint of whatever changed.
            if (i % 1000 == 0)
                designButton(window, 7)->click();
            if (i % 16 == 0)
                QTest::mouseMove(window.windowHandle(),
                                 i % 32 ? designButton(window, 1 + i / 16 % 6)->geometry().center()
                                        : QPoint(700, 200));
            if (i % 64 == 0)
                QCoreApplication::processEvents();
            if (i == kWarmUpPours)
                afterWarmUp = residentMiB();
        }
        QCoreApplication::processEvents();
        const double atEnd = residentMiB();
        qInfo("%d pours in %lld ms; VmRSS %.1f MiB at start, %.1f after %d pours, %.1f at end",
              kPours, static_cast<long long>(clock.elapsed()), atStart, afterWarmUp, kWarmUpPours,
              atEnd);
        QVERIFY(failures.isEmpty());
        QCOMPARE(ended, 0);
        QVERIFY(!moveCount->caption().isEmpty());
#ifdef PUZZLE_SANITIZE
        // AddressSanitizer keeps freed memory in quarantine, so resident
        // memory says nothing there; its leak check at exit stands in.
        return;
#endif
        QVERIFY2(atEnd - afterWarmUp <= kAllowedGrowthMiB,
                 qPrintable(QStringLiteral("grew %1 MiB after the warm-up")
                                .arg(atEnd - afterWarmUp, 0, 'f', 1)));
    }
};

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
