#include "pack.h"

#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>

namespace art {
namespace {

// Each picture starts a whole number of cache lines into the packed data.
constexpr qsizetype kAlignment = 64;

struct Packed {
    QString name;
    int scale;
    int frame;
    QImage image;
    qsizetype offset;
};

bool fail(const QString &what)
{
    std::fprintf(stderr, "assetgen --pack: %s\n", qPrintable(what));
    return false;
}

// The form the window draws: premultiplied, so that painting blends without
// converting; opaque pictures without alpha, so that painting copies them.
QImage screenForm(const QImage &image)
{
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

bool readFrames(const QString &path, QList<QImage> &frames)
{
    QImageReader reader(path);
    do {
        QImage image;
        if (!reader.read(&image))
            return fail(path + QStringLiteral(": ") + reader.errorString());
        frames << screenForm(image);
    } while (reader.jumpToNextImage());
    return true;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return fail(path + QStringLiteral(": ") + file.errorString());
    return true;
}

} // namespace

bool packPictures(const QDir &assets, const QDir &out)
{
    static const QRegularExpression pictureName(QStringLiteral("^(.+?)(?:@(\\d)x)?\\.(png|ico)$"));
    QList<Packed> pictures;
    QByteArray pixels;
    const QStringList files = assets.entryList({QStringLiteral("*.png"), QStringLiteral("*.ico")},
                                               QDir::Files, QDir::Name);
    for (const QString &file : files) {
        const QRegularExpressionMatch match = pictureName.match(file);
        if (!match.hasMatch())
            return fail(QStringLiteral("unexpected file name %1").arg(file));
        QList<QImage> frames;
        if (!readFrames(assets.filePath(file), frames))
            return false;
        const int scale = match.captured(2).isEmpty() ? 1 : match.captured(2).toInt();
        for (int frame = 0; frame < frames.size(); ++frame) {
            const QImage &image = frames[frame];
            pixels.append((kAlignment - pixels.size() % kAlignment) % kAlignment, '\0');
            pictures.append({match.captured(1), scale, frame, image, pixels.size()});
            for (int y = 0; y < image.height(); ++y)
                pixels.append(reinterpret_cast<const char *>(image.constScanLine(y)),
                              image.width() * 4);
        }
    }
    if (pictures.isEmpty())
        return fail(QStringLiteral("no pictures in %1").arg(assets.path()));

    const QString bin = out.absoluteFilePath(QStringLiteral("pictures.bin"));
    QByteArray table;
    QTextStream t(&table);
    t << "// Written by assetgen --pack from the committed pictures; regenerate instead of "
         "editing.\n"
      << "#include \"picturedata.h\"\n\n"
      << "#include <QResource>\n\n"
      << "#include <array>\n\n"
      << "// The packed pixels are a resource of their own, embedded uncompressed,\n"
      << "// so that the resource's data is the pixels themselves.\n"
      << "static void registerPackedPictures()\n{\n    Q_INIT_RESOURCE(pictures);\n}\n\n"
      << "std::span<const PictureData> pictureData()\n{\n"
      << "    static const std::array<PictureData, " << pictures.size() << "> pictures = [] {\n"
      << "        registerPackedPictures();\n"
      << "        const uchar *pixels = "
         "QResource(QStringLiteral(\":/assets/pictures.bin\")).data();\n"
      << "        return std::array<PictureData, " << pictures.size() << ">{{\n";
    for (const Packed &p : pictures)
        t << "            {\"" << p.name << "\", " << p.scale << ", " << p.frame << ", "
          << p.image.width() << ", " << p.image.height() << ", "
          << (p.image.format() == QImage::Format_RGB32 ? "QImage::Format_RGB32"
                                                       : "QImage::Format_ARGB32_Premultiplied")
          << ", pixels + " << p.offset << "},\n";
    t << "        }};\n"
      << "    }();\n"
      << "    return pictures;\n}\n";
    t.flush();

    return writeFile(bin, pixels) &&
           writeFile(out.absoluteFilePath(QStringLiteral("pictures.cpp")), table);
}

} // namespace art
