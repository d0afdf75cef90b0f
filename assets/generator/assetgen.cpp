// assetgen OUTDIR: draws every picture of the puzzle into OUTDIR.
// assetgen --pack ASSETDIR OUTDIR: packs the committed pictures in ASSETDIR
// into the program (see pack.h).
//
// The drawn output is committed next to this generator; the build checks
// that a fresh run reproduces it byte for byte, so all drawing here must be
// deterministic (no clocks, no randomness, no system fonts).

#include "background.h"
#include "flask.h"
#include "hints.h"
#include "icon.h"
#include "pack.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageWriter>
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

QString scaled(const QString &stem, int scale)
{
    return scale == 1 ? stem + QStringLiteral(".png")
                      : stem + QStringLiteral("@%1x.png").arg(scale);
}

bool writeAll(Output &out)
{
    struct Flask {
        const char *name;
        QSize size;
        int capacity;
    };
    const Flask flasks[] = {
        {"largest-flask", {89, 165}, 10},
        {"middle-flask", {77, 143}, 7},
        {"smallest-flask", {54, 104}, 3},
    };
    struct Hint {
        QSize size;
        art::HintColour colour;
        bool headLeft;
    };
    const Hint hints[] = {
        {{320, 60}, art::HintColour::Green, true}, {{184, 43}, art::HintColour::Green, true},
        {{180, 43}, art::HintColour::Blue, false}, {{180, 43}, art::HintColour::Blue, true},
        {{185, 43}, art::HintColour::Red, false},  {{320, 60}, art::HintColour::Red, false},
    };

    bool ok = true;
    for (int scale : {1, 2}) {
        for (const Flask &f : flasks)
            for (int n = 0; n <= f.capacity; ++n)
                ok &= out.png(scaled(QStringLiteral("%1-%2").arg(f.name).arg(n), scale),
                              art::drawFlask(f.size, n, f.capacity, scale));
        for (int i = 0; i < int(std::size(hints)); ++i) {
            const Hint &h = hints[i];
            QImage img = art::drawHint(h.size, h.colour, scale);
            if (h.headLeft)
                img = img.mirrored(true, false);
            ok &= out.png(scaled(QStringLiteral("hint-%1").arg(i), scale), img);
        }
        ok &= out.png(scaled(QStringLiteral("background"), scale), art::drawBackground(scale));
    }
    ok &= out.file(QStringLiteral("icon.ico"), art::buildIco());

    // Desktop icons are installed with the program, not packed into it: the
    // packing takes only the top level of the folder.
    for (int size : {16, 32, 48, 64, 128, 256})
        ok &= out.png(
            QStringLiteral("icons/hicolor/%1x%1/apps/org.example.FlaskPuzzle.png").arg(size),
            art::drawAppIcon(size));
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args[0] == QLatin1String("--pack"))
        return art::packPictures(QDir(args[1]), QDir(args[2])) ? 0 : 1;
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen OUTDIR | assetgen --pack ASSETDIR OUTDIR\n");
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
