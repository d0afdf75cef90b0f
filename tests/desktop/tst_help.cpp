// The help window offscreen: it opens over the game with its goal for a
// screen reader, lists every key, closes on Escape and on its button, and
// every text is set in the game's two faces and shown whole, at any scale.
// With HELP_SCREENSHOT set to a file name ending in .png, it also saves a
// picture of the help as opened, and of its whole page beside it.
#include "buildinfo.h"
#include "companiontext.h"
#include "designedge.h"
#include "fonts.h"
#include "helpwindow.h"

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

namespace {

// The document a rich-text label draws.
const QTextDocument *documentOf(const QLabel *label)
{
    return label->findChild<QTextDocument *>();
}

QString plainText(const QLabel *label)
{
    const QTextDocument *document = documentOf(label);
    return document ? document->toPlainText() : QString();
}

QStringList familiesOf(const QTextDocument &document)
{
    QStringList families;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        // Line by line: a block's layout takes its text from the document.
        for (int i = 0; i < block.layout()->lineCount(); ++i)
            for (const QGlyphRun &run : block.layout()->lineAt(i).glyphRuns()) {
                const QString family = run.rawFont().familyName();
                if (!families.contains(family))
                    families << family;
            }
    families.sort();
    return families;
}

bool hasArabic(const QString &text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.script() == QChar::Script_Arabic; });
}

bool hasLatin(const QString &text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() < 0x80 && c.isPrint() && !c.isSpace(); });
}

} // namespace

class TestHelp : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_game;
    HelpWindow *m_help = nullptr;

    QStringList shownTexts() const
    {
        QStringList texts;
        for (const QLabel *label : m_help->textLabels())
            texts << plainText(label);
        return texts;
    }

private slots:
    void init()
    {
        m_game = std::make_unique<QWidget>();
        m_game->resize(kClientSize);
        m_game->show();
        m_help = new HelpWindow(m_game.get());
        m_help->showAndRaise();
        QVERIFY(QTest::qWaitForWindowExposed(m_help));
        // Labels lay out their documents when they paint.
        m_help->grab();
    }
    void cleanup() { m_game.reset(); }

    void opensRightToLeftWithTheGoal();
    void showsEveryKey();
    void closesAndSaysSo();
    void textsInTheTwoFacesAndWhole();
    void aboutNamesTheGameAsTheWindowDoes();
};

void TestHelp::opensRightToLeftWithTheGoal()
{
    QVERIFY(m_help->isVisible());
    QCOMPARE(m_help->parentWidget(), m_game.get());
    QCOMPARE(m_help->layoutDirection(), Qt::RightToLeft);
    QVERIFY(hasArabic(m_help->windowTitle()));
    QVERIFY(hasArabic(m_help->accessibleName()));
    // A screen reader reads the description when the window opens: the
    // goal, which the help's first paragraph also starts with.
    QCOMPARE(m_help->accessibleDescription(),
             QString::fromUtf8("اجعل في القارورة الكبرى 5 لترات، وفي القارورة الوسطى 5 لترات."));
    QVERIFY(shownTexts().filter(m_help->accessibleDescription()).size() == 1);
    // Every line ends flush with the right edge of its label, where a
    // right-to-left reader starts, also a line with no Arabic in it.
    for (QLabel *label : m_help->textLabels()) {
        label->grab(); // lays out the document at the label's width
        const QTextDocument *document = documentOf(label);
        QVERIFY(document);
        if (label->objectName() == "key")
            continue;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            for (int i = 0; i < block.layout()->lineCount(); ++i)
                QVERIFY2(block.layout()->lineAt(i).naturalTextRect().right() >=
                             document->textWidth() - document->documentMargin() * 2 - 1,
                         document->toPlainText().toUtf8());
    }
}

void TestHelp::showsEveryKey()
{
    const QStringList texts = shownTexts();
    for (const char *key :
         {"Tab", "Shift+Tab", "Space", "Enter", "←", "→", "↑ ↓", "H", "F1", "Esc", "Ctrl+Q"})
        QVERIFY2(texts.contains(QString::fromUtf8(key)), key);
}

void TestHelp::closesAndSaysSo()
{
    QSignalSpy closed(m_help, &HelpWindow::closed);

    // A second F1 while the help is open brings it forward, and nothing else.
    m_help->showAndRaise();
    QVERIFY(m_help->isVisible());
    QCOMPARE(closed.count(), 0);

    QTest::keyClick(m_help, Qt::Key_Escape);
    QVERIFY(!m_help->isVisible());
    QCOMPARE(closed.count(), 1);

    m_help->showAndRaise();
    QVERIFY(m_help->isVisible());
    QCOMPARE(m_help->closeButton()->text(), QString::fromUtf8("إغلاق"));
    QTest::mouseClick(m_help->closeButton(), Qt::LeftButton);
    QVERIFY(!m_help->isVisible());
    QCOMPARE(closed.count(), 2);

    m_help->showAndRaise();
    m_help->close();
    QCOMPARE(closed.count(), 3);
}

// Arabic in the Arabic face, Latin letters, digits and the arrows in the
// Latin face, nothing in a fallback face; each label as large as its text
// needs, and the page no wider than the window shows.
void TestHelp::textsInTheTwoFacesAndWhole()
{
    const QStringList ourFaces{QString::fromLatin1(kArabicFace), QString::fromLatin1(kLatinFace)};
    const QList<QLabel *> labels = m_help->textLabels();
    QVERIFY(labels.size() > 20);
    for (QLabel *label : labels) {
        // A label lays out its document at its own width when it paints,
        // also the labels scrolled out of view.
        label->grab();
        const QTextDocument *document = documentOf(label);
        QVERIFY(document);
        const QString text = document->toPlainText();
        const QByteArray what = text.toUtf8();
        const QStringList families = familiesOf(*document);
        for (const QString &family : families)
            QVERIFY2(ourFaces.contains(family), what + " in " + family.toUtf8());
        QVERIFY2(families.contains(QString::fromLatin1(kArabicFace)) == hasArabic(text),
                 what + " in " + families.join(", ").toUtf8());
        if (hasLatin(text) || text.contains(QChar(0x2190)))
            QVERIFY2(families.contains(QString::fromLatin1(kLatinFace)), what);

        QVERIFY2(label->isVisible(), what);
        const QRect box = label->contentsRect();
        QVERIFY2(document->size().height() <= box.height(), what);
        QVERIFY2(document->idealWidth() <= box.width(), what);
        if (label->wordWrap())
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(), what);
        else
            QVERIFY2(label->sizeHint().width() <= label->width(), what);
        QVERIFY2(label->parentWidget()->rect().contains(label->geometry()), what);
    }
    const auto *scroll = m_help->findChild<QScrollArea *>();
    QVERIFY(scroll->widget()->width() <= scroll->viewport()->width());
    QVERIFY(m_help->closeButton()->sizeHint().width() <= m_help->closeButton()->width());
    QVERIFY(m_help->rect().contains(m_help->closeButton()->geometry()));

    if (qEnvironmentVariableIsSet("HELP_SCREENSHOT")) {
        const QString file = qEnvironmentVariable("HELP_SCREENSHOT");
        QVERIFY(m_help->grab().save(file));
        // The whole page, also what lies below the window's bottom.
        QVERIFY(scroll->widget()->grab().save(QString(file).replace(".png", "-page.png")));
    }
}

void TestHelp::aboutNamesTheGameAsTheWindowDoes()
{
    const QStringList texts = shownTexts();
    for (const QString &line :
         {QString::fromUtf8("لغز قسمة الزيت"),
          QString::fromUtf8("الإصدار ") + QLatin1String(kVersion), QString::fromUtf8("الرخصة: MIT"),
          QString::fromUtf8(controlWithRole(Role::Credit).text),
          QString::fromUtf8(controlWithRole(Role::Contact).text)})
        QVERIFY2(texts.contains(line), qPrintable(line));
    // The about part comes last.
    QCOMPARE(texts.last(), QString::fromUtf8(controlWithRole(Role::Contact).text));
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
