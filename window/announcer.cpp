// How the announcements reach a screen reader through Qt 6.4's AT-SPI bridge,
// as Orca 43 presents them (measured on Debian 12):
// - When a window opens, Orca reads its title, then the window's
//   description, then the focused button: the description says how to play.
// - Orca speaks name and description changes only for the focused object,
//   and Qt 6.4 sends such changes without the new text, which Orca cannot
//   speak. What Orca does speak is a notification that becomes shown; one
//   inside a status bar it reads without naming its role. So what a press
//   did goes out through a notification in a status bar, extra children of
//   the window's accessible object that have no area on screen.
// - Qt 6.4 reports a label shown later as 'showing' but never as 'visible',
//   and a client that read the label while it was hidden keeps it invisible,
//   so flat review skips the success word and the message. Each time one of
//   them appears it gets a new accessible identity, whose states every
//   client reads afresh.
#include "announcer.h"

#include "accessibility.h"
#include "captionlabel.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QHash>
#include <QLabel>

namespace {

enum class Part { Window, StatusBar, Notice };

struct Provided {
    Part part;
    Announcer *announcer;
};

// The objects whose accessible interfaces this file provides.
QHash<const QObject *, Provided> &provided()
{
    static QHash<const QObject *, Provided> parts;
    return parts;
}

QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The window as Qt presents it, with the status bar as its last child.
class WindowAccessible : public QAccessibleWidget {
public:
    WindowAccessible(QWidget *window, Announcer *announcer)
        : QAccessibleWidget(window), m_announcer(announcer)
    {
    }

    int childCount() const override { return QAccessibleWidget::childCount() + 1; }
    QAccessibleInterface *child(int index) const override
    {
        if (index == QAccessibleWidget::childCount())
            return accessible(m_announcer);
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (child && child->object() == m_announcer)
            return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    Announcer *m_announcer; // a child of the window
};

// The status bar and its notification. Orca speaks the notification on the
// event that it shows, without asking its states; the states say that
// neither is on screen, so flat review passes over both.
class OffScreenAccessible : public QAccessibleObject {
public:
    OffScreenAccessible(QObject *object, Part part, Announcer *announcer)
        : QAccessibleObject(object), m_part(part), m_announcer(announcer)
    {
    }

    QWindow *window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return accessible(m_part == Part::StatusBar ? m_announcer->parent() : m_announcer);
    }
    QAccessibleInterface *child(int index) const override
    {
        return index < childCount() ? accessible(m_announcer->notice()) : nullptr;
    }
    int childCount() const override { return m_part == Part::StatusBar ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return childCount() && child && child->object() == m_announcer->notice() ? 0 : -1;
    }
    QString text(QAccessible::Text t) const override
    {
        return m_part == Part::Notice && t == QAccessible::Name ? m_announcer->announcement()
                                                                : QString();
    }
    QAccessible::Role role() const override
    {
        return m_part == Part::StatusBar ? QAccessible::StatusBar : QAccessible::Notification;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = true;
        return state;
    }

private:
    Part m_part;
    Announcer *m_announcer; // owns the notice; a child of the window
};

QAccessibleInterface *provideInterface(const QString &, QObject *object)
{
    const auto found = provided().constFind(object);
    if (found == provided().cend())
        return nullptr;
    if (found->part == Part::Window)
        return new WindowAccessible(static_cast<QWidget *>(object), found->announcer);
    return new OffScreenAccessible(object, found->part, found->announcer);
}

void provide(QObject *object, Part part, Announcer *announcer)
{
    static const bool installed = [] {
        QAccessible::installFactory(provideInterface);
        return true;
    }();
    Q_UNUSED(installed);
    provided().insert(object, {part, announcer});
    QObject::connect(object, &QObject::destroyed, [object] { provided().remove(object); });
}

void notify(QObject *object, QAccessible::Event type)
{
    QAccessibleEvent event(object, type);
    QAccessible::updateAccessibility(&event);
}

} // namespace

Announcer::Announcer(QWidget *window, const std::array<CaptionLabel *, 3> &amounts)
    : QObject(window), m_amounts(amounts), m_notice(new QObject(this))
{
    provide(window, Part::Window, this);
    provide(this, Part::StatusBar, this);
    provide(m_notice, Part::Notice, this);
    window->setAccessibleDescription(howToPlayText());
    // A screen reader already listening may have had Qt make the window's
    // stock interface while the window was being built.
    if (QAccessible::isActive()) {
        QAccessibleInterface *stock = accessible(window);
        if (!dynamic_cast<WindowAccessible *>(stock))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(stock));
    }
}

void Announcer::handlerStarted()
{
    if (m_depth++ > 0)
        return;
    m_listening = QAccessible::isActive();
    m_said.clear();
    if (m_listening)
        m_last = amounts();
}

void Announcer::handlerFinished()
{
    if (--m_depth > 0 || !m_listening || m_said.isEmpty())
        return;
    m_announcement = m_said.join(QStringLiteral(". "));
    // The name change makes a client drop the text it holds for the
    // notification, so that it reads the new one when the notification shows.
    notify(m_notice, QAccessible::NameChanged);
    notify(m_notice, QAccessible::ObjectShow);
}

void Announcer::amountsSettled()
{
    if (!m_listening)
        return;
    const std::array<QString, 3> now = amounts();
    m_said << (now == m_last ? nothingMovedText() : amountsText(now));
    m_last = now;
}

void Announcer::messageAppearing(QLabel *message)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *old = accessible(message);
    notify(message, QAccessible::ObjectDestroyed);
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
    notify(message, QAccessible::ObjectCreated);
    if (m_listening) {
        m_said << message->text();
        // After a message the amounts are said even if they are as before:
        // the player hears where the puzzle stands after a start-again.
        m_last = {};
    }
}

std::array<QString, 3> Announcer::amounts() const
{
    return {m_amounts[0]->caption(), m_amounts[1]->caption(), m_amounts[2]->caption()};
}
