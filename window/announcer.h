// What a screen reader tells the player beyond the controls' own names: how
// to play when the window opens, and after every press what it did: the new
// amounts (or that nothing moved), and the success word or the too-many-pours
// message when one appears. Costs nothing while no assistive technology is
// listening.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

class CaptionLabel;
class QLabel;
class QWidget;

class Announcer : public QObject {
public:
    // The window and its amount labels, which must outlive the announcer.
    Announcer(QWidget *window, const std::array<CaptionLabel *, 3> &amounts);

    // Around every handler. Handlers nest; the outermost one is a press, and
    // what it did is said in one utterance when it ends.
    void handlerStarted();
    void handlerFinished();
    // The amounts are final for a pour or a start-again: called before the
    // move count is written, so they are said before what the referee shows.
    void amountsSettled();
    // Called just before a hidden message label is shown.
    void messageAppearing(QLabel *message);

    // What the last press said.
    QString announcement() const { return m_announcement; }
    // The object that says it.
    QObject *notice() const { return m_notice; }

private:
    std::array<QString, 3> amounts() const;

    std::array<CaptionLabel *, 3> m_amounts;
    QObject *m_notice;
    int m_depth = 0;
    bool m_listening = false; // an assistive technology was active when the press began
    std::array<QString, 3> m_last;
    QStringList m_said;
    QString m_announcement;
};
