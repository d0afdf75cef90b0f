// Which control a finger takes, over buttons placed for the test: the face
// first, then a small face's room for a finger where no other button
// shares it, then whatever lies under the finger.
#include "fingertarget.h"

#include <QtTest>

#include <vector>

namespace {

// Faces of every shape the page draws: small ones far apart, small ones
// whose rooms overlap, a face larger than a finger, a tall narrow one. A
// room from a to b holds a but not b, as a face does.
std::vector<ShownButton> fixture()
{
    const auto at = [](const char *name, double left, double top, double width, double height) {
        return ShownButton{&controlDesign(name), {left, top, width, height}};
    };
    return {
        at("Command1", 0, 0, 30, 20),    // room x -7..37, y -12..32
        at("Command2", 50, 0, 30, 20),   // room x 43..87
        at("Command3", 0, 100, 30, 20),  // room x -7..37, y 88..132
        at("Command4", 40, 100, 30, 20), // room x 33..77: shares 33..37
        at("Command5", 200, 0, 30, 20),  // room y -12..32
        at("Command6", 200, 25, 30, 20), // room y 13..57: reaches Command5's face
        at("Command7", 0, 200, 100, 60), // larger than a finger: the face alone
        at("Command8", 300, 0, 20, 60),  // room x 288..332, y 0..60
    };
}

} // namespace

class TestFingerTarget : public QObject {
    Q_OBJECT

private slots:
    void target_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<QString>("under"); // the control under the finger, "" none
        QTest::addColumn<QString>("taken"); // "": the bare surface
        const auto row = [](const char *name, double x, double y, const QString &under,
                            const QString &taken) {
            QTest::newRow(name) << x << y << under << taken;
        };
        row("on a face", 15, 10, "", "Command1");
        row("on a face's top left corner", 0, 0, "", "Command1");
        row("past a face's right edge, in its room", 30, 10, "", "Command1");
        row("above a face, in its room", 15, -12, "", "Command1");
        row("beside a face, past its room", 40, 10, "Label2", "Label2");
        row("below a face, past its room", 15, 33, "", "");
        row("between two faces, in one room only", 32, 110, "", "Command3");
        row("where two rooms overlap", 35, 110, "Image1(0)", "Image1(0)");
        row("where two rooms overlap, on the surface", 35, 110, "", "");
        row("on a face in another's room: the face first", 215, 15, "", "Command5");
        row("between faces stacked close", 215, 22, "", "");
        row("above a face larger than a finger", 50, 199, "Image6(1)", "Image6(1)");
        row("on its top edge", 50, 200, "", "Command7");
        row("on its right edge, outside", 100, 230, "", "");
        row("beside a tall narrow face, in its room", 290, 30, "", "Command8");
        row("above a tall narrow face", 310, -3, "", "");
        row("a control under the finger, far from every button", 500, 500, "Label3", "Label3");
    }
    void target()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(QString, under);
        QFETCH(QString, taken);
        const std::vector<ShownButton> buttons = fixture();
        const ControlDesign *underFinger =
            under.isEmpty() ? nullptr : &controlDesign(under.toStdString());
        const ControlDesign *found = fingerTarget(buttons, x, y, underFinger);
        QCOMPARE(found ? QString::fromStdString(found->designName()) : QString(), taken);
    }

    // A button the page does not hand over (a hidden one) takes no finger.
    void onlyTheButtonsGiven()
    {
        const std::vector<ShownButton> buttons = fixture();
        const std::span<const ShownButton> withoutFirst(buttons.begin() + 1, buttons.end());
        QCOMPARE(fingerTarget(withoutFirst, 15, 10, nullptr), nullptr);
    }
};

QTEST_APPLESS_MAIN(TestFingerTarget)
#include "tst_fingertarget.moc"
