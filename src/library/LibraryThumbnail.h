// The desktop's thumbnail of a library file, made from its elements as the library palette shows
// them: the first elements that have a picture (an icon graphic, else the stored graphic), depth
// first through collections, each drawn fitted and centred in its cell of a square grid (one cell
// for one element, 2 x 2 for up to four, 3 x 3 beyond), on a transparent ground. Tools and
// collections have no picture of their own and take no cell.
//
// Main thread only (the elements are built and drawn as the palette does).
#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace velloran {

// The most cells a thumbnail shows.
inline constexpr int kLibraryThumbnailMaximumCells = 9;

struct LibraryThumbnail {
    // Null when the library has no element with a picture.
    QImage image;
    // Why the file gave no library (empty when it read).
    QString error;
};

// The thumbnail of the library file at size x size pixels.
[[nodiscard]] LibraryThumbnail libraryThumbnail(const QString &path, int size);

} // namespace velloran
