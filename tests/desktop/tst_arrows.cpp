// Arrow keys move the focus by the buttons' places on screen: a table over
// the game's own button rectangles, and the same through widgets.
#include "designedge.h"
#include "focusbyarrows.h"

#include <QPushButton>
#include <QtTest>

namespace {

const QStringList kButtons{"Command1", "Command2", "Command3", "Command4",
                           "Command5", "Command6", "Command7", "Command8"};

QList<QRect> buttonRects()
{
    QList<QRect> rects;
    for (const QString &name : kButtons)
        rects << pixelRect(controlDesign(name));
    return rects;
}

} // namespace

class TestArrows : public QObject {
    Q_OBJECT

private slots:
    void layoutAsDesigned();
    void neighbours_data();
    void neighbours();
    void tieGoesRight();
    void widgetsSkipHiddenAndDisabled();
};

// The table below is written for this arrangement: the pour buttons in one
// row, from the left Command4, 3, 5, 6, 1, 2; below them exit on the left
// and start-again on the right.
void TestArrows::layoutAsDesigned()
{
    QStringList leftToRight = kButtons.mid(0, 6);
    std::sort(leftToRight.begin(), leftToRight.end(), [](const QString &a, const QString &b) {
        return pixelRect(controlDesign(a)).x() < pixelRect(controlDesign(b)).x();
    });
    QCOMPARE(leftToRight.join(' '),
             QString("Command4 Command3 Command5 Command6 Command1 Command2"));
    for (const QString &name : leftToRight)
        QCOMPARE(pixelRect(controlDesign(name)).y(), 272);
    QCOMPARE(pixelRect(controlDesign("Command8")).topLeft(), QPoint(88, 488));
    QCOMPARE(pixelRect(controlDesign("Command7")).topLeft(), QPoint(608, 488));
}

void TestArrows::neighbours_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("up");
    QTest::addColumn<QString>("down");
    // "" stays put. Down goes to the bottom button nearest by centre.
    // clang-format off
    QTest::newRow("Command4") << "Command4" << ""         << "Command3" << "" << "Command8";
    QTest::newRow("Command3") << "Command3" << "Command4" << "Command5" << "" << "Command8";
    QTest::newRow("Command5") << "Command5" << "Command3" << "Command6" << "" << "Command8";
    QTest::newRow("Command6") << "Command6" << "Command5" << "Command1" << "" << "Command8";
    QTest::newRow("Command1") << "Command1" << "Command6" << "Command2" << "" << "Command7";
    QTest::newRow("Command2") << "Command2" << "Command1" << ""         << "" << "Command7";
    QTest::newRow("Command8") << "Command8" << ""         << "Command7" << "Command4" << "";
    QTest::newRow("Command7") << "Command7" << "Command8" << ""         << "Command2" << "";
    // clang-format on
}

void TestArrows::neighbours()
{
    QFETCH(QString, from);
    const QList<QRect> rects = buttonRects();
    const QRect start = pixelRect(controlDesign(from));
    const auto target = [&](Qt::Key key) {
        const int index = neighbourIndex(start, rects, key);
        return index < 0 ? QString() : kButtons[index];
    };
    QTEST(target(Qt::Key_Left), "left");
    QTEST(target(Qt::Key_Right), "right");
    QTEST(target(Qt::Key_Up), "up");
    QTEST(target(Qt::Key_Down), "down");
    QCOMPARE(target(Qt::Key_Tab), QString());
}

// Two buttons below, equally near: the right one, where a right-to-left
// reader starts.
void TestArrows::tieGoesRight()
{
    const QList<QRect> below{{0, 100, 40, 20}, {80, 100, 40, 20}};
    QCOMPARE(neighbourIndex(QRect(40, 0, 40, 20), below, Qt::Key_Down), 1);
    QCOMPARE(neighbourIndex(QRect(40, 0, 40, 20), below, Qt::Key_Up), -1);
}

// Widgets are compared in their window's coordinates, whatever their
// parents, and a hidden or disabled button is passed over.
void TestArrows::widgetsSkipHiddenAndDisabled()
{
    QWidget window;
    window.resize(kClientSize);
    auto *pourRow = new QWidget(&window);
    pourRow->setGeometry(0, 200, kClientSize.width(), 200);
    QHash<QString, QWidget *> buttons;
    for (const QString &name : kButtons) {
        const bool pours = name != "Command7" && name != "Command8";
        auto *button = new QPushButton(pours ? pourRow : &window);
        button->setGeometry(pixelRect(controlDesign(name)).translated(0, pours ? -200 : 0));
        buttons.insert(name, button);
    }
    const QList<QWidget *> all = buttons.values();
    QCOMPARE(neighbourOnScreen(buttons["Command1"], all, Qt::Key_Left), buttons["Command6"]);
    QCOMPARE(neighbourOnScreen(buttons["Command8"], all, Qt::Key_Up), buttons["Command4"]);

    buttons["Command6"]->hide();
    buttons["Command4"]->setEnabled(false);
    QCOMPARE(neighbourOnScreen(buttons["Command1"], all, Qt::Key_Left), buttons["Command5"]);
    QCOMPARE(neighbourOnScreen(buttons["Command8"], all, Qt::Key_Up), buttons["Command3"]);
    QCOMPARE(neighbourOnScreen(buttons["Command2"], all, Qt::Key_Right), nullptr);
}

QTEST_MAIN(TestArrows)
#include "tst_arrows.moc"
