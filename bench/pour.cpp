// The cost of one pour through the real window offscreen, against a bare
// QPushButton whose clicked signal reaches an empty slot.
//
//   bench_pour [RUNS [PRESSES]]      wall clock: one line per subject,
//                                    "pour NAME MEDIAN_US P90_US", the median
//                                    over runs of each run's median press
//   bench_pour --callgrind NAME N    N presses in measuredPresses(), to run
//                                    under valgrind --tool=callgrind
//                                    --instr-atstart=no
//
// Subjects: "game" (a random pour button's click(): pour, count, referee,
// labels and pictures), "game+paint" (the same plus processEvents, so the
// repaint is in), and their baselines "button" and "button+paint".
#include "designbutton.h"
#include "facebutton.h"
#include "puzzlewindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRandomGenerator>

#ifdef PUZZLE_HAVE_CALLGRIND_H
#include <valgrind/callgrind.h>
#endif

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

struct Subject {
    std::unique_ptr<QWidget> window;
    std::function<void(int)> press; // argument: 1..6, a random pour
};

Subject makeSubject(const QString &name)
{
    const bool paint = name.endsWith(QLatin1String("+paint"));
    Subject subject;
    if (name.startsWith(QLatin1String("game"))) {
        auto *game = new PuzzleWindow;
        game->setEndProgram([] {});
        subject.window.reset(game);
        subject.press = [game, paint](int n) {
            designButton(*game, n)->click();
            if (paint)
                QCoreApplication::processEvents();
        };
    } else {
        subject.window = std::make_unique<QWidget>();
        subject.window->resize(kClientSize);
        auto *button = new QPushButton(QStringLiteral("button"), subject.window.get());
        button->setGeometry(496, 272, 49, 33);
        QObject::connect(button, &QPushButton::clicked, subject.window.get(), [] {});
        subject.press = [button, paint](int) {
            button->click();
            if (paint)
                QCoreApplication::processEvents();
        };
    }
    subject.window->show();
    QCoreApplication::processEvents();
    return subject;
}

// The presses callgrind counts: between the client requests when valgrind's
// header was there at build time, else by --toggle-collect on this name.
Q_NEVER_INLINE void measuredPresses(Subject &subject, QRandomGenerator &rng, int presses)
{
#ifdef PUZZLE_HAVE_CALLGRIND_H
    CALLGRIND_ZERO_STATS;
    CALLGRIND_START_INSTRUMENTATION;
#endif
    for (int i = 0; i < presses; ++i)
        subject.press(1 + int(rng.bounded(6)));
#ifdef PUZZLE_HAVE_CALLGRIND_H
    CALLGRIND_STOP_INSTRUMENTATION;
#endif
}

double percentile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QRandomGenerator rng(11);

    if (args.value(0) == QLatin1String("--callgrind")) {
        Subject subject = makeSubject(args.value(1));
        const int presses = args.value(2, QStringLiteral("10000")).toInt();
        for (int i = 0; i < 1000; ++i) // warm-up, outside the count
            subject.press(1 + int(rng.bounded(6)));
        measuredPresses(subject, rng, presses);
        return 0;
    }

    const int runs = args.value(0, QStringLiteral("5")).toInt();
    const int presses = args.value(1, QStringLiteral("10000")).toInt();
    const QStringList names{"game", "button", "game+paint", "button+paint"};
    std::vector<std::vector<double>> medians(names.size()), p90s(names.size());
    for (int run = 0; run < runs; ++run)
        for (int s = 0; s < names.size(); ++s) {
            Subject subject = makeSubject(names[s]);
            for (int i = 0; i < 1000; ++i)
                subject.press(1 + int(rng.bounded(6)));
            std::vector<double> times;
            times.reserve(presses);
            QElapsedTimer clock;
            for (int i = 0; i < presses; ++i) {
                const int n = 1 + int(rng.bounded(6));
                clock.start();
                subject.press(n);
                times.push_back(double(clock.nsecsElapsed()) / 1000.0);
            }
            medians[s].push_back(percentile(times, 0.5));
            p90s[s].push_back(percentile(times, 0.9));
        }
    for (int s = 0; s < names.size(); ++s)
        std::printf("pour %s %.2f %.2f\n", qPrintable(names[s]), percentile(medians[s], 0.5),
                    percentile(p90s[s], 0.5));
    return 0;
}
