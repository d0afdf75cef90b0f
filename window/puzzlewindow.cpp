// The puzzle window. Handlers run synchronously: writing the move count runs
// the referee inside the write, and pressing start-again from code runs it
// inside the press, exactly as the rules expect.
#include "puzzlewindow.h"

#include "accessibility.h"
#include "actions.h"
#include "announcer.h"
#include "captionlabel.h"
#include "facebutton.h"
#include "firstframe.h"
#include "imagebox.h"
#include "picturedata.h"

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QShortcut>

#include <algorithm>
#include <cstdlib>

namespace {

// The pixels are part of the program, already in the form the screen draws:
// the picture wraps them, so nothing is decoded or copied, and the window
// holds every picture from the start while only the pages it draws are read
// in. On a high-density screen every picture that has a double-resolution
// drawing comes from it rather than being blown up, and keeps its size in
// window pixels; the icon is drawn at one size only.
const PictureData *pictureDataFor(PictureId id)
{
    const bool dense = qApp->devicePixelRatio() > 1.0;
    return &pictureData(id, dense && id.hasDenseDrawing() ? 2 : 1);
}

QPixmap picture(PictureId id)
{
    const PictureData *found = pictureDataFor(id);
    QImage image(found->pixels, found->width, found->height, found->bytesPerLine(), found->format);
    image.setDevicePixelRatio(found->scale);
    return QPixmap::fromImage(std::move(image), Qt::NoOpaqueDetection);
}

} // namespace

PuzzleWindow::PuzzleWindow(QWidget *parent) : QWidget(parent)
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
                              QString::fromUtf8("حدث خطأ داخلي في اللعبة وستُغلق الآن.") +
                                  QStringLiteral("\n\n") + QString::fromStdString(error.what()));
        std::exit(EXIT_FAILURE);
    };
    buildControls();
    loadPictures();
    // The native window is made now, while the start-up thread fills the
    // font database that the texts need; show() then only maps it.
    create();
    // Lives until the end of the constructor, which waits for it.
    const FirstFrameWarmUp warmUp(*this, firstFramePixels());
    setTexts();
    connectEvents();
    describeControls();
    m_announcer = new Announcer(this, m_amountLabels);
}

// What the window shows when it opens: the background and the start
// amounts' flasks.
std::vector<std::span<const uchar>> PuzzleWindow::firstFramePixels() const
{
    std::vector<const PictureData *> shown{pictureDataFor(PictureId::background())};
    for (FlaskIndex i : kAllFlasks)
        shown.push_back(pictureDataFor(PictureId::flask(i, kStartAmounts[i])));
    std::vector<std::span<const uchar>> pixels;
    for (const PictureData *data : shown)
        if (data)
            pixels.emplace_back(data->pixels, size_t(data->bytesPerLine()) * data->height);
    return pixels;
}

// Names and descriptions for screen readers. The amounts' names follow
// every write, so they stay true after each pour and start-again.
void PuzzleWindow::describeControls()
{
    for (const ControlDesign &design : controlTable()) {
        if (design.role.role != Role::PourButton)
            continue;
        FaceButton *button = pourButton(design.role.flask, design.role.into);
        button->setAccessibleName(pourName(design.role.flask, design.role.into));
        button->setAccessibleDescription(pourDescription(design.role.flask, design.role.into));
        m_hints[design.role.hint]->setAccessibleName(hintName(design.role.flask, design.role.into));
    }
    m_startAgain->setAccessibleDescription(startAgainDescription());
    m_exit->setAccessibleDescription(exitDescription());
    m_success->setAccessibleDescription(successDescription());
    m_tooManyPours->setAccessibleDescription(tooManyPoursDescription());
    for (FlaskIndex i : kAllFlasks) {
        describeAmount(i);
        m_amountLabels[i]->setAccessibleDescription(amountDescription(i));
        m_flasks[i]->setAccessibleName(flaskContentText(i, kStartAmounts[i]));
        m_flasks[i]->setAccessibleDescription(flaskPictureDescription(i));
    }
}

void PuzzleWindow::describeAmount(FlaskIndex i)
{
    bool whole = false;
    const int litres = m_amountLabels[i]->caption().toInt(&whole);
    m_amountLabels[i]->setAccessibleName(whole ? flaskContentText(i, litres)
                                               : m_amountLabels[i]->caption());
}

// Shown messages are announced, not only drawn.
void PuzzleWindow::announce(CaptionLabel *message, bool visible)
{
    if (visible && message->isHidden())
        m_announcer->messageAppearing(message);
    message->setVisible(visible);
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

// Every picture is made once, here; playing only passes shared pixmaps.
void PuzzleWindow::loadPictures()
{
    m_background = picture(PictureId::background());
    QIcon icon;
    for (int frame = 0; frame < kIconFrameCount; ++frame)
        icon.addPixmap(picture(PictureId::icon(frame)));
    setWindowIcon(icon);
    for (FlaskIndex i : kAllFlasks)
        for (int n = 0; n <= kCapacity[i]; ++n)
            m_stores[i][n]->setPicture(picture(PictureId::flask(i, n)));
    for (int k = 0; k < kHintCount; ++k)
        m_hints[k]->setPicture(picture(PictureId::hint(k)));
    // The designed pictures of the displayed flasks are the start entries.
    for (FlaskIndex i : kAllFlasks)
        m_flasks[i]->setPicture(m_stores[i][kStartAmounts[i]]->picture());
}

void PuzzleWindow::connectEvents()
{
    for (const ControlDesign &design : controlTable()) {
        if (design.role.role != Role::PourButton)
            continue;
        const PourAction &pour = pourAction(design.role.flask, design.role.into);
        PourButton *button = m_pourButtons[&pour - kPourActions.data()];
        const auto handler = pour.handler;
        connect(button, &QAbstractButton::clicked, this, [this, handler] { run(handler); });
        const int hint = design.role.hint;
        connect(button, &PourButton::pointerMoved, this, [this, hint] { showHint(hint); });
    }
    connect(m_startAgain, &QAbstractButton::clicked, this, [this] { run(startAgain); });
    connect(m_exit, &QAbstractButton::clicked, this, [this] { run(exitGame); });
    // The desktop's key for leaving a game (Ctrl+Q) does what the exit button does.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this), &QShortcut::activated, this,
            [this] { run(exitGame); });
    connect(m_moveCount, &CaptionLabel::captionChanged, this, [this] { run(referee); });
}

void PuzzleWindow::run(void (*handler)(Controls &))
{
    m_announcer->handlerStarted();
    try {
        handler(*this);
    } catch (const RuleError &error) {
        m_onFailure(error);
    }
    m_announcer->handlerFinished();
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
    m_announcer->amountsSettled();
    m_moveCount->setCaption(QString::fromStdString(text));
}

void PuzzleWindow::setTooManyPoursVisible(bool visible)
{
    announce(m_tooManyPours, visible);
}

void PuzzleWindow::setSuccessVisible(bool visible)
{
    announce(m_success, visible);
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
    m_flasks[i]->setAccessibleName(flaskContentText(i, n));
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

void PuzzleWindow::showHint(int k)
{
    m_hints[k]->setVisible(true);
}

void PuzzleWindow::hideAllHints()
{
    for (ImageBox *hint : m_hints)
        hint->setVisible(false);
}

// Only the updated region is painted: the background copied from its
// picture, the window's colour where the picture does not reach.
void PuzzleWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect picture(QPoint(0, 0), m_background.deviceIndependentSize().toSize());
    for (const QRect &uncovered : event->region() - picture)
        painter.fillRect(uncovered, QColor(kWindowColour));
    painter.drawPixmap(0, 0, m_background);
}

// Reaches the window only over its bare surface: every shown control keeps
// the pointer's moves to itself.
void PuzzleWindow::mouseMoveEvent(QMouseEvent *)
{
    hideAllHints();
}
