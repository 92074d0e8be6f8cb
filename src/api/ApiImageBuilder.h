// Image graphics from the bytes a client sends: a bitmap placed at a display width, its pixels
// reduced to what the target resolution needs there (never enlarged; the received bytes kept
// when nothing is reduced). Decoding goes through the one image decoder, under its caps: a
// picture past them is refused from its header. Main thread.
#pragma once

#include "platform/Geometry.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace velloran {

class CLVImage;

// A reduction by less than this fraction keeps the received bytes.
inline constexpr double kApiImageReductionSlack = 0.001;

// What the image routes tell the client of the stored picture.
struct ApiImageMeta {
    long long pixelsWide = 0;
    long long pixelsHigh = 0;
    double dpi = 0;
    long long bytes = 0;
};

// Whether the bytes begin as a PDF file does ("%PDF-" within the first KiB).
[[nodiscard]] bool apiDataIsPdf(const QByteArray &data);

// A new image graphic of the bytes, displayWidth points wide (the pixel width when 0 or less),
// its bounds' origin at the point, named when the name is not empty; none with 422 and the reason
// (undecodable, or past the decoding limit).
[[nodiscard]] std::shared_ptr<CLVImage> apiBuildImageGraphicFromData(const QByteArray &data, double displayWidth, Point origin,
                                                                     double targetDPI, const QString &name, ApiImageMeta *meta,
                                                                     QString *failure);

} // namespace velloran
