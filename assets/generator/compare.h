#pragma once

#include <QDir>
#include <QImage>
#include <QStringList>

namespace art {

// How a freshly drawn image stands to its committed namesake.
struct ImageComparison {
    QString problem;   // why it is not the same picture; empty when it is
    int differing = 0; // pixels that differ at all
    int largest = 0;   // the largest difference in one channel, in 255ths
};

// The same picture up to the rounding that differs between processors (the
// tolerance is stated in compare.cpp); size, format and palette exact.
ImageComparison compareImages(const QImage &committed, const QImage &fresh);

struct FolderComparison {
    QStringList problems; // a file missing, stale or differing: the check fails
    QStringList notes;    // files that differ within the tolerance, and by how much
};

// Every file drawn into `fresh` (folders included) against the committed
// file of the same name, every image of a picture file, and the committed
// pictures that are no longer drawn at all.
FolderComparison comparePictureFolders(const QDir &committed, const QDir &fresh);

// assetgen --compare: prints the comparison; true when nothing is wrong.
bool reportPictureDifferences(const QDir &committed, const QDir &fresh);

} // namespace art
