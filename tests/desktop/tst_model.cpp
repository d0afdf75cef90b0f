// The window against a model of the puzzle of its own: a long run of random
// clicks, keys and pointer moves, every one of them applied to both, and the
// whole visible state compared after each. The model knows nothing of the
// rules library; it only borrows the design table for where controls lie.
//
// The run is reproducible from its seed (printed; MODEL_SEED overrides it).
// On a mismatch the events are shrunk, by deleting and replaying on a fresh
// window, to a short sequence that still shows it.
#include "captionlabel.h"
#include "designbutton.h"
#include "designedge.h"
#include "facebutton.h"
#include "imagebox.h"
#include "puzzlewindow.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>

#include <array>
#include <map>
#include <set>

namespace {

constexpr quint64 kDefaultSeed = 20240613;
constexpr int kEventCount = 100000;
// Replays while shrinking stop after this long; what is left is printed.
constexpr qint64 kShrinkBudgetMs = 120000;

const QRect kWindowRect(0, 0, 792, 566);
// Where every run parks the pointer first: bare surface, away from all.
const QPoint kParking(700, 200);

// ---------------------------------------------------------------- the model

using Position = std::array<int, 3>; // litres: largest, middle, smallest

constexpr Position kStart{10, 0, 0};
constexpr std::array<int, 3> kLitresHeld{10, 7, 3};
constexpr int kPourLimit = 13;

// Pour buttons 1..6: which flask empties into which, and the hint each shows.
constexpr std::array<std::pair<int, int>, 6> kFlowOf{
    {{0, 2}, {0, 1}, {2, 0}, {2, 1}, {1, 2}, {1, 0}}};
constexpr std::array<int, 6> kHintOf{0, 1, 5, 4, 3, 2};

Position pourBy(Position p, int command)
{
    const auto [from, to] = kFlowOf[command - 1];
    const int moved = std::min(p[from], kLitresHeld[to] - p[to]);
    p[from] -= moved;
    p[to] += moved;
    return p;
}

std::set<Position> reachablePositions()
{
    std::set<Position> seen{kStart};
    std::vector<Position> todo{kStart};
    while (!todo.empty()) {
        const Position p = todo.back();
        todo.pop_back();
        for (int c = 1; c <= 6; ++c)
            if (seen.insert(pourBy(p, c)).second)
                todo.push_back(pourBy(p, c));
    }
    return seen;
}

// For every position, a pour that brings it one step nearer to 5,5,0 (0 at
// the goal or where none does). Lets the generator reach success often.
std::map<Position, int> stepsTowardsGoal(const std::set<Position> &positions)
{
    std::map<Position, int> distance, step;
    for (const Position &p : positions)
        distance[p] = p == Position{5, 5, 0} ? 0 : 1000;
    for (size_t round = 0; round < positions.size(); ++round)
        for (const Position &p : positions)
            for (int c = 1; c <= 6; ++c)
                if (distance[pourBy(p, c)] + 1 < distance[p]) {
                    distance[p] = distance[pourBy(p, c)] + 1;
                    step[p] = c;
                }
    return step;
}

// What a pointer move found under the pointer, for the coverage tally.
enum class Target {
    Bare,
    BareOverHiddenControl, // hidden Label5/6/7 or a picture store
    PourButton,
    ShownHint,
    ShownMessage,
    ShownSuccessWord,
    OtherControl,
    SamePoint, // Qt drops a move to where the pointer already is
    Count
};
const char *const kTargetNames[] = {
    "bare",          "bare over hidden control", "pour button",   "shown hint",
    "shown message", "shown success word",       "other control", "same point"};

struct Puzzle {
    Position amounts = kStart;
    qint64 count = 0;
    bool message = false;
    bool success = false;
    std::array<bool, 6> hints{};
    int focus = 1;
    QPoint pointer = kParking;
    int exits = 0;
    // What happened, for the coverage tally.
    int restartsAtLimit = 0;
    int successes = 0;
    qint64 highestCount = 0;

    void startAgain()
    {
        amounts = kStart;
        count = 0;
        success = false;
    }
    void pour(int command)
    {
        message = false;
        amounts = pourBy(amounts, command);
        ++count;
        highestCount = std::max(highestCount, count);
        if (amounts[0] != 5 && amounts[1] != 5) {
            if (count == kPourLimit) {
                message = true;
                startAgain();
                ++restartsAtLimit;
            }
            success = false;
        } else {
            success = amounts[0] == 5 && amounts[1] == 5;
            successes += success;
        }
    }
    void press(int command)
    {
        if (command <= 6)
            pour(command);
        else if (command == 7)
            startAgain();
        else
            ++exits;
    }

    bool isShown(const ControlDesign &design) const
    {
        switch (design.role.role) {
        case Role::TooManyPours:
            return message;
        case Role::Success:
            return success;
        case Role::Hint:
            return hints[design.index];
        default:
            return design.visible;
        }
    }
    // The topmost shown control at p, by the design's stacking order.
    const ControlDesign *controlAt(QPoint p) const
    {
        for (const ControlDesign &design : controlTable())
            if (isShown(design) && pixelRect(design).contains(p))
                return &design;
        return nullptr;
    }
    Target moveTo(QPoint p)
    {
        if (p == pointer)
            return Target::SamePoint;
        pointer = p;
        const ControlDesign *under = controlAt(p);
        if (!under) {
            hints.fill(false);
            for (const ControlDesign &design : controlTable())
                if (pixelRect(design).contains(p))
                    return Target::BareOverHiddenControl;
            return Target::Bare;
        }
        switch (under->role.role) {
        case Role::PourButton: {
            // The model's own button number for this pour.
            const std::pair<int, int> flow{under->role.flask, under->role.into};
            const auto n = std::find(kFlowOf.begin(), kFlowOf.end(), flow) - kFlowOf.begin();
            hints[kHintOf[n]] = true;
            return Target::PourButton;
        }
        case Role::Hint:
            return Target::ShownHint;
        case Role::TooManyPours:
            return Target::ShownMessage;
        case Role::Success:
            return Target::ShownSuccessWord;
        default:
            return Target::OtherControl;
        }
    }
};

// ---------------------------------------------------------------- events

struct Event {
    enum Kind : quint8 { Click, Tab, Space, Move } kind;
    int command = 0; // Click: 1..8
    QPoint point;    // Click: inside the button; Move: in the window
};

QString describe(const Event &e)
{
    switch (e.kind) {
    case Event::Click:
        return QStringLiteral("click Command%1 at (%2,%3) of the button")
            .arg(e.command)
            .arg(e.point.x())
            .arg(e.point.y());
    case Event::Tab:
        return QStringLiteral("key Tab");
    case Event::Space:
        return QStringLiteral("key Space");
    case Event::Move:
        return QStringLiteral("move to (%1,%2)").arg(e.point.x()).arg(e.point.y());
    }
    return {};
}

class Generator {
public:
    Generator(quint64 seed, const std::map<Position, int> &towardsGoal)
        : m_rng(seed), m_towardsGoal(towardsGoal)
    {
    }

    Event next(const Puzzle &model)
    {
        const int r = pick(100);
        if (r < 35)
            return {Event::Move, 0, movePoint(model)};
        if (r < 65) {
            // Every other game heads for the goal, so that success, pours past
            // the limit with a flask at 5, and the rarer positions come often.
            if (model.count < m_lastCount)
                m_headingForGoal = pick(2) == 0;
            m_lastCount = model.count;
            int command = 1 + pick(6);
            if (pick(10) < (m_headingForGoal ? 9 : 1)) {
                const auto step = m_towardsGoal.find(model.amounts);
                if (step != m_towardsGoal.end())
                    command = step->second;
            }
            return click(command);
        }
        if (r < 68)
            return click(7);
        if (r < 69)
            return click(8);
        if (r < 83)
            return {Event::Tab, 0, {}};
        return {Event::Space, 0, {}};
    }

private:
    QRandomGenerator m_rng;
    const std::map<Position, int> &m_towardsGoal;
    bool m_headingForGoal = false;
    qint64 m_lastCount = 0;

    int pick(int n) { return int(m_rng.bounded(n)); }
    QPoint inside(const QRect &r)
    {
        return {r.left() + pick(r.width()), r.top() + pick(r.height())};
    }
    const ControlDesign &design(const QString &name) { return controlDesign(name); }
    Event click(int command)
    {
        const QRect face(QPoint(0, 0),
                         pixelRect(design(QStringLiteral("Command%1").arg(command))).size());
        return {Event::Click, command, inside(face)};
    }
    QPoint movePoint(const Puzzle &model)
    {
        static const QStringList others{"Label1(0)", "Label1(1)", "Label1(2)", "Label2",
                                        "Label3",    "Label4",    "Image1(0)", "Image1(1)",
                                        "Image1(2)", "Command7",  "Command8"};
        // The shown message and success word are rare and short-lived: go
        // over them more while they last.
        if (model.success && pick(2))
            return inside(pixelRect(design(QStringLiteral("Label7"))));
        if (model.message && pick(3) == 0)
            return inside(pixelRect(design(QStringLiteral("Label6"))));
        const int r = pick(100);
        if (r < 3)
            return model.pointer;
        if (r < 20)
            return inside(kWindowRect);
        if (r < 35)
            return inside(pixelRect(design(QStringLiteral("Command%1").arg(1 + pick(6)))));
        if (r < 45)
            return inside(pixelRect(design(QStringLiteral("Label6"))));
        if (r < 55)
            return inside(pixelRect(design(QStringLiteral("Label7"))));
        if (r < 70)
            return inside(pixelRect(design(QStringLiteral("Image6(%1)").arg(pick(6)))));
        if (r < 80)
            return inside(pixelRect(design(others[pick(others.size())])));
        if (r < 85) // the hidden picture stores and the hidden move count
            return inside(pick(2) ? QRect(728, 96, 33, 192) : pixelRect(design("Label5")));
        // On, or one pixel off, the edge of any control.
        const auto table = controlTable();
        const QRect r2 = pixelRect(table[pick(int(table.size()))]);
        const int dx = pick(3) - 1, dy = pick(3) - 1;
        QPoint p = inside(r2);
        switch (pick(4)) {
        case 0:
            p.setX(r2.left() + dx);
            break;
        case 1:
            p.setX(r2.right() + dx);
            break;
        case 2:
            p.setY(r2.top() + dy);
            break;
        default:
            p.setY(r2.bottom() + dy);
            break;
        }
        return QPoint(std::clamp(p.x(), 0, kWindowRect.right()),
                      std::clamp(p.y(), 0, kWindowRect.bottom()));
    }
};

// ---------------------------------------------------------------- the window

// One fresh window with its model beside it.
class Run {
public:
    explicit Run(const std::set<Position> &reachable) : m_reachable(reachable)
    {
        m_window = std::make_unique<PuzzleWindow>();
        m_window->setEndProgram([this] { ++m_exits; });
        m_window->setFailureHandler(
            [this](const RuleError &error) { m_failures << QString::fromUtf8(error.what()); });
        m_window->show();
        m_window->activateWindow();
        m_ready = QTest::qWaitForWindowActive(m_window.get());
        // Dropped if the pointer is already there; either way it is there now.
        QTest::mouseMove(m_window->windowHandle(), kParking);
        for (const char *name : {"Label5", "Label6", "Label7"})
            m_labels[name] = m_window->findChild<CaptionLabel *>(name);
    }
    ~Run()
    {
        // The next window may be created at once; let this one go fully.
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Puzzle model;
    std::array<int, int(Target::Count)> targets{};

    // Applies e to window and model; returns what differs afterwards, or an
    // empty string.
    QString apply(const Event &e)
    {
        if (!m_ready)
            return QStringLiteral("the window never became active");
        switch (e.kind) {
        case Event::Click:
            // A widget click from QTest goes straight to the button, with no
            // pointer move first: it shows no hint.
            QTest::mouseClick(designButton(*m_window, e.command), Qt::LeftButton, {}, e.point);
            model.focus = e.command;
            model.press(e.command);
            break;
        case Event::Tab:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            model.focus = model.focus % 8 + 1;
            break;
        case Event::Space:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            model.press(model.focus);
            break;
        case Event::Move:
            QTest::mouseMove(m_window->windowHandle(), e.point);
            ++targets[int(model.moveTo(e.point))];
            break;
        }
        return differences();
    }

    std::set<Position> seen;

private:
    const std::set<Position> &m_reachable;
    std::unique_ptr<PuzzleWindow> m_window;
    QHash<QString, CaptionLabel *> m_labels;
    int m_exits = 0;
    QStringList m_failures;
    bool m_ready = false;

    QString differences()
    {
        QStringList found;
        auto expect = [&found](bool ok, const QString &what) {
            if (!ok)
                found << what;
        };
        Position shown{};
        for (int i = 0; i < 3; ++i) {
            const QString text = m_window->amountLabel(FlaskIndex(i))->caption();
            bool number = false;
            shown[i] = text.toInt(&number);
            expect(number && text == QString::number(model.amounts[i]),
                   QStringLiteral("Label1(%1) reads \"%2\", model has %3")
                       .arg(i)
                       .arg(text)
                       .arg(model.amounts[i]));
            if (number && shown[i] >= 0 && shown[i] <= kLitresHeld[i]) {
                const qint64 onShow = m_window->flaskPicture(FlaskIndex(i))->picture().cacheKey();
                expect(onShow ==
                           m_window->storeEntry(FlaskIndex(i), shown[i])->picture().cacheKey(),
                       QStringLiteral("Image1(%1) is not store entry %2").arg(i).arg(shown[i]));
            }
        }
        expect(shown[0] + shown[1] + shown[2] == 10 && m_reachable.count(shown),
               QStringLiteral("position %1,%2,%3 is not one of the 20 reachable ones")
                   .arg(shown[0])
                   .arg(shown[1])
                   .arg(shown[2]));
        seen.insert(shown);
        const QString count = m_labels["Label5"]->caption();
        expect(count == QString::number(model.count),
               QStringLiteral("Label5 reads \"%1\", model has %2").arg(count).arg(model.count));
        expect(m_labels["Label6"]->isVisible() == model.message,
               QStringLiteral("Label6 shown is %1, model has %2")
                   .arg(m_labels["Label6"]->isVisible())
                   .arg(model.message));
        expect(m_labels["Label7"]->isVisible() == model.success,
               QStringLiteral("Label7 shown is %1, model has %2")
                   .arg(m_labels["Label7"]->isVisible())
                   .arg(model.success));
        for (int k = 0; k < 6; ++k)
            expect(m_window->hint(k)->isVisible() == model.hints[k],
                   QStringLiteral("hint %1 shown is %2, model has %3")
                       .arg(k)
                       .arg(m_window->hint(k)->isVisible())
                       .arg(model.hints[k]));
        const QWidget *focus = QApplication::focusWidget();
        expect(focus == designButton(*m_window, model.focus),
               QStringLiteral("focus on %1, model has Command%2")
                   .arg(focus ? focus->objectName() : QStringLiteral("nothing"))
                   .arg(model.focus));
        expect(m_exits == model.exits,
               QStringLiteral("program ended %1 times, model %2").arg(m_exits).arg(model.exits));
        expect(m_failures.isEmpty(), QStringLiteral("error reported: ") + m_failures.join("; "));
        return found.join(QStringLiteral("; "));
    }
};

} // namespace

class TestModel : public QObject {
    Q_OBJECT

private:
    std::set<Position> m_reachable;

    // Replays events on a fresh window; the first difference, or empty.
    QString replay(const std::vector<Event> &events, int *failingIndex = nullptr)
    {
        Run run(m_reachable);
        for (size_t i = 0; i < events.size(); ++i) {
            const QString difference = run.apply(events[i]);
            if (!difference.isEmpty()) {
                if (failingIndex)
                    *failingIndex = int(i);
                return difference;
            }
        }
        return {};
    }
    // Deletes ever smaller runs of events while the window still differs
    // from the model somewhere.
    std::vector<Event> shrink(std::vector<Event> events)
    {
        QElapsedTimer clock;
        clock.start();
        for (size_t chunk = events.size() / 2; chunk >= 1; chunk /= 2) {
            for (size_t at = 0; at < events.size() && clock.elapsed() < kShrinkBudgetMs;) {
                std::vector<Event> shorter(events.begin(), events.begin() + at);
                shorter.insert(shorter.end(), events.begin() + std::min(events.size(), at + chunk),
                               events.end());
                int failing = -1;
                if (!replay(shorter, &failing).isEmpty()) {
                    shorter.resize(failing + 1);
                    events = std::move(shorter);
                } else {
                    at += chunk;
                }
            }
        }
        return events;
    }

private slots:
    void initTestCase()
    {
        m_reachable = reachablePositions();
        QCOMPARE(m_reachable.size(), size_t(20));
    }

    void windowFollowsTheModel()
    {
        quint64 seed = kDefaultSeed;
        if (qEnvironmentVariableIsSet("MODEL_SEED"))
            seed = qEnvironmentVariable("MODEL_SEED").toULongLong();
        qInfo("seed %llu (set MODEL_SEED to change it)", static_cast<unsigned long long>(seed));

        const auto towardsGoal = stepsTowardsGoal(m_reachable);
        Generator generator(seed, towardsGoal);
        std::vector<Event> events;
        events.reserve(kEventCount);
        QElapsedTimer clock;
        clock.start();
        auto run = std::make_unique<Run>(m_reachable);
        for (int i = 0; i < kEventCount; ++i) {
            events.push_back(generator.next(run->model));
            const QString difference = run->apply(events.back());
            if (difference.isEmpty())
                continue;
            run.reset();
            qInfo("event %d (%s): %s", i, qPrintable(describe(events.back())),
                  qPrintable(difference));
            const std::vector<Event> shortest = shrink(events);
            qInfo("MODEL_SEED=%llu; %zu events reproduce it on a fresh window:",
                  static_cast<unsigned long long>(seed), shortest.size());
            for (const Event &e : shortest)
                qInfo("  %s", qPrintable(describe(e)));
            qInfo("  -> %s", qPrintable(replay(shortest)));
            QFAIL("the window parted from the model");
        }
        qInfo("%d events in %lld ms", kEventCount, static_cast<long long>(clock.elapsed()));

        // The run must have gone where the faults hide.
        const Puzzle &model = run->model;
        qInfo("positions seen %zu, restarts at the limit %d, successes %d, highest count %lld, "
              "exits %d",
              run->seen.size(), model.restartsAtLimit, model.successes,
              static_cast<long long>(model.highestCount), model.exits);
        QString tally;
        for (int t = 0; t < int(Target::Count); ++t)
            tally += QStringLiteral(" %1=%2").arg(kTargetNames[t]).arg(run->targets[t]);
        qInfo("moves:%s", qPrintable(tally));
        QCOMPARE(run->seen, m_reachable);
        QVERIFY(model.restartsAtLimit > 100);
        QVERIFY(model.successes > 100);
        QVERIFY(model.highestCount > kPourLimit + 5);
        QVERIFY(model.exits > 10);
        for (int t = 0; t < int(Target::Count); ++t)
            QVERIFY2(run->targets[t] > 50, kTargetNames[t]);
    }
};

QTEST_MAIN(TestModel)
#include "tst_model.moc"
