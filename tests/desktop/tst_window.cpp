// The window offscreen: its design, focus, play by real clicks, pictures,
// pour hints and the error path.
#include "actions.h"
#include "captionlabel.h"
#include "designedge.h"
#include "fonts.h"
#include "picturedata.h"
#include "spokentext.h"
#include "windowfixture.h"
#include "windowpictures.h"

#include <QAccessible>
#include <QPainter>

namespace {

// Traced through the pours from 10,0,0: 3,7,0, then 3,4,3, 6,4,0, 6,1,3, 9,1,0, 9,0,1, 2,7,1,
// 2,5,3 and at last 5,5,0, so nine presses. Button 2 pours the largest flask into the middle one,
// 5 the middle into the smallest, and 3 the smallest back into the largest.
const QString kShortestSolution = "2 5 3 5 3 5 2 5 3";

} // namespace

// Each test function, and each data row of one, gets a window of its own: init() opens it and
// cleanup() destroys it, so no position, hint or message carries over. Tests drive the window by
// clicks and pointer moves from the fixture and then read labels, pictures and hints back. The
// _data functions run before init(), so they must not touch m_window; they take their rows from
// the control table or from literals.
class TestWindow : public QObject, protected WindowFixture {
    Q_OBJECT

private:
    // Texts of the rule errors that the window passed to its failure handler during the current
    // test.
    QStringList m_failures;

    // Presses the numbered buttons in turn with no checks in between. Being an ordinary private
    // method, it is not picked up by Qt Test, which runs the play() slot without arguments as the
    // test.
    void play(const QString &presses)
    {
        // Skipping empty parts lets doubled or trailing spaces in a press list pass without
        // turning into a click on button 0.
        for (const QString &press : presses.split(' ', Qt::SkipEmptyParts))
            click(press.toInt());
    }
    // Each displayed flask shows the very pixmap of its store entry for the
    // amount its label reads.
    void verifyPicturesMatchLabels()
    {
        for (FlaskIndex i : kAllFlasks) {
            const int amount = m_window->amountLabel(i)->caption().toInt();
            // Equal cache keys mean that both boxes share one pixmap. A copy with the same pixels
            // would have another key and fail, as would the picture of another amount.
            QCOMPARE(m_window->flaskPicture(i)->picture().cacheKey(),
                     m_window->storeEntry(i, amount)->picture().cacheKey());
        }
    }

private slots:
    // A failed check in here makes Qt Test skip the test function, so the tests can use m_window
    // without testing it for null.
    void init()
    {
        m_failures.clear();
        // The handler captures this and writes to m_failures. That is sound because cleanup()
        // destroys the window while the test object is still alive.
        QVERIFY(openWindow([this](const RuleError &error) {
            m_failures << QString::fromStdString(error.what());
        }));
    }
    void cleanup() { m_window.reset(); }

    void designOfEveryControl_data();
    void designOfEveryControl();
    void stackingAndHitTesting();
    void startState();
    void tabOrderAndSpace();
    void play_data();
    void play();
    void resizingMovesNothing();
    void exitButtonEndsTheProgram();
    void badLabelTextIsReported();
    void everyTextFitsItsBox_data();
    void everyTextFitsItsBox();
    void textsUseTheirFaces_data();
    void textsUseTheirFaces();
    void picturesFollowEveryPour();
    void hintsFollowThePointer();
    void picturesAreDrawnPixelForPixel();
    void picturesAreMadeWhenNeeded();
    void backgroundDecodedAheadIsTheSame();
    void screenReadersHearThePosition();
};

void TestWindow::designOfEveryControl_data()
{
    QTest::addColumn<QString>("name");
    for (const ControlDesign &design : controlTable())
        QTest::newRow(qPrintable(objectNameOf(design))) << objectNameOf(design);
}

void TestWindow::designOfEveryControl()
{
    QFETCH(QString, name);
    const ControlDesign &design = controlDesign(name);
    QWidget *control = m_window->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), pixelRect(design));
    // isVisibleTo() answers for the control itself, given a visible parent, so the result does not
    // hang on whether the window has been exposed yet.
    QCOMPARE(control->isVisibleTo(m_window.get()), design.visible);
    QCOMPARE(control->layoutDirection(), Qt::RightToLeft);
    switch (design.kind) {
    case ControlKind::PushButton:
        QVERIFY(qobject_cast<FaceButton *>(control));
        QCOMPARE(static_cast<FaceButton *>(control)->text(), QString::fromUtf8(design.text));
        QCOMPARE(control->focusPolicy(), Qt::StrongFocus);
        break;
    case ControlKind::Label:
        QVERIFY(qobject_cast<CaptionLabel *>(control));
        QCOMPARE(static_cast<CaptionLabel *>(control)->caption(), QString::fromUtf8(design.text));
        QCOMPARE(control->focusPolicy(), Qt::NoFocus);
        // A textColour of zero means the design sets none, and the palette is then left unchecked.
        if (design.textColour)
            QCOMPARE(control->palette().color(QPalette::WindowText), QColor(design.textColour));
        break;
    case ControlKind::ImageBox: {
        auto *box = qobject_cast<ImageBox *>(control);
        QVERIFY(box);
        QVERIFY(!box->picture().isNull());
        QCOMPARE(box->hasScaledContents(), design.stretch);
        // The size is compared in device-independent pixels because a dense screen gets a
        // double-resolution picture: 64 x 64 pixels at ratio 2 count as 32 x 32. A stretched
        // picture may have another size than its box, so it is exempt.
        if (!design.stretch)
            QCOMPARE(box->picture().deviceIndependentSize().toSize(), pixelRect(design).size());
        break;
    }
    }
}

void TestWindow::stackingAndHitTesting()
{
    // Children run from the bottom of the stack to the top.
    QStringList bottomToTop;
    // Qt keeps child widgets in stacking order within children(), and raising or lowering one
    // moves it in that list. Children that are not widgets have no place in the stack and are left
    // out.
    for (QObject *child : m_window->children())
        if (child->isWidgetType())
            bottomToTop << child->objectName();
    QStringList topToBottom;
    for (const ControlDesign &design : controlTable())
        topToBottom << objectNameOf(design);
    // The control table runs from the top of the stack down, so one of the two lists has to be
    // turned round before they can be compared.
    std::reverse(bottomToTop.begin(), bottomToTop.end());
    QCOMPARE(bottomToTop, topToBottom);

    // Where controls overlap, the pointer meets the upper one.
    const struct {
        QPoint point;
        const char *expected;
    } hits[] = {
        {{210, 162}, "Label1(2)"},  // over the smallest flask's top
        {{560, 104}, "Label1(0)"},  // over the largest flask's top edge
        {{310, 304}, "Command5"},   // the success word's top row, while hidden
        {{400, 500}, "Label3"},     // where the credit and the address overlap
        {{700, 150}, "frmbrimol2"}, // the picture stores are hidden
    };
    for (const auto &hit : hits) {
        // childAt() passes over hidden widgets and returns null on bare surface. Null is read as
        // the window itself, which is why a point over a hidden picture store expects the window's
        // own name.
        QWidget *at = m_window->childAt(hit.point);
        QCOMPARE(at ? at->objectName() : m_window->objectName(), QString(hit.expected));
    }
    m_window->hint(5)->show();
    // The two probes differ by one pixel in height. With hint 5 shown, the upper point still meets
    // the largest flask's picture; with hint 1 shown as well, the lower point meets that hint, so
    // it lies above the flask.
    QCOMPARE(m_window->childAt(QPoint(520, 105))->objectName(), QString("Image1(0)"));
    m_window->hint(1)->show();
    QCOMPARE(m_window->childAt(QPoint(520, 106))->objectName(), QString("Image6(1)"));
}

void TestWindow::startState()
{
    QCOMPARE(amounts(), QString("10,0,0"));
    QCOMPARE(label("Label5")->caption(), QString("0"));
    for (const char *hidden : {"Label5", "Label6", "Label7"})
        QVERIFY(!label(hidden)->isVisible());
    QVERIFY(visibleHints().isEmpty());
    QCOMPARE(QApplication::focusWidget(), designButton(*m_window, 1));
    QCOMPARE(m_window->size(), QSize(792, 566));
    // A run of six spaces in the title has to survive; trimming or collapsing white space would
    // break this.
    QVERIFY(m_window->windowTitle().contains(QStringLiteral("      ")));
    // The window's icon is the design's first: a red question mark on a
    // white disc, not the white one on green that a QIcon fed all three
    // 32 x 32 images would keep.
    QCOMPARE(m_window->windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
    // Asking for ratio 1.0 gives the 32 x 32 image itself even on a dense screen, so the counts
    // below do not depend on the scale factor.
    const QImage icon = m_window->windowIcon().pixmap(QSize(32, 32), 1.0).toImage();
    int red = 0, green = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb p = icon.pixel(x, y);
            // Each condition counts as 0 or 1. The gaps between the bounds leave white and blended
            // edge pixels out of both counts, so a single clearly green pixel is enough to fail.
            red += qRed(p) > 150 && qGreen(p) < 80 && qBlue(p) < 80;
            green += qGreen(p) > 100 && qRed(p) < 80 && qBlue(p) < 80;
        }
    QVERIFY2(red > 20 && green == 0, qPrintable(QString("red %1, green %2").arg(red).arg(green)));
    verifyPicturesMatchLabels();
}

void TestWindow::tabOrderAndSpace()
{
    QStringList order;
    for (int i = 0; i < 8; ++i) {
        // The key goes to whichever widget has the focus at that moment, since each Tab moves it.
        // Eight presses from Command1 go once round the eight buttons and end on Command1 again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order, QStringList({"Command2", "Command3", "Command4", "Command5", "Command6",
                                 "Command7", "Command8", "Command1"}));
    // The focus is back on Command1, so Space pours the largest flask into the smallest: 10,0,0
    // becomes 7,0,3. The pointer has not moved, so a pour by keyboard must bring up no hint.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(amounts(), QString("7,0,3"));
    QCOMPARE(label("Label5")->caption(), QString("1"));
    QVERIFY(visibleHints().isEmpty());
}

void TestWindow::play_data()
{
    QTest::addColumn<QString>("presses");
    QTest::addColumn<QString>("position");
    QTest::addColumn<bool>("successShown");
    QTest::addColumn<bool>("messageShown");
    QTest::addColumn<QString>("count");
    // Button 3 empties the smallest flask into the largest. From the start position that moves
    // nothing, yet the press still counts, so twelve of them use up the limit and leave 10,0,0.
    const QString noGood12 = "3 3 3 3 3 3 3 3 3 3 3 3";
    QTest::newRow("shortest solution") << kShortestSolution << "5,5,0" << true << false << "9";
    QTest::newRow("13th pour restarts") << noGood12 + " 1"
                                        << "10,0,0" << false << true << "0";
    // After the restart, the next pour starts a new count: 10,0,0 becomes 3,7,0, the count reads 1
    // and the message goes.
    QTest::newRow("next pour hides the message") << noGood12 + " 1 2"
                                                 << "3,7,0" << false << false << "1";
    QTest::newRow("start-again keeps the message") << noGood12 + " 1 7"
                                                   << "10,0,0" << false << true << "0";
    QTest::newRow("start-again after success") << kShortestSolution + " 7"
                                               << "10,0,0" << false << false << "0";
}

void TestWindow::play()
{
    QFETCH(QString, presses);
    QFETCH(QString, position);
    QFETCH(bool, successShown);
    QFETCH(bool, messageShown);
    QFETCH(QString, count);
    // The presses are made here rather than through the helper of the same name so that the hidden
    // counter label can be checked after each click, not just at the end.
    for (const QString &press : presses.split(' ', Qt::SkipEmptyParts)) {
        click(press.toInt());
        QVERIFY(!label("Label5")->isVisible());
    }
    QCOMPARE(amounts(), position);
    QCOMPARE(label("Label7")->isVisible(), successShown);
    QCOMPARE(label("Label6")->isVisible(), messageShown);
    QCOMPARE(label("Label5")->caption(), count);
    verifyPicturesMatchLabels();
    QVERIFY(m_failures.isEmpty());
}

void TestWindow::resizingMovesNothing()
{
    m_window->resize(1400, 1000);
    // A window system may apply the new size later, so the test waits for it; checking at once
    // could compare positions from before the resize.
    QTRY_COMPARE(m_window->size(), QSize(1400, 1000));
    for (const ControlDesign &design : controlTable())
        QCOMPARE(m_window->findChild<QWidget *>(objectNameOf(design))->geometry(),
                 pixelRect(design));
}

void TestWindow::exitButtonEndsTheProgram()
{
    click(8);
    // An exact count also catches an end request that is made twice for one click.
    QCOMPARE(m_ended, 1);
    // Nothing else ran: the position is untouched.
    QCOMPARE(amounts(), QString("10,0,0"));
}

void TestWindow::badLabelTextIsReported()
{
    // The pour reads its amounts from the labels, so a caption that is no number makes the click
    // fail. The error must arrive at the handler, once, instead of leaving the click as an
    // exception.
    m_window->amountLabel(LargestFlask)->setCaption("abc");
    click(1);
    QCOMPARE(m_failures.size(), 1);
    // Called directly, the method throws. 8 is one more than the 7 the middle flask holds, and -1
    // is one below empty, so both ends of the range are tried.
    QVERIFY_THROWS_EXCEPTION(RuleError, m_window->ShowFlaskAmount(MiddleFlask, 8));
    QVERIFY_THROWS_EXCEPTION(RuleError, m_window->ShowFlaskAmount(SmallestFlask, -1));
}

void TestWindow::everyTextFitsItsBox_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    for (const ControlDesign &design : controlTable())
        if (design.kind != ControlKind::ImageBox)
            QTest::newRow(qPrintable(objectNameOf(design)))
                << objectNameOf(design) << QString::fromUtf8(design.text);
    // The amount labels also show every other amount.
    QTest::newRow("Label1(1) at 7") << "Label1(1)"
                                    << "7";
    QTest::newRow("Label1(2) at 3") << "Label1(2)"
                                    << "3";
}

// Draws the text unclipped into an image with a wide margin and looks for
// ink outside the control's box.
void TestWindow::everyTextFitsItsBox()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QWidget *control = m_window->findChild<QWidget *>(name);
    const int margin = 80;
    // The margin is added on both sides, so a 100 x 20 control gets a 260 x 180 image with its
    // corner at 80,80. Text that overflows by up to 80 pixels lands in the image, where the scan
    // can find it.
    QImage image(control->size() + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The enclosing block ends the painter before the pixels are read.
        QPainter painter(&image);
        if (auto *label = qobject_cast<CaptionLabel *>(control)) {
            label->setText(text);
            label->drawCaption(painter, QPointF(margin, margin));
        } else {
            // A button draws the text it already has; the row's text is set on labels alone.
            // designOfEveryControl() checks that the two agree for buttons.
            auto *button = qobject_cast<FaceButton *>(control);
            // The bevel takes two pixels on each side.
            button->drawText(painter, QPointF(margin, margin));
        }
    }
    const QRect box = QRect(QPoint(margin, margin), control->size());
    const QRect inside = qobject_cast<FaceButton *>(control) ? box.adjusted(2, 2, -2, -2) : box;
    int inkInside = 0;
    // Alpha of 40 or less is taken for the faint edge of smoothed glyphs and is not counted as
    // ink. The failure message gives positions relative to the control's corner, so for a button
    // the permitted area starts at 2,2.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 40) {
                QVERIFY2(inside.contains(x, y),
                         qPrintable(QStringLiteral("ink at %1,%2 outside %3x%4")
                                        .arg(x - margin)
                                        .arg(y - margin)
                                        .arg(inside.width())
                                        .arg(inside.height())));
                ++inkInside;
            }
    // Without this, a control that drew nothing would pass, since the scan would find no ink to
    // object to.
    QVERIFY(inkInside > 10);
}

void TestWindow::textsUseTheirFaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("families");
    const QString arabic = QString::fromLatin1(kArabicFace),
                  latin = QString::fromLatin1(kLatinFace);
    QStringList both{arabic, latin};
    // Lists compare in order, so the expected families are sorted.
    both.sort();
    // Latin letters and digits in the Latin face, Arabic in the Arabic face,
    // and no third face: a fallback would bring one in.
    QTest::newRow("amount") << "Label1(0)" << QStringList{latin};
    QTest::newRow("address") << "Label4" << QStringList{latin};
    QTest::newRow("instructions with their digits") << "Label2" << both;
    QTest::newRow("credit line") << "Label3" << QStringList{arabic};
    QTest::newRow("success word") << "Label7" << QStringList{arabic};
    QTest::newRow("too-many-pours message") << "Label6" << QStringList{arabic};
    QTest::newRow("pour button") << "Command1" << QStringList{arabic};
    QTest::newRow("exit button") << "Command8" << QStringList{arabic};
}

void TestWindow::textsUseTheirFaces()
{
    QFETCH(QString, name);
    QFETCH(QStringList, families);
    QWidget *control = m_window->findChild<QWidget *>(name);
    if (auto *label = qobject_cast<CaptionLabel *>(control))
        QCOMPARE(label->faceFamilies(), families);
    else
        QCOMPARE(qobject_cast<FaceButton *>(control)->faceFamilies(), families);
}

void TestWindow::picturesFollowEveryPour()
{
    // The solution takes the flasks through full, empty and in-between amounts, and the pictures
    // are compared after each step.
    for (const QString &press : kShortestSolution.split(' ')) {
        click(press.toInt());
        verifyPicturesMatchLabels();
    }
    // Same amount, different flasks: different pictures.
    QVERIFY(m_window->flaskPicture(LargestFlask)->picture().cacheKey() !=
            m_window->flaskPicture(MiddleFlask)->picture().cacheKey());
    click(7);
    verifyPicturesMatchLabels();
    // Twelve pours: eleven that move nothing, then 10,0,0 to 7,0,3. The limit is reached but not
    // passed, so the position stands. A thirteenth press of button 1 could move nothing into the
    // full smallest flask, so 10,0,0 afterwards can come from the restart alone.
    play("3 3 3 3 3 3 3 3 3 3 3 1");
    QCOMPARE(amounts(), QString("7,0,3"));
    click(1); // the 13th pour restarts inside the click
    QCOMPARE(amounts(), QString("10,0,0"));
    verifyPicturesMatchLabels();
    // Pours and restarts swap the picture inside a box; the box itself must stay where the design
    // puts it.
    for (FlaskIndex i : kAllFlasks)
        QCOMPARE(m_window->flaskPicture(i)->geometry(),
                 pixelRect(controlDesign(QStringLiteral("Image1(%1)").arg(i))));
}

void TestWindow::hintsFollowThePointer()
{
    const QPoint bare(700, 200);
    moveTo(bare);
    QVERIFY(visibleHints().isEmpty());
    // Each button shows its own hint, and only that one.
    const QList<QPair<int, int>> hintOfCommand{{1, 0}, {2, 1}, {3, 5}, {4, 4}, {5, 3}, {6, 2}};
    for (const auto &[command, hint] : hintOfCommand) {
        moveTo(centreOf(designButton(*m_window, command)));
        QCOMPARE(visibleHints(), QList<int>{hint});
        // A second move within the same button must neither drop its hint nor bring up another.
        moveTo(centreOf(designButton(*m_window, command)) + QPoint(3, 2));
        QCOMPARE(visibleHints(), QList<int>{hint});
        moveTo(bare);
        QVERIFY(visibleHints().isEmpty());
    }
    // A jump with no move over the gap leaves both hints up.
    moveTo(centreOf(designButton(*m_window, 1)));
    // Hints are cleared when the pointer moves over the bare surface, not when it leaves a button,
    // so a direct jump to the next button adds hint 1 to hint 0.
    moveTo(centreOf(designButton(*m_window, 2)));
    QCOMPARE(visibleHints(), QList<int>({0, 1}));
    // Labels, flask pictures, a shown hint and the bottom buttons keep them.
    const QPoint keepers[] = {centreOf(label("Label1(0)")),
                              QPoint(540, 200),
                              QPoint(230, 40),
                              centreOf(designButton(*m_window, 7)),
                              centreOf(designButton(*m_window, 8)),
                              centreOf(label("Label2"))};
    for (QPoint point : keepers) {
        moveTo(point);
        QCOMPARE(visibleHints(), QList<int>({0, 1}));
    }
    // Clicks, pours, the move limit and start-again leave them alone.
    moveTo(centreOf(designButton(*m_window, 3)));
    // Thirteen pours pass the limit and raise the message, and start-again keeps it. Hint 5 came
    // from the move onto button 3 just before and stays through it all.
    play("3 3 3 3 3 3 3 3 3 3 3 3 3 7");
    QCOMPARE(label("Label6")->isVisible(), true);
    QCOMPARE(visibleHints(), QList<int>({0, 1, 5}));
    // One move over bare surface clears all three hints together.
    moveTo(bare);
    QVERIFY(visibleHints().isEmpty());
}

// Runs at several scale factors: each displayed flask must be its picture
// drawn one to one on the device, from the double-resolution drawing on a
// dense screen, and nothing may fall outside the window.
void TestWindow::picturesAreDrawnPixelForPixel()
{
    const qreal ratio = m_window->devicePixelRatioF();
    const QImage window = m_window->grab().toImage();
    QCOMPARE(window.size(), (QSizeF(792, 566) * ratio).toSize());
    for (FlaskIndex i : kAllFlasks) {
        const QPixmap picture = m_window->flaskPicture(i)->picture();
        // Pictures come in two resolutions: ratio 1 takes the plain one and anything above it the
        // double one. At 1.5 the picture therefore has ratio 2 and is scaled down when drawn,
        // which rules out comparing pixels.
        QCOMPARE(picture.devicePixelRatio(), ratio > 1 ? 2.0 : 1.0);
        if (ratio != picture.devicePixelRatio())
            continue; // fractional ratios scale; only the fit is checked
        const QImage art = picture.toImage().convertToFormat(QImage::Format_ARGB32);
        // Positions are in logical units while the grabbed image is in device pixels: a box at
        // 10,20 starts at 20,40 when the ratio is 2.
        const QPoint corner = (QPointF(m_window->flaskPicture(i)->pos()) * ratio).toPoint();
        int compared = 0;
        // Pixels that are not fully opaque blend with the background, and those under the amount
        // label may be covered by its text, so neither can be expected to match the picture.
        for (int y = 0; y < art.height(); ++y)
            for (int x = 0; x < art.width(); ++x)
                if (qAlpha(art.pixel(x, y)) == 255 &&
                    !m_window->amountLabel(i)->geometry().contains(
                        ((QPointF(corner + QPoint(x, y))) / ratio).toPoint())) {
                    QCOMPARE(QColor(window.pixel(corner + QPoint(x, y))), QColor(art.pixel(x, y)));
                    ++compared;
                }
        // At least about a third of the picture must really have been compared, or the exclusions
        // above could let the loop pass without checking anything.
        QVERIFY(compared > art.width() * art.height() / 3);
    }
    for (QWidget *child : m_window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        QVERIFY2(m_window->rect().contains(child->geometry()), qPrintable(child->objectName()));
}

// The first frame draws straight from the pixels packed into the program
// (on an ordinary screen: nothing was decoded or copied to make it), and no
// other picture is made before it is needed: a store entry's when its flask
// shows it, an arrow's when it shows.
void TestWindow::picturesAreMadeWhenNeeded()
{
    // Uses pixmap(), which reports what a box holds now. picture() would spoil the count:
    // designOfEveryControl() gets a picture from it even for boxes that hold none at first.
    auto made = [this] {
        QSet<QString> names;
        for (const ImageBox *box : m_window->findChildren<ImageBox *>())
            if (!box->pixmap().isNull())
                names << box->objectName();
        return names;
    };
    QSet<QString> firstFrame;
    for (FlaskIndex i : kAllFlasks)
        firstFrame << m_window->flaskPicture(i)->objectName()
                   << m_window->storeEntry(i, kStartAmounts[i])->objectName();
    // The 32 boxes are three displayed flasks, six hints and a store entry for each amount from
    // empty to full: 11 + 8 + 4 = 23.
    QCOMPARE(m_window->findChildren<ImageBox *>().size(), 32);
    QCOMPARE(made(), firstFrame);
    if (m_window->devicePixelRatioF() == 1.0) {
        // The test is on addresses, not contents: a decoded or copied picture would have the same
        // pixels elsewhere in memory. constBits() matters here, as bits() would detach and return
        // a fresh copy.
        QSet<const uchar *> packed;
        for (const PictureData &data : pictureData())
            if (data.pixels)
                packed << data.pixels;
        for (FlaskIndex i : kAllFlasks)
            QVERIFY(packed.contains(m_window->flaskPicture(i)->pixmap().toImage().constBits()));
    }

    click(2); // 10,0,0 -> 3,7,0
    QCOMPARE(amounts(), QString("3,7,0"));
    // The pour changes two flasks, so two store entries are added to the six names of the first
    // frame. The smallest flask still shows its entry for 0.
    firstFrame << m_window->storeEntry(LargestFlask, 3)->objectName()
               << m_window->storeEntry(MiddleFlask, 7)->objectName();
    QCOMPARE(made(), firstFrame);
    verifyPicturesMatchLabels();

    ImageBox *arrow = m_window->hint(0);
    QVERIFY(arrow->pixmap().isNull());
    arrow->show();
    QVERIFY(!arrow->pixmap().isNull());
    // Follows the same rule as the flasks: any ratio above 1 takes the double-resolution drawing.
    const int scale = m_window->devicePixelRatioF() > 1 ? 2 : 1;
    QVERIFY(arrow->pixmap().toImage() == pictureData(PictureId::hint(0), scale).image());
}

// A window given the background decoded ahead (on a thread of its own where
// the screen is dense) draws the same first frame as one that makes it.
void TestWindow::backgroundDecodedAheadIsTheSame()
{
    // Declared before the window that is given its address, so it is destroyed after it.
    BackgroundPrefetch ahead;
    PuzzleWindow window(nullptr, &ahead);
    PuzzleWindow made;
    const QImage drawn = window.grab().toImage();
    QCOMPARE(drawn.devicePixelRatio(), made.devicePixelRatioF());
    QVERIFY(drawn == made.grab().toImage());
}

void TestWindow::screenReadersHearThePosition()
{
    // Asks through Qt's accessibility interface, the way a screen reader does, instead of reading
    // the widget's properties.
    auto spoken = [](QWidget *w, QAccessible::Text text = QAccessible::Name) {
        return QAccessible::queryAccessibleInterface(w)->text(text);
    };
    for (const PourAction &pour : kPourActions) {
        const QString name = spoken(m_window->pourButton(pour.source, pour.destination));
        // The source must be named before the destination. A missing destination gives index -1,
        // which fails the comparison, so both names are in fact required.
        QVERIFY2(name.indexOf(QString::fromStdString(flaskName(pour.source))) >= 0 &&
                     name.indexOf(QString::fromStdString(flaskName(pour.source))) <
                         name.indexOf(QString::fromStdString(flaskName(pour.destination))),
                 qPrintable(name));
        QVERIFY(
            !spoken(m_window->pourButton(pour.source, pour.destination), QAccessible::Description)
                 .isEmpty());
    }
    const QStringList start{QString::fromUtf8("القارورة الكبرى فيها 10 لترات"),
                            QString::fromUtf8("القارورة الوسطى فارغة"),
                            QString::fromUtf8("القارورة الصغرى فارغة")};
    const QStringList afterPour{QString::fromUtf8("القارورة الكبرى فيها 3 لترات"),
                                QString::fromUtf8("القارورة الوسطى فيها 7 لترات"),
                                QString::fromUtf8("القارورة الصغرى فارغة")};
    // Three rounds: the start position, the position after one pour, and the start again, so the
    // spoken text must follow changes in both directions. The label and the picture of a flask
    // must say the same sentence.
    for (const QStringList &expected : {start, afterPour, start}) {
        for (FlaskIndex i : kAllFlasks) {
            QCOMPARE(spoken(m_window->amountLabel(i)), expected[i]);
            QCOMPARE(spoken(m_window->flaskPicture(i)), expected[i]);
        }
        // Moves on to the next round's position: button 2 pours from the start, and button 7
        // starts again after the pour. The third round presses 2 once more, with no position check
        // after it.
        click(expected == start && m_window->amountLabel(MiddleFlask)->caption() == "0" ? 2 : 7);
    }
    // The success word is hidden at 3,7,0, yet its accessible name can still be read.
    QCOMPARE(spoken(label("Label7")), QString::fromUtf8("ممتاز"));
}

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestWindow)
#include "tst_window.moc"
