/*
 * Decodes each picture at scale 1 and then 2, appends its bytes to one growing block and records
 * where they lie in the slot that packedIndex() names. The block is thus in reading order, the
 * table in index order. The slots then become C++ source whose offsets fit only the block of the
 * same run. Both outputs stay in memory until the checks have passed, so a failed read leaves the
 * output folder untouched.
 */
#include "pack.h"

#include "picturedata.h"

#include <QFile>
#include <QImageReader>
#include <QTextStream>

#include <cstdio>
#include <optional>
#include <vector>

namespace art {
namespace {

// Each picture starts a whole number of cache lines into the packed data.
constexpr qsizetype kAlignment = 64;

// At most one of the two sizes is nonzero; both 0 means raw pixels. The image is kept for its
// width, height and format, which the table gives for every form.
struct Packed {
    QString label; // the file, and the image's place in it where it holds several
    int scale;
    QImage image;
    qsizetype offset;
    qsizetype pngSize;      // the file's size where it is packed, else 0
    qsizetype deflatedSize; // the deflated pixels' size where they are packed, else 0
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

bool readFrame(const QString &path, int frame, QImage &image)
{
    QImageReader reader(path);
    // Frame 0 is read without a jump, since readers of single-image formats can refuse
    // jumpToImage().
    if ((frame > 0 && !reader.jumpToImage(frame)) || !reader.read(&image))
        return fail(
            QStringLiteral("%1 image %2: %3").arg(path).arg(frame).arg(reader.errorString()));
    image = screenForm(image);
    return true;
}

bool readFile(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(path + QStringLiteral(": ") + file.errorString());
    bytes = file.readAll();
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
    std::vector<std::optional<Packed>> pictures;
    QByteArray data;
    for (int scale : {1, 2})
        for (PictureId id : PictureId::all()) {
            if (scale == 2 && !id.hasDenseDrawing())
                continue;
            const QString file = QString::fromStdString(id.file(scale));
            QImage image;
            // Decoded even where the file itself is packed, because the table needs its dimensions
            // and format.
            if (!readFrame(assets.filePath(file), id.frame(), image))
                return false;
            const QString label = id.hasDenseDrawing()
                                      ? file
                                      : QStringLiteral("%1 image %2").arg(file).arg(id.frame());
            const size_t slot = size_t(packedIndex(id, scale));
            if (slot >= pictures.size())
                pictures.resize(slot + 1);
            if (pictures[slot])
                return fail(
                    QStringLiteral("%1 and another picture share place %2").arg(label).arg(slot));
            if (!carriedAsPixels(id, scale) && !carriedDeflated(id, scale)) {
                QByteArray png;
                if (!readFile(assets.filePath(file), png))
                    return false;
                // The offset is the block's size before the append, so it is recorded first: with
                // 1000 bytes in the block, a 300-byte file gets offset 1000 and ends at 1300.
                pictures[slot] = Packed{label, scale, image, data.size(), png.size(), 0};
                data.append(png);
                continue;
            }
            QByteArray pixels;
            // Each row gives exactly width * 4 bytes, the stride PictureData::bytesPerLine() later
            // reads them with.
            for (int y = 0; y < image.height(); ++y)
                pixels.append(reinterpret_cast<const char *>(image.constScanLine(y)),
                              qsizetype(image.width()) * 4);
            if (carriedDeflated(id, scale)) {
                // The recorded size includes the four size bytes qCompress puts in front, which
                // PictureData::image() steps over.
                const QByteArray deflated = qCompress(pixels, 9);
                pictures[slot] = Packed{label, scale, image, data.size(), 0, deflated.size()};
                data.append(deflated);
                continue;
            }
            // Only raw pixels are padded, and before their offset is taken. At 130 bytes, 62 zeros
            // bring the block to 192; at 128 the outer remainder turns 64 into 0, so an aligned
            // block gains nothing.
            data.append((kAlignment - data.size() % kAlignment) % kAlignment, '\0');
            pictures[slot] = Packed{label, scale, image, data.size(), 0, 0};
            data.append(pixels);
        }
    // Resizing can leave empty slots between filled ones. The table loop below dereferences each
    // slot unchecked, so a gap has to end the run here.
    for (size_t slot = 0; slot < pictures.size(); ++slot)
        if (!pictures[slot])
            return fail(QStringLiteral("no picture for place %1").arg(slot));

    const QString bin = out.absoluteFilePath(QStringLiteral("pictures.bin"));
    QByteArray table;
    QTextStream t(&table);
    // The generated function registers the resource inside its static array's initialiser, so that
    // happens once, on the first call, before the data pointer is fetched.
    t << "// Written by assetgen --pack from the committed pictures; regenerate instead of "
         "editing.\n"
      << "#include \"picturedata.h\"\n\n"
      << "#include <QResource>\n\n"
      << "#include <array>\n\n"
      << "// The packed data is a resource of its own, embedded uncompressed,\n"
      << "// so that the resource's data is the pixels and files themselves.\n"
      << "static void registerPackedPictures()\n{\n    Q_INIT_RESOURCE(pictures);\n}\n\n"
      << "std::span<const PictureData> pictureData()\n{\n"
      << "    static const std::array<PictureData, " << pictures.size() << "> pictures = [] {\n"
      << "        registerPackedPictures();\n"
      << "        const uchar *data = "
         "QResource(QStringLiteral(\":/assets/pictures.bin\")).data();\n"
      << "        return std::array<PictureData, " << pictures.size() << ">{{\n";
    for (const std::optional<Packed> &p : pictures) {
        t << "            {" << p->scale << ", " << p->image.width() << ", " << p->image.height()
          << ", "
          << (p->image.format() == QImage::Format_RGB32 ? "QImage::Format_RGB32"
                                                        : "QImage::Format_ARGB32_Premultiplied");
        // The values follow PictureData's field order: pixels, png, deflated. A 300-byte PNG at
        // offset 1000 becomes nullptr, {data + 1000, 300}, {}.
        if (p->pngSize)
            t << ", nullptr, {data + " << p->offset << ", " << p->pngSize << "}, {}}, // "
              << p->label << " (PNG)\n";
        else if (p->deflatedSize)
            t << ", nullptr, {}, {data + " << p->offset << ", " << p->deflatedSize << "}}, // "
              << p->label << " (deflated)\n";
        else
            t << ", data + " << p->offset << ", {}, {}}, // " << p->label << "\n";
    }
    t << "        }};\n"
      << "    }();\n"
      << "    return pictures;\n}\n";
    // The stream buffers its text; unflushed, the table could be written without its end.
    t.flush();

    return writeFile(bin, data) &&
           writeFile(out.absoluteFilePath(QStringLiteral("pictures.cpp")), table);
}

} // namespace art
