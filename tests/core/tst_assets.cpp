// Checks the committed pictures in assets/ (the files the program ships),
// not the generator: whatever drew them, these are the properties the window
// relies on.

#include "controltable.h"
#include "picturedata.h"
#include "pictureid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

QString assetPath(const QString &name)
{
    return QDir(QStringLiteral(ASSETS_DIR)).filePath(name);
}

QString fileOf(PictureId id, int scale = 1)
{
    return QString::fromStdString(id.file(scale));
}

// The flasks' pictures in window pixels, in the order of FlaskIndex.
constexpr QSize FlaskSizes[kFlaskCount] = {{89, 165}, {77, 143}, {54, 104}};

struct Hint {
    QSize size;
    QRgb colour;
    bool headLeft;
};
constexpr Hint Hints[kHintCount] = {
    {{320, 60}, qRgb(0, 102, 0), true},    {{184, 43}, qRgb(0, 102, 0), true},
    {{180, 43}, qRgb(0, 102, 255), false}, {{180, 43}, qRgb(0, 102, 255), true},
    {{185, 43}, qRgb(137, 0, 0), false},   {{320, 60}, qRgb(137, 0, 0), false},
};

constexpr int Scales[] = {1, 2};

// Oil is yellow-green: blue well below green. Glass, outline and highlights
// are neutral or bluish, so they never pass.
bool isOil(QRgb c)
{
    return qAlpha(c) == 255 && qGreen(c) >= 60 && qBlue(c) + 30 < qGreen(c) &&
           qRed(c) * 10 >= qGreen(c) * 4;
}

double luminance(QRgb c)
{
    return 0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c);
}

struct OilStats {
    int pixels = 0;
    int topRow = -1; // -1: no oil
};

OilStats oilIn(const QImage &img)
{
    OilStats s;
    for (int y = img.height() - 1; y >= 0; --y)
        for (int x = 0; x < img.width(); ++x)
            if (isOil(img.pixel(x, y))) {
                ++s.pixels;
                s.topRow = y;
            }
    return s;
}

int firstOpaqueRow(const QImage &img)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 0)
                return y;
    return -1;
}

// Transparent pixels that cannot be reached from the picture's border
// through other transparent pixels: holes in the drawing.
std::vector<QPoint> enclosedTransparent(const QImage &img)
{
    const int w = img.width(), h = img.height();
    std::vector<char> outside(size_t(w) * h, 0);
    std::vector<QPoint> todo;
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return;
        char &o = outside[size_t(y) * w + x];
        if (!o && qAlpha(img.pixel(x, y)) == 0) {
            o = 1;
            todo.push_back({x, y});
        }
    };
    for (int x = 0; x < w; ++x) {
        visit(x, 0);
        visit(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        visit(0, y);
        visit(w - 1, y);
    }
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        visit(p.x() + 1, p.y());
        visit(p.x() - 1, p.y());
        visit(p.x(), p.y() + 1);
        visit(p.x(), p.y() - 1);
    }
    std::vector<QPoint> holes;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!outside[size_t(y) * w + x] && qAlpha(img.pixel(x, y)) == 0)
                holes.push_back({x, y});
    return holes;
}

} // namespace

class TestAssets : public QObject {
    Q_OBJECT

private slots:
    void sizes_data();
    void sizes();
    void paletteForm_data();
    void paletteForm();
    void flaskLevels_data();
    void flaskLevels();
    void handleOpening_data();
    void handleOpening();
    void hintMirror_data();
    void hintMirror();
    void hintShape_data();
    void hintShape();
    void backgroundBands_data();
    void backgroundBands();
    void icoFile();
    void icoImages_data();
    void icoImages();
    void desktopIcons_data();
    void desktopIcons();
    void maskableIcons_data();
    void maskableIcons();
    void packedIntoTheProgram();
    void flaskSheetsHoldEveryAmount();
};

void TestAssets::sizes_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    for (int scale : Scales) {
        for (FlaskIndex i : kAllFlasks)
            for (int n = 0; n <= kCapacity[i]; ++n) {
                const QString f = fileOf(PictureId::flask(i, n), scale);
                QTest::newRow(qPrintable(f)) << f << FlaskSizes[i] * scale;
            }
        for (int k = 0; k < kHintCount; ++k) {
            const QString f = fileOf(PictureId::hint(k), scale);
            QTest::newRow(qPrintable(f)) << f << Hints[k].size * scale;
        }
        const QString bg = fileOf(PictureId::background(), scale);
        QTest::newRow(qPrintable(bg)) << bg << QSize(960, 533) * scale;
    }
}

void TestAssets::sizes()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    const QImage img(assetPath(file));
    QVERIFY2(!img.isNull(), qPrintable(file));
    QCOMPARE(img.size(), size);
}

void TestAssets::paletteForm_data()
{
    QTest::addColumn<QString>("file");
    for (int scale : Scales) {
        for (FlaskIndex i : kAllFlasks)
            for (int n = 0; n <= kCapacity[i]; ++n) {
                const QString f = fileOf(PictureId::flask(i, n), scale);
                QTest::newRow(qPrintable(f)) << f;
            }
        for (int k = 0; k < kHintCount; ++k) {
            const QString f = fileOf(PictureId::hint(k), scale);
            QTest::newRow(qPrintable(f)) << f;
        }
    }
}

// Palette pictures with exactly one transparent colour, entry 0, and no
// opaque black anywhere: the window may treat entry 0 as a colour key.
void TestAssets::paletteForm()
{
    QFETCH(QString, file);
    const QImage img(assetPath(file));
    QVERIFY2(!img.isNull(), qPrintable(file));
    QCOMPARE(img.format(), QImage::Format_Indexed8);

    const QList<QRgb> table = img.colorTable();
    QVERIFY(table.size() > 1);
    QCOMPARE(table[0], qRgba(0, 0, 0, 0));
    for (int i = 1; i < table.size(); ++i) {
        QVERIFY2(qAlpha(table[i]) == 255, qPrintable(QStringLiteral("entry %1 not opaque").arg(i)));
        QVERIFY2((table[i] & 0xffffff) != 0,
                 qPrintable(QStringLiteral("entry %1 is black").arg(i)));
    }
    for (int y = 0; y < img.height(); ++y) {
        const uchar *line = img.constScanLine(y);
        for (int x = 0; x < img.width(); ++x)
            QVERIFY2(line[x] < table.size(), "pixel outside the colour table");
    }
    // The drawing does not touch the corners: they show the window.
    QCOMPARE(img.pixelIndex(0, 0), 0);
    QCOMPARE(img.pixelIndex(img.width() - 1, 0), 0);
}

void TestAssets::flaskLevels_data()
{
    QTest::addColumn<FlaskIndex>("flask");
    QTest::addColumn<int>("scale");
    for (int scale : Scales)
        for (FlaskIndex i : kAllFlasks)
            QTest::newRow(qPrintable(fileOf(PictureId::flask(i, 0), scale) +
                                     QStringLiteral(" to ") +
                                     fileOf(PictureId::flask(i, kCapacity[i]), scale)))
                << i << scale;
}

void TestAssets::flaskLevels()
{
    QFETCH(FlaskIndex, flask);
    QFETCH(int, scale);

    const int capacity = kCapacity[flask];
    std::vector<OilStats> oil;
    QImage full;
    for (int n = 0; n <= capacity; ++n) {
        const QImage img(assetPath(fileOf(PictureId::flask(flask, n), scale)));
        QVERIFY(!img.isNull());
        oil.push_back(oilIn(img));
        if (n == capacity)
            full = img;
    }

    QCOMPARE(oil[0].pixels, 0);
    for (int n = 1; n <= capacity; ++n) {
        QVERIFY2(oil[n].pixels > 0, qPrintable(QStringLiteral("no oil at %1").arg(n)));
        QVERIFY2(
            oil[n].topRow < (n > 1 ? oil[n - 1].topRow : full.height()),
            qPrintable(
                QStringLiteral("surface at %1 litres is not above %2 litres").arg(n).arg(n - 1)));
        // Equal litres, equal share of the inside, whatever the height.
        const double share = double(oil[n].pixels) / oil[capacity].pixels;
        QVERIFY2(qAbs(share - double(n) / capacity) <= 0.04,
                 qPrintable(QStringLiteral("%1 litres fill %2 of the bottle").arg(n).arg(share)));
    }

    // Full means full: oil right up into the neck, next to the top of the
    // bottle, where one litre less leaves the neck empty.
    const int bottleTop = firstOpaqueRow(full);
    QVERIFY(oil[capacity].topRow - bottleTop <= full.height() * 5 / 100);
    QVERIFY(oil[capacity - 1].topRow > full.height() * 15 / 100);
}

void TestAssets::handleOpening_data()
{
    QTest::addColumn<QString>("file");
    for (int scale : Scales)
        for (FlaskIndex i : kAllFlasks)
            for (int n : {0, kCapacity[i]}) {
                const QString f = fileOf(PictureId::flask(i, n), scale);
                QTest::newRow(qPrintable(f)) << f;
            }
}

// The handle has a real opening that the window shows through, ringed by
// the bottle, and it is off to one side.
void TestAssets::handleOpening()
{
    QFETCH(QString, file);
    const QImage img(assetPath(file));
    QVERIFY(!img.isNull());
    const std::vector<QPoint> hole = enclosedTransparent(img);
    QVERIFY2(hole.size() >= size_t(img.width() * img.height() / 100),
             qPrintable(QStringLiteral("enclosed transparent pixels: %1").arg(hole.size())));

    double cx = 0, cy = 0;
    for (const QPoint &p : hole) {
        cx += p.x();
        cy += p.y();
    }
    cx /= double(hole.size());
    cy /= double(hole.size());
    QVERIFY(qAbs(cx - img.width() / 2.0) > img.width() * 0.15);
    QVERIFY(cy < img.height() / 3.0);
}

void TestAssets::hintMirror_data()
{
    QTest::addColumn<int>("scale");
    for (int scale : Scales)
        QTest::newRow(qPrintable(QStringLiteral("@%1x").arg(scale))) << scale;
}

void TestAssets::hintMirror()
{
    QFETCH(int, scale);
    const QImage right(assetPath(fileOf(PictureId::hint(2), scale)));
    const QImage left(assetPath(fileOf(PictureId::hint(3), scale)));
    QVERIFY(!right.isNull() && !left.isNull());
    QVERIFY(right.mirrored(true, false) == left);
    QVERIFY(right != left);
}

void TestAssets::hintShape_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<bool>("headLeft");
    QTest::addColumn<int>("scale");
    for (int scale : Scales)
        for (int k = 0; k < kHintCount; ++k) {
            const QString f = fileOf(PictureId::hint(k), scale);
            QTest::newRow(qPrintable(f)) << f << Hints[k].colour << Hints[k].headLeft << scale;
        }
}

// An arc in the stated colour: up in the middle, down at both lower corners,
// with the (wider) head on the stated side and a stroke that survives being
// stretched.
void TestAssets::hintShape()
{
    QFETCH(QString, file);
    QFETCH(QRgb, colour);
    QFETCH(bool, headLeft);
    QFETCH(int, scale);
    const QImage img(assetPath(file));
    QVERIFY(!img.isNull());
    const int w = img.width(), h = img.height();

    std::map<QRgb, int> counts;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (qAlpha(img.pixel(x, y)) == 255)
                ++counts[img.pixel(x, y)];
    QVERIFY(!counts.empty());
    const auto main = std::max_element(counts.begin(), counts.end(),
                                       [](auto a, auto b) { return a.second < b.second; });
    QCOMPARE(main->first, colour);

    int left = 0, right = 0;
    for (int y = h * 3 / 4; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (qAlpha(img.pixel(x, y)) > 0)
                ++(x < w / 2 ? left : right);
    const int head = headLeft ? left : right, tail = headLeft ? right : left;
    QVERIFY2(
        tail > 0 && head > tail * 3 / 2,
        qPrintable(QStringLiteral("lowest rows: head side %1, tail side %2").arg(head).arg(tail)));

    // Middle column: one thick run of stroke near the top, nothing below.
    int first = -1, last = -1;
    for (int y = 0; y < h; ++y)
        if (qAlpha(img.pixel(w / 2, y)) > 0) {
            if (first < 0)
                first = y;
            last = y;
        }
    QVERIFY(first >= 0 && first < h / 4);
    QVERIFY(last < h / 2);
    const int run = last - first + 1;
    QVERIFY2(run >= 7 * scale && run <= 12 * scale,
             qPrintable(QStringLiteral("stroke %1").arg(run)));
}

void TestAssets::backgroundBands_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<bool>("dark");
    // Where the window writes yellow (dark) and blue (light) text, in window
    // pixels; the picture covers rows 0-532.
    const struct {
        QRect box;
        bool dark;
    } labels[] = {
        {QRect(QPoint(352, 56), QPoint(585, 113)), true},
        {QRect(QPoint(304, 480), QPoint(537, 532)), true},
        {QRect(QPoint(200, 128), QPoint(233, 169)), false},
        {QRect(QPoint(16, 144), QPoint(185, 201)), false},
        {QRect(QPoint(280, 304), QPoint(457, 369)), false},
        {QRect(QPoint(16, 392), QPoint(769, 449)), false},
    };
    for (int scale : Scales)
        for (const auto &l : labels)
            QTest::newRow(qPrintable(QStringLiteral("@%1x rows %2-%3 x %4-%5")
                                         .arg(scale)
                                         .arg(l.box.top())
                                         .arg(l.box.bottom())
                                         .arg(l.box.left())
                                         .arg(l.box.right())))
                << scale << l.box << l.dark;
}

void TestAssets::backgroundBands()
{
    QFETCH(int, scale);
    QFETCH(QRect, box);
    QFETCH(bool, dark);
    const QImage img(assetPath(fileOf(PictureId::background(), scale)));
    QVERIFY(!img.isNull());
    QVERIFY(!img.hasAlphaChannel());

    const QRect r(box.topLeft() * scale, box.size() * scale);
    double sum = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            sum += luminance(img.pixel(x, y));
    const double mean = sum / (double(r.width()) * r.height());
    if (dark)
        QVERIFY2(mean < 90, qPrintable(QStringLiteral("mean luminance %1").arg(mean)));
    else
        QVERIFY2(mean > 170, qPrintable(QStringLiteral("mean luminance %1").arg(mean)));
}

// The classic layout: a directory of three 32x32 entries (4, 1 and 4 bits
// per pixel), each a bitmap header of doubled height for colours + mask.
void TestAssets::icoFile()
{
    QFile f(assetPath(fileOf(PictureId::icon(0))));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray ico = f.readAll();
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(ico.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(ico.constData() + at); };
    QVERIFY(ico.size() >= 6 + 3 * 16);
    QCOMPARE(u16(0), quint16(0));
    QCOMPARE(u16(2), quint16(1));
    QCOMPARE(u16(4), quint16(3));

    const quint16 bits[] = {4, 1, 4};
    for (int i = 0; i < 3; ++i) {
        const qsizetype entry = 6 + 16 * i;
        QCOMPARE(quint8(ico[entry]), quint8(32));
        QCOMPARE(quint8(ico[entry + 1]), quint8(32));
        QCOMPARE(u16(entry + 6), bits[i]);
        const quint32 bytes = u32(entry + 8), offset = u32(entry + 12);
        QVERIFY(offset + bytes <= quint32(ico.size()));
        const quint32 colours = 1u << bits[i];
        const quint32 rowBits = 32u * bits[i];
        QCOMPARE(bytes, 40 + 4 * colours + (rowBits / 8) * 32 + 4 * 32);
        QCOMPARE(u32(offset), quint32(40));
        QCOMPARE(u32(offset + 4), quint32(32));
        QCOMPARE(u32(offset + 8), quint32(64));
        QCOMPARE(u16(offset + 14), bits[i]);
    }
}

void TestAssets::icoImages_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QColor>("disc");
    QTest::addColumn<QColor>("mark");
    QTest::newRow("16 colours, red on white") << 0 << QColor(Qt::white) << QColor(Qt::red);
    QTest::newRow("monochrome, black on white") << 1 << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("16 colours, white on green") << 2 << QColor(0, 128, 0) << QColor(Qt::white);
}

void TestAssets::icoImages()
{
    QFETCH(int, index);
    QFETCH(QColor, disc);
    QFETCH(QColor, mark);
    QImageReader reader(assetPath(fileOf(PictureId::icon(index))));
    QCOMPARE(reader.imageCount(), 3);
    QVERIFY(reader.jumpToImage(index));
    const QImage img = reader.read().convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!img.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(img.size(), QSize(32, 32));

    // Round: transparent corners, the disc colour left and right of centre
    // (clear of ring and mark).
    for (QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
        QCOMPARE(qAlpha(img.pixel(corner)), 0);
    QCOMPARE(QColor(img.pixel(6, 16)), disc);
    QCOMPARE(QColor(img.pixel(25, 16)), disc);

    // The mark: its dot low in the middle, and plenty of mark-coloured
    // pixels in the inner part of the disc.
    QCOMPARE(QColor(img.pixel(16, 25)), mark);
    int inked = 0;
    for (int y = 6; y < 26; ++y)
        for (int x = 8; x < 24; ++x)
            inked += QColor(img.pixel(x, y)) == mark;
    QVERIFY2(inked >= 40, qPrintable(QStringLiteral("mark pixels: %1").arg(inked)));
}

void TestAssets::desktopIcons_data()
{
    QTest::addColumn<int>("size");
    for (int size : kDesktopIconSizes)
        QTest::newRow(qPrintable(QStringLiteral("%1x%1").arg(size))) << size;
}

void TestAssets::desktopIcons()
{
    QFETCH(int, size);
    const QImage img(assetPath(QString::fromStdString(desktopIconFile(size))));
    QVERIFY(!img.isNull());
    QCOMPARE(img.size(), QSize(size, size));
    QVERIFY(img.hasAlphaChannel());
    QCOMPARE(qAlpha(img.pixel(0, 0)), 0);
    int red = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QRgb c = img.pixel(x, y);
            red += qAlpha(c) == 255 && qRed(c) > 160 && qGreen(c) < 60 && qBlue(c) < 60;
        }
    QVERIFY2(red >= size * size / 20, qPrintable(QStringLiteral("red pixels: %1").arg(red)));
}

void TestAssets::maskableIcons_data()
{
    QTest::addColumn<int>("size");
    for (int size : kMaskableIconSizes)
        QTest::newRow(qPrintable(QStringLiteral("%1x%1").arg(size))) << size;
}

// A launcher may cut anything outside the safe circle: there is nothing but
// the window's colour, opaque to the very corners, and inside it the whole
// disc with its mark, as large as the circle allows.
void TestAssets::maskableIcons()
{
    QFETCH(int, size);
    const QImage img(assetPath(QString::fromStdString(maskableIconFile(size))));
    QVERIFY(!img.isNull());
    QCOMPARE(img.size(), QSize(size, size));
    const double safe = kMaskableSafeRadius * size;
    const QPointF centre(size / 2.0, size / 2.0);
    double reach = 0; // the farthest pixel of the motif from the centre
    int red = 0;
    int white = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QRgb c = img.pixel(x, y);
            const QPointF d = QPointF(x + 0.5, y + 0.5) - centre;
            const double distance = std::hypot(d.x(), d.y());
            QVERIFY2(qAlpha(c) == 255, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            if (c == kWindowColour)
                continue;
            QVERIFY2(distance <= safe,
                     qPrintable(QStringLiteral("(%1, %2) is #%3, %4 px from the centre")
                                    .arg(x)
                                    .arg(y)
                                    .arg(c & 0xffffff, 6, 16, QLatin1Char('0'))
                                    .arg(distance)));
            reach = std::max(reach, distance);
            red += qRed(c) > 160 && qGreen(c) < 60 && qBlue(c) < 60;
            white += c == qRgb(255, 255, 255);
        }
    QVERIFY2(reach >= 0.95 * safe,
             qPrintable(QStringLiteral("the motif reaches %1 px").arg(reach)));
    // As on the desktop icon: a white disc, a twentieth of it red.
    const double disc = 3.14159 * reach * reach;
    QVERIFY2(white >= disc / 3, qPrintable(QStringLiteral("white pixels: %1").arg(white)));
    QVERIFY2(red >= disc / 20, qPrintable(QStringLiteral("red pixels: %1").arg(red)));
}

// Every runtime picture is packed into the program, every image of it: the
// first frame's as the pixels of its committed file in the form the window
// draws (a dense screen's background deflated), the rest as the committed
// file itself, which decodes to those pixels. Nothing else is packed: not the desktop icons, which
// are installed, nor any committed picture the program does not know.
void TestAssets::packedIntoTheProgram()
{
    const QDir dir(QStringLiteral(ASSETS_DIR));
    QSet<QString> onDisk;
    for (const QString &name :
         dir.entryList({QStringLiteral("*.png"), QStringLiteral("*.ico")}, QDir::Files))
        onDisk << name;
    // The flasks' sheets are the page's only.
    for (int scale : Scales)
        for (FlaskIndex i : kAllFlasks)
            QVERIFY(onDisk.remove(QString::fromStdString(flaskSheetFile(i, scale))));

    QSet<QString> packed;
    QSet<const PictureData *> reached;
    qsizetype pixelBytes = 0;
    qsizetype deflatedBytes = 0, deflatedFiles = 0;
    for (int scale : Scales)
        for (PictureId id : PictureId::all()) {
            if (scale == 2 && !id.hasDenseDrawing())
                continue;
            const QString file = fileOf(id, scale);
            const QString what = QStringLiteral("%1 image %2").arg(file).arg(id.frame());
            const PictureData &data = pictureData(id, scale);
            packed << file;
            reached << &data;
            QImageReader reader(dir.filePath(file));
            if (id.frame() > 0)
                QVERIFY2(reader.jumpToImage(id.frame()), qPrintable(file));
            QImage committed = reader.read();
            QVERIFY2(!committed.isNull(), qPrintable(file));
            const QImage::Format form = committed.hasAlphaChannel()
                                            ? QImage::Format_ARGB32_Premultiplied
                                            : QImage::Format_RGB32;
            QCOMPARE(data.scale, scale);
            QCOMPARE(data.format, form);
            committed = committed.convertToFormat(form);
            if (carriedAsPixels(id, scale)) {
                QVERIFY2(data.pixels && data.png.empty(), qPrintable(what));
                pixelBytes += qsizetype(data.bytesPerLine()) * data.height;
                const QImage inProgram(data.pixels, data.width, data.height, data.bytesPerLine(),
                                       data.format);
                QVERIFY2(inProgram == committed, qPrintable(what));
                QCOMPARE(data.image().constBits(), data.pixels);
            } else if (carriedDeflated(id, scale)) {
                QVERIFY2(!data.pixels && data.png.empty(), qPrintable(what));
                deflatedBytes += qsizetype(data.deflated.size());
                deflatedFiles += QFileInfo(dir.filePath(file)).size();
            } else {
                QVERIFY2(!data.pixels && data.deflated.empty(), qPrintable(what));
                QFile source(dir.filePath(file));
                QVERIFY(source.open(QIODevice::ReadOnly));
                QVERIFY2(QByteArrayView(data.png) == source.readAll(), qPrintable(what));
            }
            const QImage shown = data.image();
            QCOMPARE(shown.devicePixelRatio(), qreal(scale));
            QCOMPARE(shown.format(), form);
            QVERIFY2(shown == committed, qPrintable(what));
        }
    QCOMPARE(packed, onDisk);
    QCOMPARE(reached.size(), qsizetype(pictureData().size()));
    // The background is most of the pixels; the dense drawings are none.
    const PictureData &background = pictureData(PictureId::background(), 1);
    QVERIFY2(pixelBytes < qsizetype(background.bytesPerLine()) * background.height * 11 / 10,
             qPrintable(QString::number(pixelBytes)));
    // The dense first frame deflated is worth carrying only while it is
    // smaller than its PNG files.
    QVERIFY(deflatedBytes > 0);
    QVERIFY2(deflatedBytes < deflatedFiles,
             qPrintable(QStringLiteral("%1 against %2").arg(deflatedBytes).arg(deflatedFiles)));
}

// The page shows a flask's amount n as the n-th picture of its sheet: each
// must be that amount's own picture, pixel for pixel.
void TestAssets::flaskSheetsHoldEveryAmount()
{
    const QDir dir(QStringLiteral(ASSETS_DIR));
    for (int scale : Scales)
        for (FlaskIndex i : kAllFlasks) {
            const QString name = QString::fromStdString(flaskSheetFile(i, scale));
            const QImage sheet =
                QImage(dir.filePath(name)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const QSize frame = FlaskSizes[i] * scale;
            QCOMPARE(sheet.size(), QSize(frame.width() * (kCapacity[i] + 1), frame.height()));
            for (int n = 0; n <= kCapacity[i]; ++n) {
                const QImage own = QImage(dir.filePath(fileOf(PictureId::flask(i, n), scale)))
                                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
                QVERIFY2(sheet.copy(QRect(QPoint(n * frame.width(), 0), frame)) == own,
                         qPrintable(QStringLiteral("%1, amount %2").arg(name).arg(n)));
            }
        }
}

QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
