// The start-up baseline: a Qt Widgets window of the game's client size and
// nothing else, painted yellow all over so that the start-up bench sees its
// first frame by the same test it applies to the game's yellow "10".
//
// With --arabic-label it also shows one Arabic caption in the default face:
// the baseline of a window that has to start the font machinery at all.
#include "designedge.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QWidget>

namespace {

class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), QColor(255, 255, 0));
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    BareWindow window;
    window.resize(kClientSize);
    if (app.arguments().contains(QStringLiteral("--arabic-label"))) {
        auto *label = new QLabel(QString::fromUtf8("ابدأ من جديد"), &window);
        label->setGeometry(16, 400, 300, 40);
    }
    window.show();
    window.activateWindow();
    return app.exec();
}
