// assetgen OUTDIR: draws every picture of the puzzle into OUTDIR.
// assetgen --pack ASSETDIR OUTDIR: packs the committed pictures in ASSETDIR
// into the program (see pack.h).
// assetgen --compare COMMITTED FRESH: checks that the pictures in COMMITTED
// are those drawn into FRESH (see compare.h).
//
// The drawn output is committed next to this generator; the build checks
// that a fresh run reproduces it, up to the rounding that differs between
// processors, so all drawing here must be deterministic (no clocks, no
// randomness, no system fonts).

#include "background.h"
#include "compare.h"
#include "flask.h"
#include "hints.h"
#include "icon.h"
#include "pack.h"
#include "pictureid.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QStringList>

#include <cstdio>

namespace {

class Output {
public:
    explicit Output(const QDir &dir) : m_dir(dir) {}

    bool png(const QString &name, const QImage &img)
    {
        const QString path = m_dir.filePath(name);
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return fail(path, QStringLiteral("cannot create folder"));
        QImageWriter writer(path, "png");
        if (!writer.write(img))
            return fail(path, writer.errorString());
        return true;
    }

    bool file(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            return fail(path, f.errorString());
        return true;
    }

private:
    bool fail(const QString &path, const QString &why)
    {
        std::fprintf(stderr, "assetgen: %s: %s\n", qPrintable(path), qPrintable(why));
        return false;
    }

    QDir m_dir;
};

QString fileOf(PictureId id, int scale)
{
    return QString::fromStdString(id.file(scale));
}

bool writeAll(Output &out)
{
    // In window pixels; the flasks in the order of FlaskIndex.
    const QSize flaskSizes[kFlaskCount] = {{89, 165}, {77, 143}, {54, 104}};
    struct Hint {
        QSize size;
        art::HintColour colour;
        bool headLeft;
    };
    const Hint hints[kHintCount] = {
        {{320, 60}, art::HintColour::Green, true}, {{184, 43}, art::HintColour::Green, true},
        {{180, 43}, art::HintColour::Blue, false}, {{180, 43}, art::HintColour::Blue, true},
        {{185, 43}, art::HintColour::Red, false},  {{320, 60}, art::HintColour::Red, false},
    };

    bool ok = true;
    for (int scale : {1, 2}) {
        for (FlaskIndex i : kAllFlasks) {
            const QSize size = flaskSizes[i] * scale;
            QImage sheet(size.width() * (kCapacity[i] + 1), size.height(),
                         QImage::Format_ARGB32_Premultiplied);
            sheet.fill(Qt::transparent);
            QPainter painter(&sheet);
            for (int n = 0; n <= kCapacity[i]; ++n) {
                const QImage flask = art::drawFlask(flaskSizes[i], n, kCapacity[i], scale);
                ok &= out.png(fileOf(PictureId::flask(i, n), scale), flask);
                painter.drawImage(n * size.width(), 0, flask);
            }
            painter.end();
            ok &= out.png(QString::fromStdString(flaskSheetFile(i, scale)), sheet);
        }
        for (int k = 0; k < kHintCount; ++k) {
            const Hint &h = hints[k];
            QImage img = art::drawHint(h.size, h.colour, scale);
            if (h.headLeft)
                img = img.mirrored(true, false);
            ok &= out.png(fileOf(PictureId::hint(k), scale), img);
        }
        ok &= out.png(fileOf(PictureId::background(), scale), art::drawBackground(scale));
    }
    // One file holds the icon's three images.
    ok &= out.file(fileOf(PictureId::icon(0), 1), art::buildIco());

    // Desktop icons are installed with the program, not packed into it.
    for (int size : kDesktopIconSizes)
        ok &= out.png(QString::fromStdString(desktopIconFile(size)), art::drawAppIcon(size));
    // And the installable page's maskable ones, which the site carries.
    for (int size : kMaskableIconSizes)
        ok &= out.png(QString::fromStdString(maskableIconFile(size)), art::drawMaskableIcon(size));
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args[0] == QLatin1String("--pack"))
        return art::packPictures(QDir(args[1]), QDir(args[2])) ? 0 : 1;
    if (args.size() == 3 && args[0] == QLatin1String("--compare"))
        return art::reportPictureDifferences(QDir(args[1]), QDir(args[2])) ? 0 : 1;
    if (argc != 2 || args[0].startsWith(QLatin1String("--"))) {
        std::fprintf(stderr, "usage: assetgen OUTDIR | assetgen --pack ASSETDIR OUTDIR\n"
                             "       | assetgen --compare COMMITTED FRESH\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "assetgen: cannot create %s\n", argv[1]);
        return 1;
    }
    Output out{QDir(dir)};
    return writeAll(out) ? 0 : 1;
}
