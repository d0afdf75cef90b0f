// The browser edition's site as the build writes it, headless: the
// arrangements the page draws the window in.
#include "pagelayout.h"

#include <QtTest>

class TestSite : public QObject {
    Q_OBJECT
private slots:
    void everySeenControlHasOnePlace();
};

namespace {

// The store entries are never drawn, and the move count is never shown.
bool canBeSeen(const ControlDesign &design)
{
    return design.role.role != Role::StoreEntry && design.role.role != Role::MoveCount;
}

} // namespace

// A control without a place would be drawn at the window's top left corner.
void TestSite::everySeenControlHasOnePlace()
{
    const auto table = controlTable();
    for (const Arrangement &arrangement : arrangements()) {
        for (int index = 0; index < int(table.size()); ++index) {
            if (!canBeSeen(table[index]))
                continue;
            const auto places =
                std::count_if(arrangement.placements.begin(), arrangement.placements.end(),
                              [&](const Placement &place) { return place.control == index; });
            QVERIFY2(places == 1, qPrintable(QString("%1 in %2: %3 places")
                                                 .arg(table[index].designName().c_str())
                                                 .arg(arrangement.name)
                                                 .arg(places)));
        }
    }
}

QTEST_APPLESS_MAIN(TestSite)
#include "tst_site.moc"
