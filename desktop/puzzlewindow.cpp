// The puzzle window. Handlers run synchronously: writing the move count runs
// the referee inside the write, and pressing start-again from code runs it
// inside the press, exactly as the rules expect.
#include "puzzlewindow.h"

#include "actions.h"
#include "captionlabel.h"
#include "editionwords.h"
#include "facebutton.h"
#include "focusbyarrows.h"
#include "fonts.h"
#include "helpwindow.h"
#include "imagebox.h"
#include "screenreaderbridge.h"
#include "spokentext.h"
#include "windowpictures.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QShortcut>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>
#include <cstdlib>
#include <utility>

PuzzleWindow::PuzzleWindow(QWidget *parent, BackgroundPrefetch *background)
    : QWidget(parent), m_backgroundAhead(background)
{
    setObjectName(QLatin1String(kWindowDesignName));
    setWindowTitle(QString::fromUtf8(kWindowTitle));
    setLayoutDirection(Qt::RightToLeft);
    setMouseTracking(true);
    // The paint below covers every pixel: Qt need not clear the window first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(kClientSize);
    m_endProgram = [] { QCoreApplication::quit(); };
    m_onFailure = [this](const RuleError &error) {
        QMessageBox::critical(this, windowTitle(),
                              QString::fromUtf8(kDesktopFailureText) + QStringLiteral("\n\n") +
                                  QString::fromStdString(error.what()));
        std::exit(EXIT_FAILURE);
    };
    buildControls();
    loadPictures();
    // The native window is made now, while the font prefetch fills the
    // font database that the texts need; show() then only maps it.
    create();
    setTexts();
    connectEvents();
    describeControls();
    m_screenReader = new ScreenReaderBridge(this, QString::fromStdString(howToPlayText()));
}

namespace {

// The size of a hint's words beside the start-again button.
constexpr int kAdvicePixels = 16;

QString spoken(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

// Names and descriptions for screen readers. The amounts' names follow
// every write, so they stay true after each pour and start-again.
void PuzzleWindow::describeControls()
{
    for (const ControlDesign &design : controlTable()) {
        if (design.role.role != Role::PourButton)
            continue;
        const FlaskIndex source = design.role.flask;
        const FlaskIndex destination = design.role.into;
        FaceButton *button = pourButton(source, destination);
        button->setAccessibleName(spoken(pourName(source, destination)));
        button->setAccessibleDescription(spoken(pourDescription(source, destination)));
        m_hints[design.role.hint]->setAccessibleName(spoken(hintName(source, destination)));
    }
    m_startAgain->setAccessibleDescription(spoken(startAgainDescription()));
    m_exit->setAccessibleDescription(spoken(exitDescription()));
    m_success->setAccessibleDescription(spoken(successDescription()));
    m_tooManyPours->setAccessibleDescription(spoken(tooManyPoursDescription()));
    for (FlaskIndex i : kAllFlasks) {
        describeAmount(i);
        m_amountLabels[i]->setAccessibleDescription(spoken(amountDescription(i)));
        m_flasks[i]->setAccessibleName(spoken(flaskContentText(i, kStartAmounts[i])));
        m_flasks[i]->setAccessibleDescription(spoken(flaskPictureDescription(i)));
    }
}

void PuzzleWindow::describeAmount(FlaskIndex i)
{
    m_amountLabels[i]->setAccessibleName(spoken(amountLabelName(i, amountText(i))));
}

// A message that appears is announced to the accessibility bridge as it
// appears; what is said about it the game decides.
void PuzzleWindow::showMessage(CaptionLabel *message, bool visible)
{
    if (visible && message->isHidden())
        m_screenReader->messageAppearing(message);
    message->setVisible(visible);
}

bool PuzzleWindow::messageVisible(Role message) const
{
    return !(message == Role::Success ? m_success : m_tooManyPours)->isHidden();
}

void PuzzleWindow::buildControls()
{
    const auto table = controlTable();
    // Later siblings lie on top, so create from the bottom of the stacking
    // order upward.
    for (auto design = table.rbegin(); design != table.rend(); ++design) {
        const RoleDesign &role = design->role;
        switch (role.role) {
        case Role::PourButton: {
            const PourAction &pour = pourAction(role.flask, role.into);
            m_pourButtons[&pour - kPourActions.data()] = new PourButton(*design, this);
            break;
        }
        case Role::StartAgain:
            m_startAgain = new FaceButton(*design, this);
            break;
        case Role::Exit:
            m_exit = new FaceButton(*design, this);
            break;
        case Role::Amount:
            m_amountLabels[role.flask] = new CaptionLabel(*design, this);
            break;
        case Role::MoveCount:
            m_moveCount = new CaptionLabel(*design, this);
            break;
        case Role::TooManyPours:
            m_tooManyPours = new CaptionLabel(*design, this);
            break;
        case Role::Success:
            m_success = new CaptionLabel(*design, this);
            break;
        case Role::Instructions:
        case Role::Credit:
        case Role::Contact:
            new CaptionLabel(*design, this);
            break;
        case Role::FlaskPicture:
            m_flasks[role.flask] = new ImageBox(*design, this);
            break;
        case Role::StoreEntry: {
            auto &store = m_stores[role.flask];
            if (store.size() <= size_t(design->index))
                store.resize(design->index + 1);
            store[design->index] = new ImageBox(*design, this);
            break;
        }
        case Role::Hint:
            m_hints[design->index] = new ImageBox(*design, this);
            break;
        }
    }
    orderTabStops();
}

// The texts, in two passes. First every shown text is laid out, which needs
// the font database. Then the texts are set: the first one makes Qt create
// its accessibility bridge, which waits for the session bus; the start-up
// thread has been connecting to it meanwhile.
void PuzzleWindow::setTexts()
{
    const auto labels = findChildren<CaptionLabel *>(Qt::FindDirectChildrenOnly);
    const auto buttons = findChildren<FaceButton *>(Qt::FindDirectChildrenOnly);
    for (const CaptionLabel *label : labels)
        label->layOutDesignText();
    for (const FaceButton *button : buttons)
        button->layOutDesignText();
    for (CaptionLabel *label : labels)
        label->setDesignText();
    for (FaceButton *button : buttons)
        button->setDesignText();
}

// The buttons take focus in the order of their tab indexes, the first of
// them when the window opens; labels and pictures never take focus.
void PuzzleWindow::orderTabStops()
{
    std::vector<std::pair<int, QWidget *>> stops;
    for (FaceButton *button : findChildren<FaceButton *>(Qt::FindDirectChildrenOnly))
        stops.emplace_back(button->tabIndex(), button);
    std::sort(stops.begin(), stops.end());
    for (size_t k = 1; k < stops.size(); ++k)
        setTabOrder(stops[k - 1].second, stops[k].second);
    stops.front().second->setFocus(Qt::OtherFocusReason);
}

// Every picture is made once, those of the first frame here (the background
// at the first paint where it is being decoded ahead) and each other one when
// it is first shown; playing only passes shared pixmaps.
void PuzzleWindow::loadPictures()
{
    if (!m_backgroundAhead)
        m_background = picture(PictureId::background());
    // The window's icon is the first of icon.ico's three images, the red
    // question mark on a white disc. All three are 32 x 32, and a QIcon keeps
    // one image a size: the others would only replace it.
    setWindowIcon(QIcon(picture(PictureId::icon(0))));
    for (FlaskIndex i : kAllFlasks)
        for (int n = 0; n <= kCapacity[i]; ++n)
            m_stores[i][n]->setPictureWhenNeeded(
                [id = PictureId::flask(i, n)] { return picture(id); });
    for (int k = 0; k < kHintCount; ++k)
        m_hints[k]->setPictureWhenNeeded([id = PictureId::hint(k)] { return picture(id); });
    // The designed pictures of the displayed flasks are the start entries.
    for (FlaskIndex i : kAllFlasks)
        m_flasks[i]->setPicture(m_stores[i][kStartAmounts[i]]->picture());
}

namespace {

// The game's key names (keytable.h) as Qt's key sequences.
QKeySequence keySequence(std::string_view name)
{
    return QKeySequence::fromString(QString::fromUtf8(name.data(), qsizetype(name.size())),
                                    QKeySequence::PortableText);
}

} // namespace

// Qt's events in the game's vocabulary. Tab, Shift+Tab, Space and Enter are
// Qt's own button habits (FaceButton), and Escape is the help window's; the
// other keys of the key table are shortcuts of the window, the arrow keys
// come through keyPressEvent.
void PuzzleWindow::connectEvents()
{
    for (const ControlDesign &design : controlTable()) {
        if (design.kind != ControlKind::PushButton)
            continue;
        const ControlDesign *button = &design;
        QAbstractButton *widget =
            findChild<QAbstractButton *>(objectNameOf(design), Qt::FindDirectChildrenOnly);
        connect(widget, &QAbstractButton::clicked, this, [this, button] { m_game.press(*button); });
        if (auto *pour = qobject_cast<PourButton *>(widget))
            connect(pour, &PourButton::pointerMoved, this,
                    [this, button] { m_game.pointerMoved(button); });
    }
    connect(m_moveCount, &CaptionLabel::captionChanged, this,
            [this] { m_game.moveCountChanged(); });
    for (const KeyRow &row : keyTable()) {
        if (!row.inEdition(Edition::Desktop))
            continue;
        for (const KeyBinding &binding : row.keys) {
            const KeyCommand command = binding.command;
            if (command != KeyCommand::Hint && command != KeyCommand::OpenHelp &&
                command != KeyCommand::Exit)
                continue;
            auto *shortcut = new QShortcut(keySequence(binding.name), this);
            // Leaving the game works from the help too.
            if (command == KeyCommand::Exit)
                shortcut->setContext(Qt::ApplicationShortcut);
            connect(shortcut, &QShortcut::activated, this,
                    [this, command] { m_game.perform(command); });
        }
    }
}

std::string PuzzleWindow::amountText(FlaskIndex i) const
{
    return m_amountLabels[i]->caption().toStdString();
}

void PuzzleWindow::setAmountText(FlaskIndex i, const std::string &text)
{
    m_amountLabels[i]->setCaption(QString::fromStdString(text));
    describeAmount(i);
}

std::string PuzzleWindow::moveCountText() const
{
    return m_moveCount->caption().toStdString();
}

void PuzzleWindow::setMoveCountText(const std::string &text)
{
    m_moveCount->setCaption(QString::fromStdString(text));
}

void PuzzleWindow::setTooManyPoursVisible(bool visible)
{
    showMessage(m_tooManyPours, visible);
}

void PuzzleWindow::setSuccessVisible(bool visible)
{
    showMessage(m_success, visible);
}

void PuzzleWindow::pressStartAgain()
{
    m_startAgain->click();
}

void PuzzleWindow::ShowFlaskAmount(FlaskIndex i, int n)
{
    if (n < 0 || n > kCapacity[i])
        throw RuleError("no picture for " + std::to_string(n) + " litres in flask " +
                        std::to_string(i));
    m_flasks[i]->setPicture(m_stores[i][n]->picture());
    m_flasks[i]->setAccessibleName(spoken(flaskContentText(i, n)));
}

FaceButton *PuzzleWindow::pourButton(FlaskIndex source, FlaskIndex destination) const
{
    const PourAction &pour = pourAction(source, destination);
    return m_pourButtons[&pour - kPourActions.data()];
}

void PuzzleWindow::endProgram()
{
    m_endProgram();
}

void PuzzleWindow::setArrowVisible(int k, bool visible)
{
    m_hints[k]->setVisible(visible);
}

bool PuzzleWindow::screenReaderListening() const
{
    return ScreenReaderBridge::listening();
}

void PuzzleWindow::say(const std::string &words)
{
    m_screenReader->say(QString::fromStdString(words));
}

void PuzzleWindow::reportFailure(const RuleError &error)
{
    m_onFailure(error);
}

void PuzzleWindow::openHelp()
{
    if (!m_help) {
        m_help = new HelpWindow(this);
        connect(m_help, &HelpWindow::closed, this, [this] {
            activateWindow();
            if (m_focusBeforeHelp)
                m_focusBeforeHelp->setFocus(Qt::OtherFocusReason);
        });
    }
    if (!m_help->isVisible())
        m_focusBeforeHelp = focusWidget();
    m_help->showAndRaise();
}

void PuzzleWindow::closeHelp()
{
    if (m_help)
        m_help->close();
}

// The words of a hint that has no arrow, just above the start-again button
// and ending where it ends, in the game's faces. Qt puts a tip below and to
// the right of the point it is given; the point is moved so that the tip
// reads right to left from the button's right edge.
void PuzzleWindow::showAdvice(const std::string &text)
{
    const QString words = QString::fromStdString(text);
    const QString html =
        QStringLiteral("<div dir=\"rtl\" style=\"white-space:nowrap; font-family:'%1'; "
                       "font-size:%2px\">%3</div>")
            .arg(QString::fromLatin1(kArabicFace))
            .arg(kAdvicePixels)
            .arg(HelpWindow::richText(words));
    QTextDocument layout;
    layout.setHtml(html);
    const QSize tip = layout.size().toSize();
    const QPoint qtOffset(2, 16);
    const QPoint corner = m_startAgain->mapToGlobal(QPoint(m_startAgain->width(), 0));
    QToolTip::showText(corner - qtOffset - QPoint(tip.width(), tip.height() + 8), html,
                       m_startAgain);
}

// Arrow keys that a button passed on, by the key table.
void PuzzleWindow::keyPressEvent(QKeyEvent *event)
{
    const char *name = nullptr;
    switch (event->key()) {
    case Qt::Key_Left:
        name = "Left";
        break;
    case Qt::Key_Right:
        name = "Right";
        break;
    case Qt::Key_Up:
        name = "Up";
        break;
    case Qt::Key_Down:
        name = "Down";
        break;
    default:
        break;
    }
    const auto command = name && !(event->modifiers() & ~Qt::KeypadModifier)
                             ? keyCommand(name, Edition::Desktop)
                             : std::nullopt;
    if (!command) {
        QWidget::keyPressEvent(event);
        return;
    }
    m_game.perform(*command);
    event->accept();
}

void PuzzleWindow::focusCommand(KeyCommand command)
{
    switch (command) {
    case KeyCommand::FocusLeft:
        moveFocusOnScreen(Qt::Key_Left);
        break;
    case KeyCommand::FocusRight:
        moveFocusOnScreen(Qt::Key_Right);
        break;
    case KeyCommand::FocusUp:
        moveFocusOnScreen(Qt::Key_Up);
        break;
    case KeyCommand::FocusDown:
        moveFocusOnScreen(Qt::Key_Down);
        break;
    default:
        break; // Qt's own button habits
    }
}

void PuzzleWindow::moveFocusOnScreen(Qt::Key key)
{
    QWidget *from = focusWidget();
    const auto buttons = findChildren<FaceButton *>(Qt::FindDirectChildrenOnly);
    QList<QWidget *> candidates(buttons.begin(), buttons.end());
    if (!from || !candidates.contains(from))
        return;
    if (QWidget *to = neighbourOnScreen(from, candidates, key))
        to->setFocus(Qt::TabFocusReason);
}

// Only the updated region is painted: the background copied from its
// picture, the window's colour where the picture does not reach.
void PuzzleWindow::paintEvent(QPaintEvent *event)
{
    if (m_backgroundAhead)
        m_background = std::exchange(m_backgroundAhead, nullptr)->take();
    QPainter painter(this);
    const QRect picture(QPoint(0, 0), m_background.deviceIndependentSize().toSize());
    for (const QRect &uncovered : event->region() - picture)
        painter.fillRect(uncovered, QColor(kWindowColour));
    painter.drawPixmap(0, 0, m_background);
}

// Reaches the window only over its bare surface (see the header).
void PuzzleWindow::mouseMoveEvent(QMouseEvent *)
{
    m_game.pointerMoved(nullptr);
}
