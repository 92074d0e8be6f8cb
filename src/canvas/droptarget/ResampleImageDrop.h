// The ladder of versions the image drop target prepares for a dragged picture: the picture
// itself with the file's own bytes, then each half the width and height of the one before,
// stored as PNG, down to a quarter of the size that would fill the visible canvas. The user
// picks one on the drop target's left gauge (CLVDropTargetView); holding Ctrl inserts a JPEG of
// it, with Shift the smaller JPEG, each made once when first asked for.
//
// Everything here runs on any thread: the drop target runs it on its own worker.
#pragma once

#include "attributes/images/BitmapResamplingKernels.h"
#include "platform/Geometry.h"

#include <QByteArray>
#include <QImage>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

struct ResampleImageDrop {
    QImage resampleImage;
    // The dragged file's bytes for the first version, PNG for every halved one.
    QByteArray resampleImageData;
    // Made on demand.
    QByteArray resampleImageDataJpg;
    QByteArray resampleImageDataJpgSmall;
};

// Below this fit factor the ladder would be absurdly long: 1/257.
inline constexpr double kSmallestFitFactor = 0.0038910505836575876;
// Versions this narrow or narrower are never inserted.
inline constexpr int kNarrowestInsertableVersion = 15;

// The fit factor: a quarter of the scale at which the picture would fill the visible area; none
// when the picture or the area is too small to tell.
[[nodiscard]] std::optional<double> resampleFitFactor(Size visible, QSize picture);
// Whether that factor asks for halved versions (between 1/257 and 1, both excluded).
[[nodiscard]] bool fitFactorAsksForHalving(double factor);
// The pixel counts of the versions that halving down to the factor makes, the full size first:
// the progress bar's whole work.
[[nodiscard]] std::vector<std::int64_t> resampleVersionPixelCounts(QSize picture, double factor);

// The picture halved by the halving kernels to half its width and height (each rounded down), in
// a premultiplied format of its own sample size (16-bit pictures stay 16 bits); none when the half
// is under 4 rows (the kernels make nothing so small) or the buffer cannot be had. The indicator,
// when given, is advanced by the share (0 to 1) of the whole work this call stands for.
[[nodiscard]] std::optional<QImage>
halvedDropVersion(const QImage &image, double share = 0,
                  const std::shared_ptr<ResamplingProgressIndicator> &progressIndicator = {});

// The versions: the picture with its bytes, then one halved version per halving of a running
// scale (from 1) that stays above the factor. Halving stops early when a buffer cannot be had,
// PNG encoding fails or *cancelled turns true. The indicator gets the progress in percent of the
// whole work, by calls queued to the main thread.
[[nodiscard]] std::vector<ResampleImageDrop>
resampleVersions(const QImage &picture, const QByteArray &data, double factor, const std::atomic_bool &cancelled,
                 const std::shared_ptr<ResamplingProgressIndicator> &progressIndicator = {});
// The version chosen at first: the last, or the one before the last when there are more than two.
[[nodiscard]] std::size_t initialResampleIndex(std::size_t count);

// The JPEG the version is inserted as with Ctrl held (quality 0.5), or with Ctrl and Shift (the
// smaller, 0.25): 72 dots per inch, no alpha, made when first asked and kept.
enum class JpegVariant { Plain, Small };
[[nodiscard]] const QByteArray &resampleJpegVariant(ResampleImageDrop &version, JpegVariant variant);

} // namespace velloran
