// The game window as the offscreen widget tests open it, and the ways they
// read and drive it: buttons by design number, the amounts as "3,7,0", the
// pour hints on show, clicks and pointer moves through the window system.
#pragma once

#include "captionlabel.h"
#include "designbutton.h"
#include "facebutton.h"
#include "imagebox.h"
#include "puzzlewindow.h"

#include <QtTest>

#include <functional>
#include <memory>

inline QPoint centreOf(const QWidget *w)
{
    return w->geometry().center();
}

// A test class derives from this beside QObject, opens a fresh window in its
// init() and drops it in its cleanup().
class WindowFixture {
protected:
    std::unique_ptr<PuzzleWindow> m_window;
    int m_ended = 0; // how many times the window asked to end the program

    // A new window, shown and active (the focus and keyboard checks need it
    // active); false if it never became active.
    [[nodiscard]] bool openWindow(std::function<void(const RuleError &)> onFailure)
    {
        m_window = std::make_unique<PuzzleWindow>();
        m_ended = 0;
        m_window->setEndProgram([this] { ++m_ended; });
        m_window->setFailureHandler(std::move(onFailure));
        m_window->show();
        m_window->activateWindow();
        return QTest::qWaitForWindowActive(m_window.get());
    }

    CaptionLabel *label(const QString &name) const
    {
        return m_window->findChild<CaptionLabel *>(name);
    }
    QString amounts() const
    {
        return QStringList{m_window->amountLabel(LargestFlask)->caption(),
                           m_window->amountLabel(MiddleFlask)->caption(),
                           m_window->amountLabel(SmallestFlask)->caption()}
            .join(',');
    }
    void click(int command) { QTest::mouseClick(designButton(*m_window, command), Qt::LeftButton); }
    void moveTo(QPoint point) { QTest::mouseMove(m_window->windowHandle(), point); }
    QList<int> visibleHints() const
    {
        QList<int> shown;
        for (int k = 0; k < 6; ++k)
            if (m_window->hint(k)->isVisible())
                shown << k;
        return shown;
    }
};
