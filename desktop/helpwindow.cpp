// The help window. Labels with rich text name the face of every run, so that
// Qt draws each character in one of the game's two faces and never looks for
// a fallback face.
#include "helpwindow.h"

#include "companiontext.h"
#include "designedge.h"
#include "fonts.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRawFont>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Pixel sizes, as everywhere in the game, so the 96-dpi design holds on any
// screen. The body is larger than the game's own captions: it is read, not
// glanced at.
constexpr int kTitlePixels = 23;
constexpr int kHeadingPixels = 19;
constexpr int kBodyPixels = 17;
// The text column is as wide as a comfortable line of Arabic at that size;
// the window grows no wider on a larger screen.
constexpr int kTextWidth = 560;
constexpr int kMargin = 20;
// Plain dark text on a light page; the headings take the game window's
// dark blue.
constexpr QRgb kPage = qRgb(255, 255, 255);
constexpr QRgb kKeyCell = qRgb(226, 232, 244);
constexpr QRgb kText = qRgb(0, 0, 0);

QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

bool inLatinFace(QChar c, const QRawFont &arabicFace)
{
    if (c.isSpace())
        return false;
    return c.script() == QChar::Script_Latin || c.unicode() < 0x80 ||
           !arabicFace.supportsCharacter(c);
}

QFont arabicFont(int pixelSize, bool bold)
{
    QFont font(QString::fromLatin1(kArabicFace));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

QString HelpWindow::richText(const QString &text)
{
    static const QRawFont arabicFace = QRawFont::fromFont(arabicFont(kBodyPixels, false));
    const QString latinSpan =
        QStringLiteral("<span style=\"font-family:'%1'\">").arg(QString::fromLatin1(kLatinFace));
    // A blank takes the Latin face only between two Latin runs ("↑ ↓");
    // between Arabic words it stays with them.
    QList<bool> latin(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        latin[i] = inLatinFace(text[i], arabicFace);
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i].isSpace()) {
            qsizetype next = i;
            while (next < text.size() && text[next].isSpace())
                ++next;
            latin[i] = i > 0 && latin[i - 1] && next < text.size() && latin[next];
        }
    QString html;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype end = i;
        while (end < text.size() && latin[end] == latin[i])
            ++end;
        const QString run = text.mid(i, end - i).toHtmlEscaped();
        html += latin[i] ? latinSpan + run + QStringLiteral("</span>") : run;
        i = end;
    }
    return html;
}

QLabel *HelpWindow::addLabel(QWidget *parent, const std::string &text, int pixelSize, bool bold,
                             bool wrap)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setFont(arabicFont(pixelSize, bold));
    label->setText(richText(fromUtf8(text)));
    label->setWordWrap(wrap);
    // Each paragraph takes the direction of its first letter: a line with
    // no Arabic in it (the address) would otherwise go to the left edge.
    label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_labels << label;
    return label;
}

HelpWindow::HelpWindow(QWidget *parent) : QDialog(parent)
{
    const HelpText &help = helpText();
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(fromUtf8(help.title));
    setLayoutDirection(Qt::RightToLeft);
    setModal(false);
    setAccessibleName(fromUtf8(help.title));
    setAccessibleDescription(fromUtf8(help.sections.front().sentences.front()));

    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(kPage));
    colours.setColor(QPalette::Base, QColor(kPage));
    colours.setColor(QPalette::WindowText, QColor(kText));
    colours.setColor(QPalette::Text, QColor(kText));
    setPalette(colours);
    QPalette headingColours = colours;
    headingColours.setColor(QPalette::WindowText, QColor(kWindowColour));

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("helpPage"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(4);

    const auto addHeading = [&](const std::string &text, int pixelSize) {
        QLabel *heading = addLabel(page, text, pixelSize, true, true);
        heading->setPalette(headingColours);
        if (column->count() > 0)
            column->addSpacing(10);
        column->addWidget(heading);
    };
    const auto addParagraph = [&](const std::vector<std::string> &sentences) {
        std::string paragraph;
        for (const std::string &sentence : sentences)
            paragraph += (paragraph.empty() ? "" : " ") + sentence;
        column->addWidget(addLabel(page, paragraph, kBodyPixels, false, true));
    };

    addHeading(help.title, kTitlePixels);
    for (const HelpSection &section : help.sections) {
        addHeading(section.heading, kHeadingPixels);
        addParagraph(section.sentences);
    }

    addHeading(help.keysHeading, kHeadingPixels);
    auto *keys = new QGridLayout;
    keys->setHorizontalSpacing(12);
    keys->setVerticalSpacing(4);
    // The first column is the right one: the grid follows the window's
    // direction.
    keys->addWidget(addLabel(page, help.keyColumn, kBodyPixels, true, false), 0, 0);
    keys->addWidget(addLabel(page, help.actionColumn, kBodyPixels, true, false), 0, 1);
    QPalette keyColours = colours;
    keyColours.setColor(QPalette::Window, QColor(kKeyCell));
    for (int row = 0; row < int(help.keys.size()); ++row) {
        QLabel *key = addLabel(page, help.keys[row].key, kBodyPixels, true, false);
        key->setObjectName(QStringLiteral("key"));
        key->setAlignment(Qt::AlignCenter);
        key->setAutoFillBackground(true);
        key->setPalette(keyColours);
        key->setContentsMargins(8, 2, 8, 2);
        keys->addWidget(key, row + 1, 0);
        keys->addWidget(addLabel(page, help.keys[row].action, kBodyPixels, false, true), row + 1,
                        1);
    }
    keys->setColumnStretch(1, 1);
    column->addLayout(keys);

    addHeading(help.about.heading, kHeadingPixels);
    for (const std::string &line : help.about.sentences)
        column->addWidget(addLabel(page, line, kBodyPixels, false, true));
    column->addStretch(1);

    m_scroll = new QScrollArea;
    m_scroll->setWidget(page);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFixedWidth(kTextWidth + 2 * kMargin +
                            m_scroll->verticalScrollBar()->sizeHint().width());

    m_close = new QPushButton(fromUtf8(help.closeButton));
    m_close->setFont(arabicFont(kBodyPixels, false));
    m_close->setAutoDefault(true);
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(kMargin, 8, kMargin, 12);
    buttons->addStretch(1);
    buttons->addWidget(m_close);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(m_scroll, 1);
    outer->addLayout(buttons);

    connect(this, &QDialog::finished, this, &HelpWindow::closed);
}

QList<QLabel *> HelpWindow::textLabels() const
{
    return m_labels;
}

void HelpWindow::showAndRaise()
{
    if (!isVisible()) {
        // As tall as the text, unless the screen is lower: then the text
        // scrolls.
        QWidget *page = m_scroll->widget();
        const int pageHeight = page->layout()->totalHeightForWidth(kTextWidth + 2 * kMargin);
        int height = pageHeight + layout()->itemAt(1)->sizeHint().height();
        const QScreen *screen = parentWidget() ? parentWidget()->screen() : this->screen();
        if (screen)
            height = std::min(height, screen->availableGeometry().height() * 9 / 10);
        resize(m_scroll->width(), std::max(height, minimumSizeHint().height()));
        if (parentWidget()) {
            // Over the middle of the game, but whole on the screen: a tall
            // help over a window near the top would start above it.
            const QRect game = parentWidget()->window()->frameGeometry();
            QRect placed(game.center() - rect().center(), size());
            if (screen) {
                const QRect room = screen->availableGeometry();
                placed.moveBottom(std::min(placed.bottom(), room.bottom()));
                placed.moveRight(std::min(placed.right(), room.right()));
                placed.moveTop(std::max(placed.top(), room.top()));
                placed.moveLeft(std::max(placed.left(), room.left()));
            }
            move(placed.topLeft());
        }
        m_scroll->verticalScrollBar()->setValue(0);
        m_scroll->setFocus(Qt::OtherFocusReason);
    }
    show();
    raise();
    activateWindow();
}
