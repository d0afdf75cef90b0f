#include "compare.h"

#include <QDirIterator>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace art {
namespace {

// The committed pictures were drawn on one machine; the check runs on many.
// Qt's rasteriser blends antialiased edges and gradients with code chosen
// for the processor (SSE2, AVX2, AVX-512), which may round differently. Seen
// so far on an AVX-512 machine: in each middle flask one outline pixel taken
// for the neighbouring shade of the glass ramp (7/255 in one channel), and
// five desktop-icon pixels off by 1/255. So, in each picture:
//  - any number of pixels may differ by up to kFaint/255 in each channel:
//    invisible, and what a gradient or a blend rounded another way gives;
//  - at most kFewPixels pixels may differ by more, up to kLargest/255 in a
//    channel: an edge pixel that lands on the neighbouring shade of a palette
//    ramp (the coarsest ramp steps by up to 18/255);
//  - no pixel may differ by more than kLargest/255.
// A real drawing change does not pass: a shape moved by a pixel or
// recoloured changes a whole edge or area, and outline against glass, or
// glass against the transparent window, differs by far more than 24/255.
// One rounding this does not pass: a palette picture's edge pixel at
// exactly half coverage, which the generator may make transparent on one
// machine and opaque on another; none has been seen so far.
// The comparison is of premultiplied colour, what the screen shows, so that
// the colour of a nearly transparent pixel weighs as little as it is seen.
constexpr int kFaint = 2;
constexpr int kFewPixels = 16;
constexpr int kLargest = 24;

bool isPicture(const QString &file)
{
    return file.endsWith(QLatin1String(".png")) || file.endsWith(QLatin1String(".ico"));
}

QString pixelCount(int n)
{
    return n == 1 ? QStringLiteral("1 pixel differs") : QStringLiteral("%1 pixels differ").arg(n);
}

QString sizeText(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// Every image in the file (icon.ico holds three); empty with `error` set
// when one cannot be read.
QList<QImage> readImages(const QString &path, QString &error)
{
    QList<QImage> images;
    QImageReader reader(path);
    do {
        QImage image;
        if (!reader.read(&image)) {
            error = reader.errorString();
            return {};
        }
        images << image;
    } while (reader.jumpToNextImage());
    return images;
}

QString compareFiles(const QString &committedPath, const QString &freshPath, QString &note)
{
    if (!isPicture(freshPath)) {
        QFile a(committedPath), b(freshPath);
        if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
            return QStringLiteral("cannot be read");
        return a.readAll() == b.readAll() ? QString() : QStringLiteral("the bytes differ");
    }
    QString error;
    const QList<QImage> committed = readImages(committedPath, error);
    if (committed.isEmpty())
        return QStringLiteral("the committed file cannot be read: %1").arg(error);
    const QList<QImage> fresh = readImages(freshPath, error);
    if (fresh.isEmpty())
        return QStringLiteral("the drawn file cannot be read: %1").arg(error);
    if (committed.size() != fresh.size())
        return QStringLiteral("%1 images, drawn %2").arg(committed.size()).arg(fresh.size());
    QStringList notes;
    for (int i = 0; i < fresh.size(); ++i) {
        const ImageComparison c = compareImages(committed[i], fresh[i]);
        const QString which = fresh.size() > 1 ? QStringLiteral("image %1: ").arg(i) : QString();
        if (!c.problem.isEmpty())
            return which + c.problem;
        if (c.differing > 0)
            notes << which + QStringLiteral("%1, by up to %2/255")
                                 .arg(pixelCount(c.differing))
                                 .arg(c.largest);
    }
    note = notes.join(QStringLiteral("; "));
    return {};
}

QStringList filesUnder(const QDir &dir, const QStringList &patterns)
{
    QStringList files;
    QDirIterator it(dir.path(), patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << dir.relativeFilePath(it.next());
    files.sort();
    return files;
}

} // namespace

ImageComparison compareImages(const QImage &committed, const QImage &fresh)
{
    ImageComparison result;
    if (committed.size() != fresh.size()) {
        result.problem = QStringLiteral("size %1, drawn %2")
                             .arg(sizeText(committed.size()), sizeText(fresh.size()));
        return result;
    }
    if (committed.format() != fresh.format()) {
        result.problem = QStringLiteral("pixel format %1, drawn %2")
                             .arg(int(committed.format()))
                             .arg(int(fresh.format()));
        return result;
    }
    if (committed.colorTable() != fresh.colorTable()) {
        result.problem = QStringLiteral("the palette differs");
        return result;
    }
    const QImage a = committed.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = fresh.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int beyondFaint = 0, beyondLargest = 0;
    QPoint first;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb *lineA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *lineB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = lineA[x], q = lineB[x];
            if (p == q)
                continue;
            const int step =
                std::max({std::abs(qAlpha(p) - qAlpha(q)), std::abs(qRed(p) - qRed(q)),
                          std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
            ++result.differing;
            result.largest = std::max(result.largest, step);
            beyondFaint += step > kFaint;
            if (step > kLargest && beyondLargest++ == 0)
                first = QPoint(x, y);
        }
    }
    if (beyondLargest > 0)
        result.problem = QStringLiteral("%1 by more than %2/255, by up to %3/255, "
                                        "the first at (%4, %5)")
                             .arg(pixelCount(beyondLargest))
                             .arg(kLargest)
                             .arg(result.largest)
                             .arg(first.x())
                             .arg(first.y());
    else if (beyondFaint > kFewPixels)
        result.problem = QStringLiteral("%1 by more than %2/255, by up to %3/255")
                             .arg(pixelCount(beyondFaint))
                             .arg(kFaint)
                             .arg(result.largest);
    return result;
}

FolderComparison comparePictureFolders(const QDir &committed, const QDir &fresh)
{
    FolderComparison result;
    const QStringList drawn = filesUnder(fresh, {});
    for (const QString &name : drawn) {
        if (!committed.exists(name)) {
            result.problems << QStringLiteral("missing:  %1").arg(name);
            continue;
        }
        QString note;
        const QString problem = compareFiles(committed.filePath(name), fresh.filePath(name), note);
        if (!problem.isEmpty())
            result.problems << QStringLiteral("differs:  %1: %2").arg(name, problem);
        else if (!note.isEmpty())
            result.notes << QStringLiteral("%1: %2").arg(name, note);
    }
    // Pictures left behind by an older generator would still be shipped.
    for (const QString &name :
         filesUnder(committed,
                    {QStringLiteral("*.png"), QStringLiteral("*.ico"), QStringLiteral("*.qrc")}))
        if (!drawn.contains(name))
            result.problems << QStringLiteral("stale:    %1 (no longer drawn)").arg(name);
    if (drawn.isEmpty())
        result.problems << QStringLiteral("nothing was drawn into %1").arg(fresh.path());
    return result;
}

bool reportPictureDifferences(const QDir &committed, const QDir &fresh)
{
    const FolderComparison c = comparePictureFolders(committed, fresh);
    for (const QString &note : c.notes)
        std::printf("within rounding: %s\n", qPrintable(note));
    if (!c.problems.isEmpty()) {
        std::fprintf(stderr,
                     "Committed pictures are out of date:\n  %s\n"
                     "Redraw them with the 'regenerate-assets' target and commit the result.\n",
                     qPrintable(c.problems.join(QStringLiteral("\n  "))));
        return false;
    }
    std::printf("All %d drawn files match the committed ones.\n",
                int(filesUnder(fresh, {}).size()));
    return true;
}

} // namespace art
