// The arrow keys over the places the page draws its buttons in, in every
// arrangement (designed, upright, sideways): from every button each key
// stays or goes to a button that lies that way on screen, every button can
// be reached, and the moves a player tries first go where they point.
#include "arrownavigation.h"
#include "pagelayout.h"

#include <QtTest>

#include <set>
#include <vector>

namespace {

struct Button {
    const ControlDesign *design;
    PixelRect place;
};

// The arrangement's buttons where it draws them, as the page hands them to
// neighbourIndex.
std::vector<Button> buttonsOf(const Arrangement &arrangement)
{
    std::vector<Button> buttons;
    for (const Placement &place : arrangement.placements)
        if (controlTable()[place.control].kind == ControlKind::PushButton)
            buttons.push_back({&controlTable()[place.control], place.rect});
    return buttons;
}

const Arrangement &arrangementNamed(const QString &name)
{
    for (const Arrangement &arrangement : arrangements())
        if (name == arrangement.name)
            return arrangement;
    qFatal("no arrangement %s", qPrintable(name));
}

// Where the key leads from the button, as the page finds it: the index in
// buttons, or -1.
int neighbour(const std::vector<Button> &buttons, int from, ArrowKey key)
{
    std::vector<PixelRect> places;
    places.reserve(buttons.size());
    for (const Button &button : buttons)
        places.push_back(button.place);
    return neighbourIndex(buttons[from].place, places, key);
}

bool sameRow(const PixelRect &a, const PixelRect &b)
{
    return a.y <= b.bottom() && b.y <= a.bottom();
}

// The target's centre lies that way from the start's, and for Left and
// Right in the same row.
bool liesThatWay(const PixelRect &from, const PixelRect &to, ArrowKey key)
{
    switch (key) {
    case ArrowKey::Left:
        return to.centreX() < from.centreX() && sameRow(from, to);
    case ArrowKey::Right:
        return to.centreX() > from.centreX() && sameRow(from, to);
    case ArrowKey::Up:
        return to.centreY() < from.centreY();
    case ArrowKey::Down:
        return to.centreY() > from.centreY();
    }
    return false;
}

constexpr ArrowKey kKeys[] = {ArrowKey::Left, ArrowKey::Right, ArrowKey::Up, ArrowKey::Down};
const char *const kKeyNames[] = {"Left", "Right", "Up", "Down"};

} // namespace

class TestPagePlaces : public QObject {
    Q_OBJECT

private slots:
    void arrangements_data()
    {
        QTest::addColumn<QString>("arrangement");
        for (const Arrangement &arrangement : arrangements())
            QTest::newRow(arrangement.name) << QString(arrangement.name);
    }

    // Each key goes the way it points on screen, or nowhere.
    void everyKeyGoesTheWayItPoints_data() { arrangements_data(); }
    void everyKeyGoesTheWayItPoints()
    {
        QFETCH(QString, arrangement);
        const std::vector<Button> buttons = buttonsOf(arrangementNamed(arrangement));
        QCOMPARE(buttons.size(), size_t(8));
        for (int from = 0; from < int(buttons.size()); ++from)
            for (int k = 0; k < 4; ++k) {
                const int to = neighbour(buttons, from, kKeys[k]);
                if (to >= 0 && !liesThatWay(buttons[from].place, buttons[to].place, kKeys[k]))
                    QFAIL(qPrintable(QString("%1 from %2 to %3")
                                         .arg(kKeyNames[k])
                                         .arg(buttons[from].design->designName().c_str())
                                         .arg(buttons[to].design->designName().c_str())));
            }
    }

    // No button is out of the arrow keys' reach, from any other.
    void everyButtonCanBeReached_data() { arrangements_data(); }
    void everyButtonCanBeReached()
    {
        QFETCH(QString, arrangement);
        const std::vector<Button> buttons = buttonsOf(arrangementNamed(arrangement));
        for (int start = 0; start < int(buttons.size()); ++start) {
            std::set<int> reached{start};
            std::vector<int> next{start};
            while (!next.empty()) {
                const int from = next.back();
                next.pop_back();
                for (ArrowKey key : kKeys) {
                    const int to = neighbour(buttons, from, key);
                    if (to >= 0 && reached.insert(to).second)
                        next.push_back(to);
                }
            }
            QVERIFY2(reached.size() == buttons.size(),
                     qPrintable(QString("from %1 %2 of %3 buttons")
                                    .arg(buttons[start].design->designName().c_str())
                                    .arg(reached.size())
                                    .arg(buttons.size())));
        }
    }

    // The page writes its buttons after every other control, in their tab
    // order (pagemarkup.cpp): that draws them as the design stacks them only
    // while they lie above every other control and never on one another.
    void buttonsStackAboveTheRest_data() { arrangements_data(); }
    void buttonsStackAboveTheRest()
    {
        QFETCH(QString, arrangement);
        const auto table = controlTable();
        bool pastButtons = false;
        for (const ControlDesign &design : table) {
            const bool button = design.kind == ControlKind::PushButton;
            QVERIFY2(!(button && pastButtons), design.designName().c_str());
            pastButtons = pastButtons || !button;
        }
        const std::vector<Button> buttons = buttonsOf(arrangementNamed(arrangement));
        for (size_t a = 0; a < buttons.size(); ++a)
            for (size_t b = a + 1; b < buttons.size(); ++b) {
                const PixelRect &p = buttons[a].place, &q = buttons[b].place;
                const bool overlap = p.x < q.x + q.width && q.x < p.x + p.width &&
                                     p.y < q.y + q.height && q.y < p.y + p.height;
                QVERIFY2(!overlap, qPrintable(QString("%1 on %2")
                                                  .arg(buttons[a].design->designName().c_str())
                                                  .arg(buttons[b].design->designName().c_str())));
            }
    }

    void moves_data()
    {
        QTest::addColumn<QString>("arrangement");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to"); // a design name, "pour" for any pour button, "" stays
        const auto row = [](const char *name, const char *arrangement, const char *from,
                            ArrowKey key, const char *to) {
            QTest::newRow(name) << arrangement << from << int(key) << to;
        };
        // On a phone held sideways start-again (Command7) and exit stand
        // left of the pour buttons, a little higher; the leftmost pour
        // button is Command4. The designed window's places said otherwise.
        row("sideways: Right from start-again to the pours", "sideways", "Command7",
            ArrowKey::Right, "pour");
        row("sideways: Left from the leftmost pour to start-again", "sideways", "Command4",
            ArrowKey::Left, "Command7");
        row("sideways: Up from start-again, nothing above", "sideways", "Command7", ArrowKey::Up,
            "");
        row("sideways: Down from the leftmost pour, nothing below", "sideways", "Command4",
            ArrowKey::Down, "");
        row("upright: Down from a pour to the buttons below", "upright", "Command1", ArrowKey::Down,
            "Command7");
        row("upright: Up from exit to the pours", "upright", "Command8", ArrowKey::Up, "pour");
        row("designed: Down from a pour as on the desktop", "designed", "Command1", ArrowKey::Down,
            "Command7");
        row("designed: Up from exit as on the desktop", "designed", "Command8", ArrowKey::Up,
            "Command4");
    }
    void moves()
    {
        QFETCH(QString, arrangement);
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        const std::vector<Button> buttons = buttonsOf(arrangementNamed(arrangement));
        int start = -1;
        for (int b = 0; b < int(buttons.size()); ++b)
            if (from == buttons[b].design->designName().c_str())
                start = b;
        QVERIFY(start >= 0);
        const int reached = neighbour(buttons, start, ArrowKey(key));
        if (to.isEmpty())
            QCOMPARE(reached, -1);
        else if (to == "pour")
            QVERIFY(reached >= 0 && buttons[reached].design->role.role == Role::PourButton);
        else
            QCOMPARE(reached >= 0 ? QString(buttons[reached].design->designName().c_str())
                                  : QString(),
                     to);
    }
};

QTEST_APPLESS_MAIN(TestPagePlaces)
#include "tst_pageplaces.moc"
