// The desktop thumbnailer's work: a PNG of a drawing file at most SIZE pixels a side, written
// without a window. The preview picture the drawing stored when saved is drawn by the given
// routine (the plug-ins' thumbnail, SIZE x SIZE); when it draws none, the drawing is read and its
// own thumbnail made at that size. The file is written atomically.
#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

namespace velloran {

struct DocumentServices;

// The exit status of `velloran --thumbnail`.
enum class ThumbnailStatus : int {
    Written = 0,
    // The drawing asks for no picture (content "None", "First Image"): nothing is written.
    NoPicture = 1,
    // The size, the input or the output could not be used; the message says which.
    Failed = 2,
};

// Sizes outside this are refused: a thumbnail is never larger than the biggest the desktop asks.
inline constexpr int kMaximumThumbnailSize = 4096;

struct ThumbnailOutcome {
    ThumbnailStatus status = ThumbnailStatus::Failed;
    QString message;
};

// The thumbnail of a drawing file's stored preview picture at a size, or none when it has none
// that can be drawn. Implemented by the plug-ins' thumbnail (plugins/StoredPictureThumbnail.h),
// handed in by the thumbnailer program (app/ProgramStart.cpp).
using StoredPictureThumbnailer = std::function<std::optional<QImage>(const QString &inputPath, int size)>;

// The size of `--thumbnail` read from its text; none (with the message in *error) for anything
// but a whole number from 1 to kMaximumThumbnailSize.
[[nodiscard]] std::optional<int> thumbnailSizeFromText(const QString &sizeText, QString *error);
// The image written as the thumbnail PNG, atomically.
[[nodiscard]] ThumbnailOutcome writeThumbnailImage(const QImage &image, const QString &outputPath);

// The drawing is handed the services of the program that draws it.
[[nodiscard]] ThumbnailOutcome writeDocumentThumbnail(const DocumentServices &services, const QString &sizeText,
                                                      const QString &inputPath, const QString &outputPath,
                                                      const StoredPictureThumbnailer &storedPicture);

} // namespace velloran
