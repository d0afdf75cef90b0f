// The browser edition's site as the build writes it, headless: the
// arrangements the page draws the window in.
#include "pagelayout.h"

#include <QtTest>

#include <algorithm>
#include <cstring>

class TestSite : public QObject {
    Q_OBJECT
private slots:
    void everySeenControlHasOnePlace();
    void placesOverlapOnlyAsDesigned();
    void adviceCoversNothing();
    void leastSizesOnPhones_data();
    void leastSizesOnPhones();
};

namespace {

// The store entries are never drawn, and the move count is never shown.
bool canBeSeen(const ControlDesign &design)
{
    return design.role.role != Role::StoreEntry && design.role.role != Role::MoveCount;
}

bool overlap(const PixelRect &a, const PixelRect &b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool inside(const PixelRect &r, const Arrangement &arrangement)
{
    return r.x >= 0 && r.y >= 0 && r.x + r.width <= arrangement.width &&
           r.y + r.height <= arrangement.height;
}

QString described(const Arrangement &arrangement, const Placement &place)
{
    const PixelRect &r = place.rect;
    return QString("%1 in %2 at %3,%4 %5x%6")
        .arg(controlTable()[place.control].designName().c_str())
        .arg(arrangement.name)
        .arg(r.x)
        .arg(r.y)
        .arg(r.width)
        .arg(r.height);
}

// The places that may overlap, in any arrangement unless one is named.
struct AllowedOverlap {
    Role first, second;
    const char *arrangement; // nullptr: every arrangement
};
constexpr AllowedOverlap kAllowedOverlaps[] = {
    // The arrows pass over the amounts and the flask tops they join, and
    // share the room above the flasks.
    {Role::Hint, Role::Amount, nullptr},
    {Role::Hint, Role::FlaskPicture, nullptr},
    {Role::Hint, Role::Hint, nullptr},
    // An amount stands on its flask's shoulder.
    {Role::Amount, Role::FlaskPicture, nullptr},
    // Never shown together.
    {Role::Success, Role::TooManyPours, nullptr},
    // The designed success word's box reaches into the pour buttons' last
    // row, where the word has no ink.
    {Role::Success, Role::PourButton, "designed"},
    // The designed credit and contact boxes share rows; each one's line
    // stands clear of the other's.
    {Role::Credit, Role::Contact, "designed"},
};

bool allowed(const Arrangement &arrangement, Role a, Role b)
{
    return std::any_of(
        std::begin(kAllowedOverlaps), std::end(kAllowedOverlaps), [&](const AllowedOverlap &pair) {
            return ((pair.first == a && pair.second == b) ||
                    (pair.first == b && pair.second == a)) &&
                   (!pair.arrangement || std::strcmp(pair.arrangement, arrangement.name) == 0);
        });
}

const Arrangement &arrangement(const char *name)
{
    const auto &all = arrangements();
    return *std::find_if(all.begin(), all.end(),
                         [&](const Arrangement &a) { return std::strcmp(a.name, name) == 0; });
}

} // namespace

// A control without a place would be drawn at the window's top left corner;
// one outside the arrangement would be cut off.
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
        for (const Placement &place : arrangement.placements)
            if (canBeSeen(table[place.control]))
                QVERIFY2(inside(place.rect, arrangement),
                         qPrintable(described(arrangement, place)));
    }
}

void TestSite::placesOverlapOnlyAsDesigned()
{
    const auto table = controlTable();
    for (const Arrangement &arrangement : arrangements()) {
        const auto &places = arrangement.placements;
        for (auto a = places.begin(); a != places.end(); ++a) {
            for (auto b = a + 1; b != places.end(); ++b) {
                const ControlDesign &first = table[a->control], &second = table[b->control];
                if (!canBeSeen(first) || !canBeSeen(second) ||
                    allowed(arrangement, first.role.role, second.role.role))
                    continue;
                QVERIFY2(
                    !overlap(a->rect, b->rect),
                    qPrintable(described(arrangement, *a) + " over " + described(arrangement, *b)));
            }
        }
    }
}

// The hint's words may be shown with anything else shown: their room is
// their own.
void TestSite::adviceCoversNothing()
{
    for (const Arrangement &arrangement : arrangements()) {
        const PixelRect room = arrangement.advice.room;
        QVERIFY2(room.width > 0 && room.height > arrangement.advice.fontPixels &&
                     inside(room, arrangement),
                 arrangement.name);
        for (const Placement &place : arrangement.placements)
            if (canBeSeen(controlTable()[place.control]))
                QVERIFY2(!overlap(room, place.rect),
                         qPrintable(QString("the advice over ") + described(arrangement, place)));
    }
}

void TestSite::leastSizesOnPhones_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("arrangement");
    QTest::newRow("smallest upright") << kSmallestPhoneWidth << kSmallestPhoneHeight << "upright";
    QTest::newRow("smallest sideways") << kSmallestPhoneHeight << kSmallestPhoneWidth << "sideways";
    QTest::newRow("phone upright") << 360 << 640 << "upright";
    QTest::newRow("phone sideways") << 740 << 360 << "sideways";
}

// At the scale the page's arrange() chooses for a touch screen of this size
// (CSS pixels, below the tools bar), every pour button's face is a finger's
// width square and every text of the play can be read.
void TestSite::leastSizesOnPhones()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, arrangement);
    const auto fit = [&](const Arrangement &a) {
        return std::min(double(width) / a.width, double(height - kToolsHeight) / a.height);
    };
    QVERIFY(fit(arrangements().front()) < leastTouchScale());
    const Arrangement &phone = ::arrangement(width >= height ? "sideways" : "upright");
    QCOMPARE(QString(phone.name), arrangement);
    const double scale = fit(phone);
    for (const Placement &place : phone.placements) {
        const ControlDesign &design = controlTable()[place.control];
        const QString name = design.designName().c_str();
        if (design.role.role == Role::PourButton) {
            QVERIFY2(place.rect.width * scale >= kFingerPixels, qPrintable(name));
            QVERIFY2(place.rect.height * scale >= kFingerPixels, qPrintable(name));
        }
        if (design.text && canBeSeen(design)) {
            const int pixels = place.fontPixels ? place.fontPixels : pixelSize(design.font);
            QVERIFY2(pixels * scale >= kTouchCaptionPixels,
                     qPrintable(QString("%1: %2 CSS pixels").arg(name).arg(pixels * scale)));
        }
    }
    QVERIFY(phone.advice.fontPixels * scale >= kTouchCaptionPixels);
}

QTEST_APPLESS_MAIN(TestSite)
#include "tst_site.moc"
