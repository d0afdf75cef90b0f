// The window's own failure report, not a test's stand-in: an error raised
// by a handler shows the player an Arabic message box and, once it is
// closed, ends the program with status 1. Since that ends the process, the
// test runs a copy of itself that plays the failure and reports what it saw.
#include "designedge.h"
#include "facebutton.h"
#include "puzzlewindow.h"

#include <QMessageBox>
#include <QtTest>

#include <cstdio>

namespace {

const char *const kChildArgument = "--fail-in-the-window";

// Writes a non-number into the largest flask's amount through the control
// interface, as nothing in the game ever does, and presses a pour button.
int failInTheWindow(int argc, char **argv)
{
    QApplication app(argc, argv);
    PuzzleWindow window;
    window.show();

    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (!box || !box->isVisible())
                continue;
            watcher.stop();
            std::printf("box icon=%d modal=%d over-window=%d\n", int(box->icon()),
                        int(box->isModal()), int(box->parentWidget() == &window));
            std::printf("title=%s\ntext=%s\n", qPrintable(box->windowTitle()),
                        qPrintable(box->text().replace('\n', ' ')));
            std::fflush(stdout);
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        }
    });
    watcher.start(20);

    QTimer::singleShot(0, [&] {
        Controls &controls = window;
        controls.setAmountText(LargestFlask, "abc");
        window.pourButton(LargestFlask, SmallestFlask)->click();
        std::puts("the game went on after the failure");
        std::fflush(stdout);
    });
    QTimer::singleShot(10000, &app, [] { QCoreApplication::exit(3); });
    return app.exec();
}

} // namespace

class TestFailureReport : public QObject {
    Q_OBJECT

private slots:
    void errorIsShownThenTheProgramEnds()
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {kChildArgument});
        QVERIFY(child.waitForFinished(20000));
        const QStringList seen =
            QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(
            child.exitCode() == 1,
            qPrintable(QStringLiteral("exit %1: %2").arg(child.exitCode()).arg(seen.join('|'))));
        QCOMPARE(seen.size(), 3);
        QCOMPARE(
            seen[0],
            QStringLiteral("box icon=%1 modal=1 over-window=1").arg(int(QMessageBox::Critical)));
        QCOMPARE(seen[1], QStringLiteral("title=") + QString::fromUtf8(kWindowTitle));
        QCOMPARE(seen[2], QStringLiteral("text=") +
                              QString::fromUtf8("حدث خطأ داخلي في اللعبة وستُغلق الآن.") +
                              QStringLiteral("  not a number: \"abc\""));
    }
};

int main(int argc, char **argv)
{
    if (argc == 2 && qstrcmp(argv[1], kChildArgument) == 0)
        return failInTheWindow(argc, argv);
    QCoreApplication app(argc, argv);
    TestFailureReport test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_failurereport.moc"
