// The help: a window of its own beside the game, right to left, with the
// goal, how to pour, the pour limit, the buttons, every key, and about.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QScrollArea;

class HelpWindow : public QDialog {
    Q_OBJECT

public:
    // parent is the game window: the help stays above it and closes with it.
    explicit HelpWindow(QWidget *parent = nullptr);

    // Opens the help, or brings it to the front when it is open already.
    void showAndRaise();

    // Every text label, for the tests that check faces and fit.
    QList<QLabel *> textLabels() const;
    QPushButton *closeButton() const { return m_close; }

    // The text of a label in the rich text it carries, with one font family
    // per run: Latin letters, digits, ASCII signs and whatever the Arabic
    // face lacks (the arrows) in the Latin face, the rest in the Arabic face.
    static QString richText(const QString &text);

signals:
    // The help was closed (Escape, its close button or the window's frame):
    // the game gives the focus back to the button that had it.
    void closed();

private:
    QLabel *addLabel(QWidget *parent, const std::string &text, int pixelSize, bool bold, bool wrap);

    QScrollArea *m_scroll = nullptr;
    QPushButton *m_close = nullptr;
    QList<QLabel *> m_labels;
};
