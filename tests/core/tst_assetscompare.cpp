// The check that the committed pictures are what the generator draws: it lets
// through what another processor's rounding changes and stops a real
// drawing change, a wrong size, format or palette, and a missing or stale
// file. Run on a small set of pictures made here.

#include "compare.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <functional>

namespace {

// What a row does to the committed folder and the freshly drawn one.
using Change = std::function<void(const QDir &committed, const QDir &fresh)>;

const QString kFlask = QStringLiteral("flask.png");
const QString kBackground = QStringLiteral("background.png");
const QString kDesktopIcon = QStringLiteral("icons/hicolor/16x16/apps/game.png");
const QString kIco = QStringLiteral("icon.ico");

// Like the flask pictures: a palette whose entries 1 and 2 are neighbouring
// shades of a ramp, a glass body and a dark block on it.
QImage flaskDrawing()
{
    QImage img(40, 40, QImage::Format_Indexed8);
    img.setColorTable({qRgba(0, 0, 0, 0), qRgb(20, 20, 24), qRgb(25, 26, 31), qRgb(150, 166, 184),
                       qRgb(252, 253, 255)});
    img.fill(0);
    for (int y = 4; y < 36; ++y)
        for (int x = 4; x < 36; ++x)
            img.setPixel(x, y, x >= 10 && x < 20 && y >= 10 && y < 20 ? 1 : 3);
    return img;
}

// Like the background: opaque, a gradient in every channel.
QImage backgroundDrawing()
{
    QImage img(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb(x * 3, y * 4, 128 + x));
    return img;
}

// Like the desktop icons: a disc on transparency.
QImage desktopIconDrawing()
{
    QImage img(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int d2 = (x - 8) * (x - 8) + (y - 8) * (y - 8);
            img.setPixel(x, y, d2 < 36 ? qRgb(200, 30, 30) : d2 < 49 ? qRgba(100, 15, 15, 128) : 0);
        }
    return img;
}

QImage load(const QDir &dir, const QString &name)
{
    QImage img(dir.filePath(name));
    if (img.isNull())
        qFatal("cannot read %s", qPrintable(dir.filePath(name)));
    return img;
}

void save(const QImage &img, const QDir &dir, const QString &name)
{
    if (!QDir().mkpath(QFileInfo(dir.filePath(name)).absolutePath()) ||
        !img.save(dir.filePath(name), "png"))
        qFatal("cannot write %s", qPrintable(dir.filePath(name)));
}

// Redraws one picture of the fresh folder: edit gets the image as read.
void redraw(const QDir &fresh, const QString &name, const std::function<void(QImage &)> &edit)
{
    QImage img = load(fresh, name);
    edit(img);
    save(img, fresh, name);
}

// Moves every channel of the pixel by delta (colours stay below 255 - delta).
void shift(QImage &img, int x, int y, int delta)
{
    const QRgb c = img.pixel(x, y);
    img.setPixel(x, y, qRgba(qRed(c) + delta, qGreen(c) + delta, qBlue(c) + delta, qAlpha(c)));
}

} // namespace

class TestAssetsCompare : public QObject {
    Q_OBJECT

private slots:
    void init();
    void check_data();
    void check();

private:
    std::unique_ptr<QTemporaryDir> m_scratch;
    QDir m_committed, m_fresh;
};

Q_DECLARE_METATYPE(Change)

// Both folders hold the same four pictures: one of each kind the generator
// writes, a nested one among them, and the real icon.ico with its three
// images.
void TestAssetsCompare::init()
{
    m_scratch = std::make_unique<QTemporaryDir>();
    QVERIFY(m_scratch->isValid());
    const QDir root(m_scratch->path());
    QVERIFY(root.mkpath(QStringLiteral("committed")) && root.mkpath(QStringLiteral("fresh")));
    m_committed = QDir(root.filePath(QStringLiteral("committed")));
    m_fresh = QDir(root.filePath(QStringLiteral("fresh")));
    for (const QDir &dir : {m_committed, m_fresh}) {
        save(flaskDrawing(), dir, kFlask);
        save(backgroundDrawing(), dir, kBackground);
        save(desktopIconDrawing(), dir, kDesktopIcon);
        QVERIFY(QFile::copy(QDir(QStringLiteral(ASSETS_DIR)).filePath(kIco), dir.filePath(kIco)));
    }
}

void TestAssetsCompare::check_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("problem"); // the start of the one problem; empty: passes

    QTest::newRow("the same drawing") << Change([](const QDir &, const QDir &) {}) << QString();

    // What another processor's rounding does.
    QTest::newRow("an outline pixel takes the neighbouring shade, 7/255 off")
        << Change([](const QDir &, const QDir &fresh) {
               redraw(fresh, kFlask, [](QImage &img) { img.setPixel(10, 10, 2); });
           })
        << QString();
    QTest::newRow("every pixel of a gradient 1/255 off")
        << Change([](const QDir &, const QDir &fresh) {
               redraw(fresh, kBackground, [](QImage &img) {
                   for (int y = 0; y < img.height(); ++y)
                       for (int x = 0; x < img.width(); ++x)
                           shift(img, x, y, 1);
               });
           })
        << QString();
    QTest::newRow("five icon pixels 1/255 off, plus a few 20/255 off")
        << Change([](const QDir &, const QDir &fresh) {
               redraw(fresh, kDesktopIcon, [](QImage &img) {
                   for (int x = 4; x < 9; ++x)
                       shift(img, x, 8, -1);
                   for (int x = 9; x < 12; ++x)
                       shift(img, x, 8, -20);
               });
           })
        << QString();

    // Real drawing changes.
    QTest::newRow("a block moved by one pixel") << Change([](const QDir &, const QDir &fresh) {
        redraw(fresh, kFlask, [](QImage &img) {
            for (int y = 10; y < 20; ++y) {
                img.setPixel(10, y, 3);
                img.setPixel(20, y, 1);
            }
        });
    }) << QStringLiteral("differs:  flask.png: 20 pixels differ by more than 24/255");
    QTest::newRow("a block recoloured by 10/255") << Change([](const QDir &, const QDir &fresh) {
        redraw(fresh, kBackground, [](QImage &img) {
            for (int y = 20; y < 28; ++y)
                for (int x = 30; x < 38; ++x)
                    shift(img, x, y, 10);
        });
    }) << QStringLiteral("differs:  background.png: 64 pixels differ by more than 2/255");
    QTest::newRow("one pixel recoloured")
        << Change([](const QDir &, const QDir &fresh) {
               redraw(fresh, kDesktopIcon, [](QImage &img) { img.setPixel(8, 8, qRgb(0, 0, 0)); });
           })
        << QStringLiteral("differs:  ") + kDesktopIcon +
               QStringLiteral(": 1 pixel differs by more than 24/255");
    QTest::newRow("the third image of the icon changed")
        << Change([](const QDir &, const QDir &fresh) {
               // In the third image's 4-bit colour rows (after its 40-byte
               // header and 16 colours), rows 8-23 from the bottom, pixels
               // 8-23: inside the opaque disc.
               QFile f(fresh.filePath(kIco));
               QVERIFY(f.open(QIODevice::ReadWrite));
               QByteArray ico = f.readAll();
               const quint32 image = qFromLittleEndian<quint32>(ico.constData() + 6 + 16 * 2 + 12);
               for (int row = 8; row < 24; ++row)
                   for (int byte = 4; byte < 12; ++byte)
                       ico[image + 40 + 16 * 4 + row * 16 + byte] ^= char(0xff);
               QVERIFY(f.seek(0) && f.write(ico) == ico.size());
           })
        << QStringLiteral("differs:  icon.ico: image 2:");

    // Not a matter of rounding at all.
    QTest::newRow("a column wider") << Change([](const QDir &, const QDir &fresh) {
        redraw(fresh, kFlask, [](QImage &img) { img = img.copy(0, 0, 41, 40); });
    }) << QStringLiteral("differs:  flask.png: size 40x40, drawn 41x40");
    QTest::newRow("a palette entry 1/255 off") << Change([](const QDir &, const QDir &fresh) {
        redraw(fresh, kFlask, [](QImage &img) { img.setColor(4, qRgb(252, 253, 254)); });
    }) << QStringLiteral("differs:  flask.png: the palette differs");
    QTest::newRow("true colour instead of a palette")
        << Change([](const QDir &, const QDir &fresh) {
               redraw(fresh, kFlask,
                      [](QImage &img) { img = img.convertToFormat(QImage::Format_ARGB32); });
           })
        << QStringLiteral("differs:  flask.png: pixel format");
    QTest::newRow("a drawn picture not committed")
        << Change([](const QDir &committed, const QDir &) {
               QVERIFY(QFile::remove(committed.filePath(kDesktopIcon)));
           })
        << QStringLiteral("missing:  ") + kDesktopIcon;
    QTest::newRow("a committed picture no longer drawn")
        << Change([](const QDir &committed, const QDir &) {
               save(flaskDrawing(), committed, QStringLiteral("old-flask@2x.png"));
           })
        << QStringLiteral("stale:    old-flask@2x.png");
}

void TestAssetsCompare::check()
{
    QFETCH(Change, change);
    QFETCH(QString, problem);
    change(m_committed, m_fresh);
    if (QTest::currentTestFailed())
        return;
    const art::FolderComparison result = art::comparePictureFolders(m_committed, m_fresh);
    if (problem.isEmpty()) {
        QVERIFY2(result.problems.isEmpty(), qPrintable(result.problems.join('\n')));
    } else {
        QCOMPARE(result.problems.size(), 1);
        QVERIFY2(result.problems[0].startsWith(problem), qPrintable(result.problems[0]));
    }
}

QTEST_GUILESS_MAIN(TestAssetsCompare)
#include "tst_assetscompare.moc"
