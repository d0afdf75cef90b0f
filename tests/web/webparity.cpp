// The desktop window's side of the browser tests, offscreen:
//   webparity frame PAGE.png OUT.png
//     compares the page's first frame with the window's own: the background
//     and the flasks, everywhere but over the texts, must be pixel-close.
//     Writes the window's frame to OUT.png for a look.
//   webparity play
//     reads the design names of buttons from standard input, one a line,
//     clicks each in the window and writes after every press the amounts,
//     the move count and whether the message and the success word show:
//     "3,7,0 1 0 0".
#include "captionlabel.h"
#include "designedge.h"
#include "puzzlewindow.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

// Rasterisers round differently, and the two editions smooth their
// pictures' edges each their own way: a pixel may differ by a little, and a
// few pixels by more.
constexpr int kChannelTolerance = 24;
constexpr double kMostPixels = 0.995;

int frame(PuzzleWindow &window, const QString &pagePath, const QString &outPath)
{
    const QImage desktop = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    desktop.save(outPath);
    const QImage page = QImage(pagePath).convertToFormat(QImage::Format_RGB32);
    if (page.size() != desktop.size()) {
        std::fprintf(stderr, "the page's frame is %dx%d, the window's %dx%d\n", page.width(),
                     page.height(), desktop.width(), desktop.height());
        return 1;
    }
    // The texts are set by two different text engines: only what lies
    // outside every shown text's box is compared.
    QRegion texts;
    for (const ControlDesign &design : controlTable())
        if (design.text && design.visible)
            texts += pixelRect(design);
    long total = 0, close = 0;
    int worst = 0;
    for (int y = 0; y < desktop.height(); ++y)
        for (int x = 0; x < desktop.width(); ++x) {
            if (texts.contains(QPoint(x, y)))
                continue;
            const QRgb a = desktop.pixel(x, y), b = page.pixel(x, y);
            const int difference =
                std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b))});
            worst = std::max(worst, difference);
            ++total;
            if (difference <= kChannelTolerance)
                ++close;
        }
    const double share = double(close) / double(total);
    std::printf("%ld of %ld pixels within %d/255 (%.4f), worst %d/255\n", close, total,
                kChannelTolerance, share, worst);
    return share >= kMostPixels ? 0 : 1;
}

int play(PuzzleWindow &window)
{
    const auto *moveCount = window.findChild<CaptionLabel *>(QStringLiteral("Label5"));
    const auto *message = window.findChild<CaptionLabel *>(QStringLiteral("Label6"));
    const auto *success = window.findChild<CaptionLabel *>(QStringLiteral("Label7"));
    std::string name;
    while (std::getline(std::cin, name)) {
        auto *button = window.findChild<QWidget *>(QString::fromStdString(name));
        if (!button) {
            std::fprintf(stderr, "no button %s\n", name.c_str());
            return 2;
        }
        QTest::mouseClick(button, Qt::LeftButton);
        std::printf(
            "%s,%s,%s %s %d %d\n", window.amountText(LargestFlask).c_str(),
            window.amountText(MiddleFlask).c_str(), window.amountText(SmallestFlask).c_str(),
            moveCount->caption().toStdString().c_str(), !message->isHidden(), !success->isHidden());
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PuzzleWindow window;
    window.setEndProgram([] {});
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 2;
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("frame"))
        return frame(window, args[2], args[3]);
    if (args.size() == 2 && args[1] == QLatin1String("play"))
        return play(window);
    std::fputs("usage: webparity frame PAGE.png OUT.png | webparity play\n", stderr);
    return 2;
}
