// How the window's spoken texts reach a screen reader through Qt 6.4's
// AT-SPI bridge: the how-to-play description when the window opens, what
// each press did (decided by PressAnnouncement), and the success word and
// the message findable by flat review once they appear. Costs nothing while
// no assistive technology is listening.
//
// Every workaround for Qt 6.4 is marked QT64-WORKAROUND, with what newer Qt
// offers instead.
#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QWidget;

class ScreenReaderBridge : public QObject {
public:
    // The window must outlive the bridge (it is the bridge's parent).
    ScreenReaderBridge(QWidget *window, const QString &howToPlay);

    // Whether an assistive technology is listening now.
    static bool listening();
    // Says what a press did.
    void say(const QString &utterance);
    // Called just before a hidden message label is shown.
    void messageAppearing(QLabel *message);

    // What the last press said, and the object that says it.
    QString utterance() const { return m_utterance; }
    QObject *notice() const { return m_notice; }

private:
    QObject *m_notice;
    QString m_utterance;
};
