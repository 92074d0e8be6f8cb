// Pictures into the drawing: from the clipboard's image data, from TIFF data and from files.
// A picture becomes an image graphic centred on the point, one pixel to one point; JPEG data is
// kept as it came, other pictures are stored from their decoded pixels. Before a picture goes
// in, its stored size is checked against the large-image limit: above it the user chooses to
// down-sample it (it keeps its displayed size with fewer pixels), insert it anyway, or cancel.
#pragma once

#include "platform/Geometry.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QMimeData;
class QWidget;

namespace velloran {

class CLVDocumentView;
class CLVImage;

// 512 MiB: a drawing that carries a bigger picture needs several times that to open again.
inline constexpr std::uint64_t kLargeImageLimitBytes = 536870912;
// Down-sampling stops after this many passes, whatever the result.
inline constexpr int kLargeImageDownsamplePasses = 4;

enum class LargeImageChoice { InsertAnyway = 0, Downsample = 1, Cancel = 2 };
// Asks the user about a picture of that many stored bytes (called only above the limit); answers
// a choice's number.
using LargeImageQuestion = std::function<int(std::uint64_t bytes)>;

// The warning alert with "Downsample", "Insert Anyway" and "Cancel", over the view's window.
[[nodiscard]] LargeImageChoice askLargeImageQuestion(QWidget *parent, std::uint64_t bytes);
// Up to the limit InsertAnyway without a question; above it the question's answer.
[[nodiscard]] LargeImageChoice largeImageInsertChoiceForBytes(std::uint64_t bytes, const LargeImageQuestion &question);
// The same with the view's question (its alert unless a test installed another).
[[nodiscard]] LargeImageChoice largeImageInsertChoiceOnView(CLVDocumentView &view, std::uint64_t bytes);
// Brings the graphic's stored size under the limit (each pass scales it by the square root of
// limit / stored size, times 0.9), at most kLargeImageDownsamplePasses passes,
// keeping its place and displayed size; false when it was not above the limit or nothing could
// be made.
bool downsampleLargeImageGraphic(CLVImage &graphic, std::uint64_t limit = kLargeImageLimitBytes);

// Inserts the picture centred on the point, keeping the bytes when given, named when a name is
// given, selected; none when the picture is null or the user cancelled. The caller names the
// step.
std::shared_ptr<CLVImage> makeNewImageFromImage(CLVDocumentView &view, const QImage &image, Point point,
                                                const std::optional<QByteArray> &data, const QString &name);
// The first picture the data offers (PNG, JPEG, TIFF, GIF, then any other image kind), JPEG
// keeping its bytes; false when it offers none that decodes.
bool makeNewImageFromPasteboard(CLVDocumentView &view, const QMimeData &data, Point point);
// The picture the bytes hold (JPEG keeping its bytes), named when a name is given; false when
// they do not decode.
bool makeNewImageFromData(CLVDocumentView &view, const QByteArray &bytes, Point point, const QString &name);
// A picture file, named after the file; false for files without an extension, drawings, PDF and
// RTF (not pictures), and files that do not decode.
bool makeNewImageFromContentsOfFile(CLVDocumentView &view, const QString &path, Point point);

// A picture file read and decoded, ready to go in: what a worker thread hands the main thread.
struct DecodedPictureFile {
    QImage image;
    // The file's bytes for JPEG, kept as they came.
    std::optional<QByteArray> keptData;
    QString name;
};
// The reading half of makeNewImageFromContentsOfFile, safe on any thread; none where that
// answers false.
[[nodiscard]] std::optional<DecodedPictureFile> decodePictureFile(const QString &path);
// The inserting half, on the main thread; false when the user cancelled a large picture.
bool makeNewImageFromDecodedFile(CLVDocumentView &view, const DecodedPictureFile &picture, Point point);
// Whether a file of this extension is one of the program's drawings (read as drawings elsewhere).
[[nodiscard]] bool drawingFileExtension(const QString &extension);
// Whether the data offers a picture kind the reader decodes.
[[nodiscard]] bool mimeDataOffersImage(const QMimeData &data);

} // namespace velloran
