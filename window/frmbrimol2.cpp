// The window. Handlers run synchronously: writing Label5 runs the referee
// inside the write, and pressing Command7 from code runs start-again inside
// the press, exactly as the rules expect.
#include "frmbrimol2.h"

#include "accessibility.h"
#include "actions.h"
#include "captionlabel.h"
#include "facebutton.h"
#include "imagebox.h"

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>

#include <cstdlib>

namespace {

// The hint that shows each pour button's pour, by button number 1..6.
constexpr std::array<int, 6> kHintOfCommand{0, 1, 5, 4, 3, 2};

const char *const kStoreNames[3] = {"largest-flask", "middle-flask", "smallest-flask"};

// On a high-density screen every picture comes from its double-resolution
// drawing rather than being blown up, and keeps its size in window pixels.
QPixmap loadPicture(const QString &name)
{
    const bool dense = qApp->devicePixelRatio() > 1.0;
    QPixmap picture(QStringLiteral(":/assets/%1%2.png").arg(name, dense ? "@2x" : ""));
    Q_ASSERT_X(!picture.isNull(), "loadPicture", qPrintable(name));
    if (dense)
        picture.setDevicePixelRatio(2.0);
    return picture;
}

} // namespace

// The pictures live in a static library; the linker would drop their
// registration unless something refers to it. Q_INIT_RESOURCE declares a
// function, so this stays outside any namespace.
static void registerPictures()
{
    Q_INIT_RESOURCE(assets);
}

Frmbrimol2::Frmbrimol2(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmbrimol2"));
    setWindowTitle(QString::fromUtf8(kWindowTitle));
    setLayoutDirection(Qt::RightToLeft);
    setMouseTracking(true);
    resize(pixelsFromTwips(kClientWidthTwips), pixelsFromTwips(kClientHeightTwips));
    registerPictures();
    m_endProgram = [] { QCoreApplication::quit(); };
    m_onFailure = [this](const RuleError &error) {
        QMessageBox::critical(this, windowTitle(),
                              QString::fromUtf8("حدث خطأ داخلي في اللعبة وستُغلق الآن.") +
                                  QStringLiteral("\n\n") + QString::fromStdString(error.what()));
        std::exit(EXIT_FAILURE);
    };
    buildControls();
    loadPictures();
    connectEvents();
    describeControls();
}

// Names and descriptions for screen readers. The amounts' names follow
// every write, so they stay true after each pour and start-again.
void Frmbrimol2::describeControls()
{
    for (const PourAction &pour : kPourActions) {
        FaceButton *button = m_commands[pour.command - 1];
        button->setAccessibleName(pourName(pour.source, pour.destination));
        button->setAccessibleDescription(pourDescription(pour.source, pour.destination));
        m_hints[kHintOfCommand[pour.command - 1]]->setAccessibleName(
            QString::fromUtf8("سهم: ") + pourName(pour.source, pour.destination));
    }
    m_commands[6]->setAccessibleDescription(
        QString::fromUtf8("يعيد القارورة الكبرى ممتلئة والأخريين فارغتين"));
    m_commands[7]->setAccessibleDescription(QString::fromUtf8("ينهي اللعبة"));
    m_success->setAccessibleDescription(QString::fromUtf8("حللت اللغز"));
    m_tooManyPours->setAccessibleDescription(QString::fromUtf8("بدأ اللغز من جديد"));
    for (FlaskIndex i : kAllFlasks) {
        describeAmount(i);
        m_flasks[i]->setAccessibleName(flaskContentText(i, kStartAmounts[i]));
        m_flasks[i]->setAccessibleDescription(QString::fromUtf8("صورة ") + flaskName(i));
    }
}

void Frmbrimol2::describeAmount(FlaskIndex i)
{
    bool whole = false;
    const int litres = m_amountLabels[i]->caption().toInt(&whole);
    m_amountLabels[i]->setAccessibleName(whole ? flaskContentText(i, litres)
                                               : m_amountLabels[i]->caption());
    m_amountLabels[i]->setAccessibleDescription(QString::fromUtf8("كمية الزيت في ") + flaskName(i));
}

// Shown messages are announced, not only drawn.
void Frmbrimol2::announce(QWidget *message, bool visible)
{
    const bool wasVisible = message->isVisible();
    message->setVisible(visible);
    if (visible && !wasVisible && QAccessible::isActive()) {
        QAccessibleEvent alert(message, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

void Frmbrimol2::buildControls()
{
    const auto table = controlTable();
    // Later siblings lie on top, so create from the bottom of the stacking
    // order upward.
    for (auto design = table.rbegin(); design != table.rend(); ++design) {
        const QString name = QString::fromLatin1(design->name);
        switch (design->kind) {
        case ControlKind::PushButton: {
            const int n = name.mid(7).toInt();
            m_commands[n - 1] =
                n <= 6 ? new PourButton(*design, this) : new FaceButton(*design, this);
            break;
        }
        case ControlKind::Label: {
            auto *label = new CaptionLabel(*design, this);
            if (name == QLatin1String("Label1"))
                m_amountLabels[design->index] = label;
            else if (name == QLatin1String("Label5"))
                m_moveCount = label;
            else if (name == QLatin1String("Label6"))
                m_tooManyPours = label;
            else if (name == QLatin1String("Label7"))
                m_success = label;
            break;
        }
        case ControlKind::ImageBox: {
            auto *box = new ImageBox(*design, this);
            if (name == QLatin1String("Image1")) {
                m_flasks[design->index] = box;
            } else if (name == QLatin1String("Image6")) {
                m_hints[design->index] = box;
            } else {
                auto &store = m_stores[name.mid(5).toInt() - 2];
                if (store.size() <= size_t(design->index))
                    store.resize(design->index + 1);
                store[design->index] = box;
            }
            break;
        }
        }
    }
    // Tab order follows the buttons' numbers; labels never take focus.
    for (int n = 1; n < 8; ++n)
        setTabOrder(m_commands[n - 1], m_commands[n]);
    m_commands[0]->setFocus(Qt::OtherFocusReason);
}

// Every picture is decoded once, here; playing only passes shared pixmaps.
void Frmbrimol2::loadPictures()
{
    m_background = loadPicture(QStringLiteral("background"));
    setWindowIcon(QIcon(QStringLiteral(":/assets/icon.ico")));
    for (FlaskIndex i : kAllFlasks)
        for (int n = 0; n <= kCapacity[i]; ++n)
            m_stores[i][n]->setPicture(
                loadPicture(QStringLiteral("%1-%2").arg(QLatin1String(kStoreNames[i])).arg(n)));
    for (int k = 0; k < 6; ++k)
        m_hints[k]->setPicture(loadPicture(QStringLiteral("hint-%1").arg(k)));
    // The designed pictures of the displayed flasks are the start entries.
    for (FlaskIndex i : kAllFlasks)
        m_flasks[i]->setPicture(m_stores[i][kStartAmounts[i]]->picture());
}

void Frmbrimol2::connectEvents()
{
    for (const PourAction &button : kPourActions) {
        auto *control = static_cast<PourButton *>(m_commands[button.command - 1]);
        auto click = button.click;
        connect(control, &QAbstractButton::clicked, this, [this, click] { run(click); });
        const int hint = kHintOfCommand[button.command - 1];
        connect(control, &PourButton::pointerMoved, this, [this, hint] { showHint(hint); });
    }
    connect(m_commands[6], &QAbstractButton::clicked, this, [this] { run(command7Click); });
    connect(m_commands[7], &QAbstractButton::clicked, this, [this] { run(command8Click); });
    connect(m_moveCount, &CaptionLabel::captionChanged, this, [this] { run(label5Change); });
}

void Frmbrimol2::run(void (*handler)(Controls &))
{
    try {
        handler(*this);
    } catch (const RuleError &error) {
        m_onFailure(error);
    }
}

std::string Frmbrimol2::label1Caption(FlaskIndex i) const
{
    return m_amountLabels[i]->caption().toStdString();
}

void Frmbrimol2::setLabel1Caption(FlaskIndex i, const std::string &text)
{
    m_amountLabels[i]->setCaption(QString::fromStdString(text));
    describeAmount(i);
}

std::string Frmbrimol2::label5Caption() const
{
    return m_moveCount->caption().toStdString();
}

void Frmbrimol2::setLabel5Caption(const std::string &text)
{
    m_moveCount->setCaption(QString::fromStdString(text));
}

void Frmbrimol2::setLabel6Visible(bool visible)
{
    announce(m_tooManyPours, visible);
}

void Frmbrimol2::setLabel7Visible(bool visible)
{
    announce(m_success, visible);
}

void Frmbrimol2::pressCommand7()
{
    m_commands[6]->click();
}

void Frmbrimol2::ShowFlaskAmount(FlaskIndex i, int n)
{
    if (n < 0 || n > kCapacity[i])
        throw RuleError("no picture for " + std::to_string(n) + " litres in flask " +
                        std::to_string(i));
    m_flasks[i]->setPicture(m_stores[i][n]->picture());
    m_flasks[i]->setAccessibleName(flaskContentText(i, n));
}

void Frmbrimol2::endProgram()
{
    m_endProgram();
}

void Frmbrimol2::showHint(int k)
{
    m_hints[k]->setVisible(true);
}

void Frmbrimol2::hideAllHints()
{
    for (ImageBox *hint : m_hints)
        hint->setVisible(false);
}

void Frmbrimol2::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(kWindowColour));
    painter.drawPixmap(0, 0, m_background);
}

// Reaches the window only over its bare surface: every shown control keeps
// the pointer's moves to itself.
void Frmbrimol2::mouseMoveEvent(QMouseEvent *)
{
    hideAllHints();
}
