// Cursors made from the bundle's images.
#pragma once

#include <QCursor>

#include <optional>

namespace velloran {

class Bundle;

// The image resource of the paint-bucket cursor and the point of the image that is the hot spot.
inline constexpr char kPaintBucketCursorImage[] = "clvPaintBucketCursor";
inline constexpr int kPaintBucketHotSpot = 23;

// The paint-bucket cursor from the bundle's "clvPaintBucketCursor.png"; none when the image is
// missing or cannot be read.
[[nodiscard]] std::optional<QCursor> makePaintBucketCursor(const Bundle &bundle);
// The main bundle's paint-bucket cursor, made once and kept; while the image is missing there is
// none and the next call looks again. Main thread only.
[[nodiscard]] std::optional<QCursor> paintBucketCursor();

} // namespace velloran
