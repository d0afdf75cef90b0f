// How Qt 6.4's AT-SPI bridge and Orca 43 behave (measured on Debian 12):
// - When a window opens, Orca reads its title, then the window's
//   description, then the focused button: the description says how to play.
// - QT64-WORKAROUND: Orca speaks name and description changes only for the
//   focused object, and Qt 6.4 sends such changes without the new text,
//   which Orca cannot speak. What Orca does speak is a notification that
//   becomes shown; one inside a status bar it reads without naming its
//   role. So what a press did goes out through a notification in a status
//   bar, extra children of the window's accessible object that have no area
//   on screen. Qt 6.8 has QAccessibleAnnouncementEvent, which AT-SPI
//   delivers as an announcement: with it the status bar and the
//   notification go.
// - QT64-WORKAROUND: Qt 6.4 reports a label shown later as 'showing' but
//   never as 'visible', and a client that read the label while it was hidden
//   keeps it invisible, so flat review skips the success word and the
//   message. Each time one of them appears it gets a new accessible
//   identity, whose states every client reads afresh. Check on a newer Qt
//   whether a shown label is reported 'visible'; then this goes too.
#include "screenreaderbridge.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QHash>
#include <QLabel>

namespace {

QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

void notify(QObject *object, QAccessible::Event type)
{
    QAccessibleEvent event(object, type);
    QAccessible::updateAccessibility(&event);
}

// The status bar and its notification have no area on screen; their states
// say so, and flat review passes over both. Orca speaks the notification on
// the event that it shows, without asking its states.
class OffScreenAccessible : public QAccessibleObject {
public:
    using QAccessibleObject::QAccessibleObject;

    QWindow *window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = true;
        return state;
    }
};

// QT64-WORKAROUND: the notification that carries what a press did.
class NoticeAccessible : public OffScreenAccessible {
public:
    NoticeAccessible(ScreenReaderBridge *bridge)
        : OffScreenAccessible(bridge->notice()), m_bridge(bridge)
    {
    }

    QAccessibleInterface *parent() const override { return accessible(m_bridge); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? m_bridge->utterance() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }

private:
    ScreenReaderBridge *m_bridge; // owns the notice
};

// QT64-WORKAROUND: the status bar the notification sits in; the bridge
// object stands for it.
class StatusBarAccessible : public OffScreenAccessible {
public:
    StatusBarAccessible(ScreenReaderBridge *bridge) : OffScreenAccessible(bridge), m_bridge(bridge)
    {
    }

    QAccessibleInterface *parent() const override { return accessible(m_bridge->parent()); }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? accessible(m_bridge->notice()) : nullptr;
    }
    int childCount() const override { return 1; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() == m_bridge->notice() ? 0 : -1;
    }
    QString text(QAccessible::Text) const override { return QString(); }
    QAccessible::Role role() const override { return QAccessible::StatusBar; }

private:
    ScreenReaderBridge *m_bridge;
};

// QT64-WORKAROUND: the window as Qt presents it, with the status bar as its
// last child.
class WindowAccessible : public QAccessibleWidget {
public:
    WindowAccessible(QWidget *window, ScreenReaderBridge *bridge)
        : QAccessibleWidget(window), m_bridge(bridge)
    {
    }

    int childCount() const override { return QAccessibleWidget::childCount() + 1; }
    QAccessibleInterface *child(int index) const override
    {
        if (index == QAccessibleWidget::childCount())
            return accessible(m_bridge);
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (child && child->object() == m_bridge)
            return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    ScreenReaderBridge *m_bridge; // a child of the window
};

// The bridges whose window, status bar and notice this file presents, by
// object.
QHash<const QObject *, ScreenReaderBridge *> &bridges()
{
    static QHash<const QObject *, ScreenReaderBridge *> byObject;
    return byObject;
}

QAccessibleInterface *provideInterface(const QString &, QObject *object)
{
    ScreenReaderBridge *bridge = bridges().value(object);
    if (!bridge)
        return nullptr;
    if (object == bridge)
        return new StatusBarAccessible(bridge);
    if (object == bridge->notice())
        return new NoticeAccessible(bridge);
    return new WindowAccessible(static_cast<QWidget *>(object), bridge);
}

void present(QObject *object, ScreenReaderBridge *bridge)
{
    static const bool installed = [] {
        QAccessible::installFactory(provideInterface);
        return true;
    }();
    Q_UNUSED(installed);
    bridges().insert(object, bridge);
    QObject::connect(object, &QObject::destroyed, [object] { bridges().remove(object); });
}

} // namespace

ScreenReaderBridge::ScreenReaderBridge(QWidget *window, const QString &howToPlay)
    : QObject(window), m_notice(new QObject(this))
{
    present(window, this);
    present(this, this);
    present(m_notice, this);
    window->setAccessibleDescription(howToPlay);
    // A screen reader already listening may have had Qt make the window's
    // stock interface while the window was being built.
    if (QAccessible::isActive()) {
        QAccessibleInterface *stock = accessible(window);
        if (!dynamic_cast<WindowAccessible *>(stock))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(stock));
    }
}

bool ScreenReaderBridge::listening()
{
    return QAccessible::isActive();
}

void ScreenReaderBridge::say(const QString &utterance)
{
    m_utterance = utterance;
    // The name change makes a client drop the text it holds for the
    // notification, so that it reads the new one when the notification shows.
    notify(m_notice, QAccessible::NameChanged);
    notify(m_notice, QAccessible::ObjectShow);
}

void ScreenReaderBridge::messageAppearing(QLabel *message)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *old = accessible(message);
    notify(message, QAccessible::ObjectDestroyed);
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
    notify(message, QAccessible::ObjectCreated);
}
